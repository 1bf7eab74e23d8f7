#pragma once
// Describes one level's objects inside the gameplay scene: its opening camera flight,
// phase objects, checkpoints, arrow targets and hover-vehicle flags. On the level's root
// object; the last one created is the Instance.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <vector>

class LevelsData : public fc::Component {
    FC_COMPONENT(LevelsData, fc::Component)
public:
    fc::Handle<fc::GameObject> StartCamera, CameraPath; // opening camera flight
    fc::Handle<fc::GameObject> HelicopterPath;
    fc::Handle<fc::GameObject> DummyPeopleTalking; // decoration
    fc::Handle<fc::GameObject> missionStart, missionReal, missionEnd;
    fc::Handle<fc::GameObject> carSpawnPoint; // where the ready car or bike stands
    std::vector<fc::Handle<fc::GameObject>> ArrowTargets;
    std::vector<fc::Handle<fc::GameObject>> CheckPoints;
    std::vector<fc::Handle<fc::GameObject>> PeopleToHit;
    bool IsCheckPointLevel = false;
    bool IsRescueLevel = false;
    bool IsCarsHitLevel = false, IsHelicopterHitLevel = false, IsEnemyHitLevel = false;
    bool IsStuntLevel = false, IsEndAnimation = false;
    bool UseHoverBoard = false, UseHoverBike = false, UseHoverCar = false;
    int32_t levelID = 0; // catalog Id of this level

    static LevelsData* Instance() { return instance_.get(); }

    void StartMissionNow();
    void DisableStart();
    void DisableRealCamera();

    void onCreate() override;
    void onStart() override;

private:
    static fc::Handle<LevelsData> instance_;
};
