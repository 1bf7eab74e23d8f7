#pragma once
// A damage collider of a kit character: a trigger on a hand, a leg or a bullet that hurts
// the player it touches by `damage`, once each time it is switched on (one strike), through
// the player's PlayerHealthBase. A bullet (`destroyOnHit`) is gone after its hit, and after
// `lifeTime` seconds in any case.
#include "platform/core/Component.h"

#include <cstdint>

namespace fc {

class NpcDamageDealer : public Component {
    FC_COMPONENT(NpcDamageDealer, fc::Component)
public:
    int32_t damage = 5;
    bool destroyOnHit = false; // a bullet
    float lifeTime = 0;        // seconds before a bullet is destroyed unspent; 0: never
    bool dealt = false;        // this strike has hit; cleared when switched on again
    int32_t hits = 0;          // strikes that reached the player

    void onEnable() override;
    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    // A strike that starts inside the player counts too.
    void onTriggerStay(Collider& other) override;
    void onContactEnter(const Contact& contact) override;

private:
    void reach(GameObject& other);
};

} // namespace fc
