#pragma once
// A shooter's throw: reaching the hero it strikes as an enemy's blow does (no damage while
// the hero attacks or counters); one that misses is gone after its lifetime.
#include "platform/core/Component.h"

namespace fc {
class Collider;
struct Contact;
} // namespace fc

class EnemyProjectile : public fc::Component {
    FC_COMPONENT(EnemyProjectile, fc::Component)
public:
    float lifeTime = 3;
    bool spent = false; // it reached the hero (or anything solid) once

    void onStart() override;
    void onTriggerEnter(fc::Collider& other) override;
    void onContactEnter(const fc::Contact& contact) override;

private:
    void reach(fc::GameObject& other);
};
