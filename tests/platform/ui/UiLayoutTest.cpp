// Rect layout: anchors, pivot, position, size and scale, and the canvas scale.
#include "platform/ui/UiLayout.h"

#include <gtest/gtest.h>

namespace fc {
namespace {

// Checks the arithmetic that turns anchors, pivot, position, size and scale into a box on the
// canvas, with y pointing up. placeRect returns the canvas box along with a local box and a space,
// and these two are what a child must be placed with to inherit its parent's scale. canvasScale is
// tested apart, as the factor between the real screen and the reference size.
TEST(UiLayout, PlacesRectsInTheirParent) {
    const UiBox parent{{0, 0}, {1920, 1080}};
    struct Case {
        const char* what;
        UiRectSpec rect;
        // Size adds to the span between the anchors: the stretched case is 1920 - 100 = 1820 wide
        // about 960, so 50 to 1870. A mirrored rect still has min below max: from its pivot at x =
        // 100 it reaches left to 50.
        UiBox expected;
    } cases[] = {
        {"centred",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {1, 1}},
         {{860, 490}, {1060, 590}}},
        {"top-left corner, pivot top-left",
         {{0, 1}, {0, 1}, {0, 1}, {40, -40}, {420, 120}, {1, 1}},
         {{40, 920}, {460, 1040}}},
        {"stretched with margins",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -50}, {1, 1}},
         {{50, 25}, {1870, 1055}}},
        {"bottom bar stretched across",
         {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 80}, {1, 1}},
         {{0, 10}, {1920, 90}}},
        {"scaled about its pivot",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 100}, {2, 0.5f}},
         {{960, 540}, {1160, 590}}},
        {"scale zero shrinks to its pivot",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {0, 0}},
         {{960, 540}, {960, 540}}},
        {"negative scale mirrors",
         {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {50, 50}, {-1, 1}},
         {{50, 100}, {100, 150}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const UiPlaced p = placeRect(parent, UiSpace{}, c.rect);
        EXPECT_NEAR(p.canvas.min.x, c.expected.min.x, 1e-3);
        EXPECT_NEAR(p.canvas.min.y, c.expected.min.y, 1e-3);
        EXPECT_NEAR(p.canvas.max.x, c.expected.max.x, 1e-3);
        EXPECT_NEAR(p.canvas.max.y, c.expected.max.y, 1e-3);
    }
}

TEST(UiLayout, ChildrenFollowTheParentsScale) {
    const UiBox screen{{0, 0}, {1920, 1080}};
    const UiPlaced panel =
        placeRect(screen, UiSpace{},
                  {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}, {0.5f, 0.5f}});
    // The child's own scale is 1, so its halving from 100 to 50 comes from the panel.
    const UiPlaced child =
        placeRect(panel.local, panel.space, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}, {1, 1}});
    // The panel shows 200x200 about the centre; its top-right child 50x50 in its corner.
    EXPECT_NEAR(child.canvas.max.x, 1060, 1e-3);
    EXPECT_NEAR(child.canvas.max.y, 640, 1e-3);
    EXPECT_NEAR(child.canvas.size().x, 50, 1e-3);
}

TEST(UiLayout, CanvasScaleMatchesWidthHeightOrBoth) {
    EXPECT_NEAR(canvasScale({1280, 720}, {1920, 1080}, 0.5f), 2.0f / 3, 1e-5);
    EXPECT_NEAR(canvasScale({1920, 720}, {1920, 1080}, 0), 1, 1e-5);
    EXPECT_NEAR(canvasScale({1920, 720}, {1920, 1080}, 1), 2.0f / 3, 1e-5);
    // The blend is geometric: width ratio 1 and height ratio 2/3 give sqrt(2/3), about 0.816,
    // where a plain average would give 0.833.
    EXPECT_NEAR(canvasScale({1920, 720}, {1920, 1080}, 0.5f), std::sqrt(2.0f / 3), 1e-5);
    // An empty screen gives scale 1 instead of 0.
    EXPECT_EQ(canvasScale({0, 0}, {1920, 1080}, 0.5f), 1);
}

} // namespace
} // namespace fc
