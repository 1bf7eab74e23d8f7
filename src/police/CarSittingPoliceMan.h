#pragma once
// An officer seated in a police car. Told to get out, it swings its door open (odd doors to
// the right, even ones to the left), plays the matching exit, and 1.25 s later the car
// replaces it by an officer on foot.
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <cstdint>

class PoliceCarAiController;

class CarSittingPoliceMan : public fc::Component {
    FC_COMPONENT(CarSittingPoliceMan, fc::Component)
public:
    fc::Handle<fc::Animator> policeAnim; // found on the officer at start when unset
    int32_t doorToOpen = 0;              // index into the car's allDoorAnim and allEndPos
    fc::Handle<PoliceCarAiController> car;

    static constexpr float kDoorAngle = 75;
    static constexpr float kDoorTime = 1;
    static constexpr float kRealAiDelay = 1.25f;

    void StartGettingOut();
    void StartRealAi();

    void onStart() override;

private:
    // The car's door object, or its end point, at doorToOpen; null (logged) when out of range.
    fc::GameObject* doorPart(bool endPoint) const;
};
