/*
 * Computes where a rect lands from its parent's box and scale, and how much a canvas is scaled for
 * a screen size.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

namespace fc {

UiPlaced placeRect(const UiBox& parent, const UiSpace& parentSpace, const UiRectSpec& s) {
    const Vec2 span = parent.size();
    const Vec2 aMin = parent.min + span * s.anchorMin, aMax = parent.min + span * s.anchorMax;
    // Anchors at 0 and 1 in a span of 200 with size -20 give 180; equal anchors leave s.size as it
    // is.
    const Vec2 size = (aMax - aMin) + s.size;
    const Vec2 pivotAt = aMin + (aMax - aMin) * s.pivot + s.position;
    UiPlaced p;
    p.local.min = pivotAt - size * s.pivot;
    p.local.max = p.local.min + size;
    // Its own scale applies about the pivot.
    p.space.scale = parentSpace.scale * s.scale;
    // Makes the pivot land on the same canvas point in both spaces.
    p.space.origin = parentSpace.map(pivotAt) - pivotAt * p.space.scale;
    const Vec2 a = p.space.map(p.local.min), b = p.space.map(p.local.max);
    // A negative scale swaps the corners.
    p.canvas.min = glm::min(a, b);
    p.canvas.max = glm::max(a, b);
    return p;
}

float canvasScale(Vec2 screen, Vec2 reference, float match) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    match = std::clamp(match, 0.0f, 1.0f);
    const float lw = std::log2(screen.x / reference.x), lh = std::log2(screen.y / reference.y);
    // Blends the logarithms, so ratios 2 and 0.5 at match 0.5 give 1, not 1.25.
    return std::exp2(lw + (lh - lw) * match);
}

} // namespace fc
