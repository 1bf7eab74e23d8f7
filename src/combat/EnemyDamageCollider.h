#pragma once
// Marks a hand or leg damage collider of an armed gangster. Its trigger does nothing: the
// NpcDamageDealer beside it deals the damage.
#include "platform/core/Component.h"

class EnemyDamageCollider : public fc::Component {
    FC_COMPONENT(EnemyDamageCollider, fc::Component)
public:
    void onTriggerEnter(fc::Collider&) override {}
};
