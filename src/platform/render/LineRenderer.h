#pragma once
// A ribbon through N points (ropes, beams, routes), in world space or the object's space.
#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/RenderList.h"

#include <vector>

namespace fc {

class LineRenderer : public Component, public RenderListEntry {
    FC_COMPONENT(LineRenderer, Component)
public:
    std::vector<Vec3> positions;
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};
    Material material;

    size_t positionCount() const { return positions.size(); }
    void setPositionCount(size_t n) { positions.resize(n); }
    // Out-of-range indices are logged and ignored.
    void setPosition(size_t index, const Vec3& p);
    // The points in world space.
    std::vector<Vec3> worldPoints() const;

    void onEnable() override;
    void onDisable() override;
};

} // namespace fc
