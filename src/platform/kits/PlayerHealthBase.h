#pragma once
// The player's side of the NPC AI kit: whatever component holds the player's health derives
// from this, and every hit of a kit agent, damage collider or bullet arrives through
// DamagePlayer. No fields of its own.
#include "platform/core/Component.h"

#include <cstdint>

namespace fc {

class GameObject;

class PlayerHealthBase : public Component {
    FC_COMPONENT(PlayerHealthBase, fc::Component)
public:
    virtual void DamagePlayer(int32_t damage) = 0;

    // The player health on `object` or the nearest of its parents; null when there is none.
    static PlayerHealthBase* of(GameObject& object);
};

} // namespace fc
