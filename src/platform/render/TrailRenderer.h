#pragma once
// A fading ribbon behind a moving object: points recorded each frame while emitting, each
// living `time` seconds of game time.
#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/RenderList.h"

#include <deque>

namespace fc {

class TrailRenderer : public Component, public RenderListEntry {
    FC_COMPONENT(TrailRenderer, Component)
public:
    float time = 0.5f;
    float startWidth = 0.3f;
    float endWidth = 0;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.1f;
    bool emitting = true;
    Material material;

    struct Point {
        Vec3 position;
        double born;
    };
    const std::deque<Point>& points() const { return points_; }
    void clear() { points_.clear(); }
    // Records the current position and drops expired points (called after the frame hooks).
    void sample(double now);

    void onEnable() override;
    void onDisable() override;
    void onLateFrame() override;

private:
    std::deque<Point> points_;
};

} // namespace fc
