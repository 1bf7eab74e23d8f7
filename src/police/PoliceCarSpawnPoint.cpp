/*
 * Keeps a spawn point on a road lane while its parent moves. onCreate saves the scene offset,
 * ringPlace adds it to the parent's current position, and onLateFrame calls SnapToLane once that
 * place has moved far enough.
 */
#include "police/PoliceCarSpawnPoint.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/kits/RoadNetwork.h"

void PoliceCarSpawnPoint::describe(fc::ClassBuilder<PoliceCarSpawnPoint>& c) {
    c.field("isReadyTouse", &PoliceCarSpawnPoint::isReadyTouse);
    c.op("ResetPoint", &PoliceCarSpawnPoint::ResetPoint);
    c.op("ResetP", &PoliceCarSpawnPoint::ResetP);
    c.op("SnapToLane", &PoliceCarSpawnPoint::SnapToLane);
}

void PoliceCarSpawnPoint::ResetPoint(float time) {
    invoke("ResetP", time);
}

void PoliceCarSpawnPoint::onCreate() {
    // Must be read before the first snap, which overwrites the local position.
    ringOffset_ = transform().localPosition();
}

fc::Vec3 PoliceCarSpawnPoint::ringPlace() const {
    const fc::Transform* parent = transform().parent();
    // The parent's rotation is left out, so the ring does not turn with it.
    return (parent ? parent->position() : fc::Vec3(0)) + ringOffset_;
}

void PoliceCarSpawnPoint::onLateFrame() {
    const fc::Vec3 place = ringPlace();
    // Compares ring places, not the snapped position, which may lie far off. The huge starting
    // value forces a snap on the first late frame.
    if (glm::length(place - snappedFrom_) < kResnapDistance) return;
    SnapToLane();
}

void PoliceCarSpawnPoint::SnapToLane() {
    const fc::Vec3 place = ringPlace();
    snappedFrom_ = place;
    const fc::RoadNetwork* roads = engine().findService<fc::RoadNetwork>();
    const fc::RoadRouter* router = roads ? roads->router() : nullptr;
    // Of the lanes there, the one running toward the view (the ring's middle) is preferred.
    const fc::Vec3 centre = transform().parent() ? transform().parent()->position() : place;
    const auto spot = router ? router->nearestEdge(place, centre - place) : std::nullopt;
    if (!spot) {
        transform().setPosition(place);
        return;
    }
    const auto& graph = router->graph();
    const auto& edge = router->spotEdge(*spot);
    const fc::Vec3 a = graph.nodes[static_cast<size_t>(edge[0])];
    const fc::Vec3 b = graph.nodes[static_cast<size_t>(edge[1])];
    const fc::Vec3 along = b - a;
    const fc::Vec3 flat{along.x, 0, along.z};
    // A vertical or zero-length edge has no heading to normalise, so the rotation stays.
    const fc::Quat facing =
        glm::length(flat) > 1e-3f ? fc::lookRotation(glm::normalize(flat)) : transform().rotation();
    // along is a fraction of the edge: 0.25 on a 40 m edge is 10 m from a.
    transform().setPositionAndRotation(a + along * spot->along, facing);
}
