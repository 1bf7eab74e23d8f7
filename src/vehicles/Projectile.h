#pragma once
// A pooled tank shell: switched on, it flies by physics and switches itself off after 4 s;
// on hitting something it takes an impact effect from the pool, sets a destructible prop on
// fire, hurts what can be hurt and switches itself off. It checks the stretch it covers each
// step with a ray, so a fast shell cannot pass through a thin wall between two steps.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <string>

namespace fc {
class Rigidbody;
}

class Projectile : public fc::Component {
    FC_COMPONENT(Projectile, fc::Component)
public:
    float projectileDestroyTime = 25; // kept for the scene; nothing reads it
    fc::TemplateRef hitPrefab;
    std::string impactStringTag;
    float hitDestroyTime = 10;

    static constexpr float kLifeTime = 4;
    static constexpr float kDamage = 60; // what a shell does to what can be hurt

    void DisableAfterTime();
    // What a hit on `target` at `point` does.
    void Hit(fc::GameObject* target, const fc::Vec3& point);

    void onEnable() override;
    void onPhysicsStep() override;
    void onContactEnter(const fc::Contact& contact) override;

private:
    fc::Vec3 lastPosition_{0};
    bool hit_ = false;
};
