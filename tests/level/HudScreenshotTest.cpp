// The mini-map on a real screen (Xvfb): the game binary draws a small scene whose map layer
// only the mini-map camera sees, and the HUD panel in the top-right corner must show that
// picture: the red player icon in the middle (the icon and the camera followed the hero),
// the blue marker that lies ahead of the gameplay camera near the top, green map elsewhere.
#include "Picture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HudScreenshot, TheMiniMapPanelShowsTheMapAroundTheHero) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    Picture pic;
    ASSERT_TRUE(shootGame(FC_WINDOW_BIN, FC_SHOT_DIR, "minimap",
                          std::string(FC_TEST_FIXTURE_DIR) + "/hud_minimap", pic))
        << "see " << FC_SHOT_DIR << "/minimap.log";
    ASSERT_EQ(pic.w, 1280);
    ASSERT_EQ(pic.h, 720);
    // The panel: 320 px square, its top-right corner 27 px in from the screen's; the map
    // camera shows 40 units either side of the hero, 4 px per unit.
    const int cx = 1093, cy = 187;
    const Rgb icon = pic.pixels(cx - 8, cy - 8, cx + 8, cy + 8);
    EXPECT_EQ(icon.dominant(), 0) << "icon " << icon;
    EXPECT_GT(icon.r, 150) << icon;
    const Rgb ahead = pic.pixels(cx - 8, cy - 128, cx + 8, cy - 112);
    EXPECT_EQ(ahead.dominant(), 2) << "ahead " << ahead;
    for (const auto& [x, y] :
         {std::pair{cx - 100, cy}, std::pair{cx + 100, cy}, std::pair{cx, cy + 100}}) {
        const Rgb map = pic.pixels(x - 8, y - 8, x + 8, y + 8);
        EXPECT_EQ(map.dominant(), 1) << "map at " << x << "," << y << " " << map;
    }
    // Outside the panel the world view shows no map-layer colour.
    const Rgb world = pic.pixels(600, 300, 700, 400);
    EXPECT_LT(world.g - world.r, 40) << world;
}

} // namespace
