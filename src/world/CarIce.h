#pragma once
// A car's freeze: the ice throw (tags "Car", "GangsterCar") turns it to ice, it shatters after
// `frozenWaitTime` and is gone 0.25 s later. It freezes itself before its first frame, so a
// live car carries it disabled (FreezeThis enables it) and a frozen copy carries it enabled.
#include "platform/ui/Slider.h"
#include "world/IceFreeze.h"

#include <cstdint>

class CarIce : public IceFreeze {
    FC_COMPONENT(CarIce, IceFreeze)
public:
    fc::Handle<fc::MeshRenderer> carMesh;
    // Held; no operation reads them.
    float carHealth = 100;
    float decreaseHealth = 0;
    bool hitByCar = false;
    bool hitBySnow = false;
    fc::Handle<fc::Slider> healthslider;
    float coolDownValue = 3; // seconds
    float coolDown = 0;      // set to 0 at the first frame
    bool levelComplete = false;

    // Counts the car for the car levels (no caller yet): in missions 4, 9, 11, 16 and 17 only
    // an object named "GangsterCar", in mission 3 every car, in other missions none.
    void CheckLevel();
    // Adds the car to LevelManager.TotalCarsHitted; at the level's TotalCarsToHit the
    // effects go.
    void CheckCarStatus();

protected:
    fc::Handle<fc::MeshRenderer>& mainMesh() override { return carMesh; }
    bool logsDestroy() const override { return false; }
    void startStep() override;
};
