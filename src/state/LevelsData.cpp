/*
 * Switches a level's intro and mission objects on and off, and places the ready car for two of the
 * levels. onStart queues the switches by operation name, and StartMissionNow shows the mission and
 * its cameras, then queues their removal. Scene objects are reached through handles, and an empty
 * one is skipped.
 */
#include "state/LevelsData.h"

#include "platform/core/Engine.h"
#include "state/GameManager.h"

fc::Handle<LevelsData> LevelsData::instance_;

void LevelsData::describe(fc::ClassBuilder<LevelsData>& c) {
    c.field("StartCamera", &LevelsData::StartCamera);
    c.field("CameraPath", &LevelsData::CameraPath);
    c.field("HelicopterPath", &LevelsData::HelicopterPath);
    c.field("DummyPeopleTalking", &LevelsData::DummyPeopleTalking);
    c.field("missionStart", &LevelsData::missionStart);
    c.field("missionReal", &LevelsData::missionReal);
    c.field("missionEnd", &LevelsData::missionEnd);
    c.field("carSpawnPoint", &LevelsData::carSpawnPoint);
    c.field("ArrowTargets", &LevelsData::ArrowTargets);
    c.field("CheckPoints", &LevelsData::CheckPoints);
    c.field("PeopleToHit", &LevelsData::PeopleToHit);
    c.field("IsCheckPointLevel", &LevelsData::IsCheckPointLevel);
    c.field("IsRescueLevel", &LevelsData::IsRescueLevel);
    c.field("IsCarsHitLevel", &LevelsData::IsCarsHitLevel);
    c.field("IsHelicopterHitLevel", &LevelsData::IsHelicopterHitLevel);
    c.field("IsEnemyHitLevel", &LevelsData::IsEnemyHitLevel);
    c.field("IsStuntLevel", &LevelsData::IsStuntLevel);
    c.field("IsEndAnimation", &LevelsData::IsEndAnimation);
    c.field("UseHoverBoard", &LevelsData::UseHoverBoard);
    c.field("UseHoverBike", &LevelsData::UseHoverBike);
    c.field("UseHoverCar", &LevelsData::UseHoverCar);
    c.field("levelID", &LevelsData::levelID);
    // The names given to invoke() in this class must match the operations registered here.
    c.op("StartMissionNow", &LevelsData::StartMissionNow);
    c.op("DisableStart", &LevelsData::DisableStart);
    c.op("DisableRealCamera", &LevelsData::DisableRealCamera);
}

namespace {
// The null test lets a level leave objects unset that it doesn't use.
void show(const fc::Handle<fc::GameObject>& o, bool on) {
    if (fc::GameObject* g = o.get()) g->setActive(on);
}
} // namespace

void LevelsData::onCreate() {
    // The latest instance created takes over the handle, so a newly loaded level replaces the
    // previous one.
    instance_ = handleAs<LevelsData>();
}

void LevelsData::onStart() {
    invoke("DisableStart", 8);
    if (UseHoverCar || UseHoverBike) invoke("DisableRealCamera", 8);
    // With no level selected (after the last level) there is no ready car to move.
    GameManager* gm = GameManager::Instance();
    const LevelItem* level = gm ? gm->SelectedLevel.get() : nullptr;
    // This test uses the Id of the selected catalog level, while the methods below use the
    // component's own levelID.
    if (!level || (level->Id != 4 && level->Id != 13)) return;
    // The ready car is the object filling the level manager's `carReady` field.
    fc::GameObject* car = engine().findObject("carReady", true);
    fc::GameObject* spawn = carSpawnPoint.get();
    if (!car || !spawn) return;
    // Local values are copied, so car and spawn point coincide in the world only if their parents
    // have equal transforms.
    car->transform().setLocalPosition(spawn->transform().localPosition());
    car->transform().setLocalRotation(spawn->transform().localRotation());
}

void LevelsData::DisableStart() {
    show(missionStart, false);
    // Level 4 gets its mission objects here, because StartMissionNow returns early for it.
    if (levelID == 4 || levelID == 9 || levelID == 13 || levelID == 15) show(missionReal, true);
}

void LevelsData::StartMissionNow() {
    if (levelID == 4 || levelID == 8) return;
    show(missionReal, true);
    show(StartCamera, true);
    show(CameraPath, true);
    invoke("DisableRealCamera", 5);
}

// Hides only the intro camera and its path; missionReal stays as it is.
void LevelsData::DisableRealCamera() {
    show(StartCamera, false);
    show(CameraPath, false);
}
