#pragma once
// The open world's jobs: shows the map icons and mission vehicles 2 s after the open world
// starts, starts a taxi mission when the hero gets into a taxi and fails it when he leaves.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace fc {
class CarController;
}

class TaxiMissionManager;

class OpenWorldMissionManager : public fc::Component {
    FC_COMPONENT(OpenWorldMissionManager, fc::Component)
public:
    fc::Handle<TaxiMissionManager> taxiManager;
    bool isMissionStarted = false;
    fc::Handle<fc::GameObject> missionIcons, missionVehicals;

    static constexpr float kShowDataDelay = 2;

    static OpenWorldMissionManager* Instance() { return instance_.get(); }

    void InitiateTaxiMission(fc::CarController* taxiCar);
    void EndTaxiMission();
    void ShowOpenWorldData();

    void onCreate() override;
    void onStart() override;

private:
    static fc::Handle<OpenWorldMissionManager> instance_;
};
