#pragma once
// What the vehicle entry asks of the running mission script: whether getting into a car
// completes its current step (the story scripts that wait for the hero to reach a car
// implement it). Declared here so vehicles/ never includes missions/.
class MissionCarHook {
public:
    // True when entering a car completes the current step; `isMissionCar` tells whether the
    // car is the level's mission car.
    virtual bool WaitsForCar(bool isMissionCar) const = 0;

protected:
    ~MissionCarHook() = default;
};
