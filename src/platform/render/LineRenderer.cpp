/*
 * Keeps a line's points and look as fields, and puts the component in the Renderer's list of lines
 * while it is enabled. Nothing is drawn here.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"

namespace fc {

void LineRenderer::describe(ClassBuilder<LineRenderer>& c) {
    c.field("positions", &LineRenderer::positions);
    c.field("useWorldSpace", &LineRenderer::useWorldSpace);
    c.field("startWidth", &LineRenderer::startWidth);
    c.field("endWidth", &LineRenderer::endWidth);
    c.field("startColor", &LineRenderer::startColor);
    c.field("endColor", &LineRenderer::endColor);
    c.field("material", &LineRenderer::material);
}

// Only replaces a point that exists; call setPositionCount first to make room. With 3 points,
// index 3 is already out of range.
void LineRenderer::setPosition(size_t index, const Vec3& p) {
    if (index >= positions.size()) {
        logError("\"" + gameObject().name + "\": LineRenderer point " + std::to_string(index) +
                 " of " + std::to_string(positions.size()));
        return;
    }
    positions[index] = p;
}

// Returns a new vector on each call, with local points moved by the object's current transform.
std::vector<Vec3> LineRenderer::worldPoints() const {
    if (useWorldSpace) return positions;
    std::vector<Vec3> out;
    out.reserve(positions.size());
    for (const auto& p : positions)
        out.push_back(transform().transformPoint(p));
    return out;
}

void LineRenderer::onEnable() {
    engine().service<Renderer>().lines.add(this);
}
// Undoes onEnable, so the two must stay paired.
void LineRenderer::onDisable() {
    engine().service<Renderer>().lines.remove(this);
}

} // namespace fc
