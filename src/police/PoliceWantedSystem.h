#pragma once
// The gameplay scene's wanted level. Destruction and killing raise `crimeValue` through the
// hub's events; past each threshold the stars rise (never fall one by one) and police cars
// are copied at the spawn points. Once a car is out the crime drains each physics step; when
// it is used up the stars clear and every police car and officer is removed.
//
// Kept as designed: the last two spawn points are never drawn, the police car and officer
// handlers are wired crosswise (a destroyed police car adds policeManKillRate, a killed officer
// PolicecarCrimeRate). Mended: no spawn points means no car (logged), and the lists hold
// handles, so a car or officer the scene already removed is skipped.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

#include <cstdint>
#include <vector>

class PoliceCarSpawnPoint;

enum class PoliceStars { NoStar, OneStar, TwoStar, ThreeStar, FourStar, FiveStar };
enum class HeroStatus { Grounded, Driving, Climbing };

template <>
struct fc::EnumNames<PoliceStars> {
    static constexpr const char* names[] = {"NoStar",    "OneStar",  "TwoStar",
                                            "ThreeStar", "FourStar", "FiveStar"};
};
template <>
struct fc::EnumNames<HeroStatus> {
    static constexpr const char* names[] = {"Grounded", "Driving", "Climbing"};
};

class PoliceWantedSystem : public fc::Component {
    FC_COMPONENT(PoliceWantedSystem, fc::Component)
public:
    using ObjectRef = fc::Handle<fc::GameObject>;

    std::vector<fc::Handle<PoliceCarSpawnPoint>> spawnPoints;
    std::vector<ObjectRef> policeManPrefabs, policeCarPrefabs; // held; nothing reads them
    ObjectRef heroObj;                                         // held
    fc::TemplateRef policeCarPrefab;
    std::vector<ObjectRef> currentPoliceCars;
    std::vector<ObjectRef> currentPoliceMan;
    float crimeValue = 0;
    bool isPoliceAttackStarted = false; // a car has been sent: the crime drains
    int32_t propCrimeRate = 1;
    int32_t carCrimeRate = 2;
    int32_t civilianKillRate = 3;
    int32_t PolicecarCrimeRate = 4; // added when an officer is killed
    int32_t policeManKillRate = 5;  // added when a police car is destroyed
    int32_t oneStarCrime = 25, twoStarCrime = 45, threeStarCrime = 55, fourStarCrime = 75,
            fiveStarCrime = 90;
    int32_t oneStarPoliceCar = 1, twoStarPoliceCar = 1, threeStarPoliceCar = 1,
            fourStarPoliceCar = 1, fiveStarPoliceCar = 1;
    HeroStatus currentHeroStatus = HeroStatus::Grounded;
    PoliceStars currentPoliceStars = PoliceStars::NoStar;
    int32_t currentMaxPolice = 0;
    int32_t currentPolice = 0;
    float minimumD = 20; // held
    float crimeDropRate = 1;
    bool NextCarCoolDown = false;
    // Objects shown while the level is at least `helicopterStars` (the police helicopter).
    std::vector<ObjectRef> helicopters;
    int32_t helicopterStars = 4;

    static constexpr float kCoolDownTime = 10;
    static constexpr float kSpawnPointReset = 5;

    void OnPropDestroyed() { addCrime(propCrimeRate); }
    void OnVehicalDestroyed() { addCrime(carCrimeRate); }
    void OnCivilianKilled() { addCrime(civilianKillRate); }
    void OnPoliceManKilled() { addCrime(policeManKillRate); }
    void OnPoliceCarDestroyed() { addCrime(PolicecarCrimeRate); }

    void OnCrimeChange();
    void AddOneCar() { addCar(); }
    void UpdateCars();
    void ResetCoolDown() { NextCarCoolDown = false; }
    void StopPoliceAttack();
    void Init() {}

    // No caller in the game: a spawn point drawn as FindThePoint does, marked used for 5 s.
    fc::GameObject*
    FindNearestSpawnPoint(const std::vector<fc::Handle<PoliceCarSpawnPoint>>& points);
    // A uniform index from 0 to count - 2 (the last point is never drawn); -1 with no points.
    int32_t FindThePoint(const std::vector<fc::Handle<PoliceCarSpawnPoint>>& points);

    void onEnable() override;
    void onDisable() override;
    void onPhysicsStep() override;

private:
    void addCrime(int32_t rate);
    // Copies one police car at a spawn point; false when none can be added.
    bool addCar();
    void showLevel();

    bool warnedNoPoints_ = false;
};
