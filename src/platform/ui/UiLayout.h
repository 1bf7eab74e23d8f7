#pragma once
// Rectangle layout of the UI, pure code: a rect is placed in its parent's rect by anchors
// (fractions of the parent), a pivot (fraction of itself), a position (from the anchors to
// the pivot) and a size (added to the anchors' span), then scaled about its pivot.
// Canvas units have y up and the origin at the bottom-left of the canvas.
#include "platform/math/Math.h"

namespace fc {

struct UiBox {
    Vec2 min{0};
    Vec2 max{0};
    Vec2 size() const { return max - min; }
    Vec2 centre() const { return (min + max) * 0.5f; }
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

struct UiRectSpec {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0};
    Vec2 size{100, 100};
    Vec2 scale{1, 1};
};

// Maps a rect's own (unscaled) units to canvas units: canvas = origin + local * scale.
struct UiSpace {
    Vec2 origin{0};
    Vec2 scale{1, 1};
    Vec2 map(Vec2 p) const { return origin + p * scale; }
};

struct UiPlaced {
    UiBox local;   // in the parent's unscaled units; children are laid out in it
    UiBox canvas;  // where it ends up on the canvas
    UiSpace space; // how its local units map to the canvas
};

UiPlaced placeRect(const UiBox& parentLocal, const UiSpace& parentSpace, const UiRectSpec& rect);

// Canvas scale for a screen: blends width and height matching in log space (0 = width).
float canvasScale(Vec2 screen, Vec2 reference, float matchWidthOrHeight);

} // namespace fc
