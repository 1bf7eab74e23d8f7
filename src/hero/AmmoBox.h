#pragma once
// A box of rounds in the street (a trigger): the armed hero who walks into it adds
// `AmmoCount` to the reserve of the gun in hand, and the box goes.
#include "platform/core/Component.h"

#include <cstdint>

class AmmoBox : public fc::Component {
    FC_COMPONENT(AmmoBox, fc::Component)
public:
    int32_t AmmoCount = 32;
    int32_t WeaponSwitchID = -1; // the rack gun it is meant for; -1: any (the gun in hand gets it)

    void onTriggerEnter(fc::Collider& other) override;
};
