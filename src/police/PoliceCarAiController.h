#pragma once
// A police car's driver: the car kit's AI in chase mode after the object tagged "Player". Near
// a hero on foot (closer than DistanceToStop) it stops for good, engine off, and a second
// later its seated officers get out; a driving hero is chased without stopping. Each frame
// while chasing it tells the wanted system what the hero is doing.
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/kits/CarAiController.h"
#include "police/PoliceWantedSystem.h"

#include <vector>

class CarSittingPoliceMan;

class PoliceCarAiController : public fc::CarAiController {
    FC_COMPONENT(PoliceCarAiController, fc::CarAiController)
public:
    float distance = 0; // to the chase target, at the last input step
    float DistanceToStop = 10;
    std::vector<fc::Handle<CarSittingPoliceMan>> allPoliceMans;
    std::vector<fc::Handle<fc::GameObject>> allDoorAnim; // one door per index
    std::vector<fc::Handle<fc::GameObject>> allEndPos;   // where an officer steps out, per door
    bool carIsStoped = false;
    fc::TemplateRef policeManAi; // the officer on foot
    fc::Handle<PoliceWantedSystem> policeSystem;

    static constexpr float kGetOutDelay = 1;
    static constexpr float kClearRadius = 6; // metres of traffic cleared where it appears

    void GetPoliceManOut();
    // Replaces the seated `sender` by an officer on foot at the sender's pose (`position`, the
    // door's end point, is not used) and hands the officer to the wanted system.
    void RequestAi(const fc::Vec3& position, CarSittingPoliceMan* sender);
    // What the hero is doing: driving, climbing or on the ground.
    static HeroStatus HeroNow();

    void onStart() override;
    void onFrame() override;

private:
    void ClearSpawnSpot();

public:
    void onPhysicsStep() override;
    void FeedInputs() override;
};
