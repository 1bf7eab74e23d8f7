#pragma once
// Small scenes for the navigation tests: a 20 m square floor with its top at y = 0, and
// helpers to add walls and areas as NavGeometry boxes.
#include "platform/core/Engine.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshWorld.h"

namespace fc::navtest {

inline GameObject* addBox(Engine& engine, const char* name, const Vec3& center, const Vec3& size,
                          NavArea area = NavArea::Walkable) {
    GameObject* o = engine.createObject(name);
    o->transform().setPosition(center);
    auto* g = o->addComponent<NavGeometry>();
    g->size = size;
    g->area = static_cast<int32_t>(area);
    return o;
}

inline GameObject* addFloor(Engine& engine, float halfSize = 10) {
    return addBox(engine, "Floor", {0, -0.5f, 0}, {halfSize * 2, 1, halfSize * 2});
}

// A wall across z = 0 from x = -10 to x = 6, leaving a gap at 6..10.
inline GameObject* addWall(Engine& engine) {
    return addBox(engine, "Wall", {-2, 1.5f, 0}, {16, 3, 1}, NavArea::Obstacle);
}

inline NavMeshAgent* addAgent(Engine& engine, const Vec3& at) {
    GameObject* o = engine.createObject("Agent");
    o->transform().setPosition(at);
    return o->addComponent<NavMeshAgent>();
}

// Runs frames of 1/60 s until `done` or `seconds` of game time have passed.
template <class Done>
inline float runUntil(Engine& engine, float seconds, Done done) {
    float t = 0;
    for (; t < seconds && !done(); t += 1.0f / 60)
        engine.frame(1.0f / 60);
    return t;
}

inline float flatDistance(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

} // namespace fc::navtest
