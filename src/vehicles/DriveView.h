#pragma once
// The camera and control swap every vehicle that takes the hero's view shares: entering
// moves the car camera rig to the hero rig's pose, points it at the vehicle and shows the
// car controls; leaving puts the hero rig where the vehicle's view is, so neither switch
// jumps (the brain blends the rest).
#include "platform/core/GameObject.h"

class VehicalSwitcher;

namespace driveview {

// How far behind and above its vehicle the rig stands (a car's values by default).
struct Framing {
    float distance = 6.5f;
    float height = 2.6f;
};

// `entry` is the vehicle's entry marker, hidden while driven; `controls` the vehicle's
// control set (the switcher's `carUI` when empty); without a framing the rig keeps its own.
// Logs with the vehicle's name and skips what the switcher lacks.
void toVehicle(VehicalSwitcher* s, fc::GameObject& vehicle, const fc::Handle<fc::GameObject>& entry,
               const fc::Handle<fc::GameObject>& controls, const Framing* framing);
inline void toVehicle(VehicalSwitcher* s, fc::GameObject& vehicle,
                      const fc::Handle<fc::GameObject>& entry, Framing framing) {
    toVehicle(s, vehicle, entry, {}, &framing);
}
void toHero(VehicalSwitcher* s, fc::GameObject& vehicle,
            const fc::Handle<fc::GameObject>& controls = {});

} // namespace driveview
