/*
 * Keeps a queue of timed positions, oldest at the front, that grows as the object moves and
 * shrinks as points age. The late frame hook feeds it game time, and enabling or disabling the
 * component adds it to or takes it from the Renderer's trail list.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace fc {

void TrailRenderer::describe(ClassBuilder<TrailRenderer>& c) {
    c.field("time", &TrailRenderer::time);
    c.field("startWidth", &TrailRenderer::startWidth);
    c.field("endWidth", &TrailRenderer::endWidth);
    c.field("startColor", &TrailRenderer::startColor);
    c.field("endColor", &TrailRenderer::endColor);
    c.field("minVertexDistance", &TrailRenderer::minVertexDistance);
    c.field("emitting", &TrailRenderer::emitting);
    c.field("material", &TrailRenderer::material);
    c.op("Clear", &TrailRenderer::clear);
}

void TrailRenderer::sample(double now) {
    // Runs before the `emitting` test so that a trail which has stopped emitting still fades out.
    while (!points_.empty() && now - points_.front().born > static_cast<double>(time))
        points_.pop_front();
    if (!emitting) return;
    const Vec3 p = transform().position();
    // Distance is measured from the last kept point, so slow movement adds up: at 0.1, steps of
    // 0.04 add a point on the third.
    if (points_.empty() || glm::distance(points_.back().position, p) >= minVertexDistance)
        points_.push_back({p, now});
}

void TrailRenderer::onLateFrame() {
    sample(engine().time().time);
}
void TrailRenderer::onEnable() {
    engine().service<Renderer>().trails.add(this);
}
void TrailRenderer::onDisable() {
    engine().service<Renderer>().trails.remove(this);
}

} // namespace fc
