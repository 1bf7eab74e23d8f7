/*
 * Turns destruction and killing into a wanted level and answers it with police cars. Event
 * handlers feed addCrime, which adds to the shared crimeValue and calls OnCrimeChange; that raises
 * the stars, sets the car limit, fills up to it through addCar and refreshes the display. The
 * first car sent switches on the drain in onPhysicsStep, which ends the attack through
 * StopPoliceAttack. currentPolice is the count checked against the limit, and it goes back to zero
 * only when the attack stops.
 */
#include "police/PoliceWantedSystem.h"

#include "level/EventManager.h"
#include "level/GamePlayUI.h"
#include "level/HUDManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "police/PoliceCarSpawnPoint.h"

#include <array>
#include <string>

namespace {

using Handler = void (PoliceWantedSystem::*)();

// Which handler listens to which event. The police rows are crossed on purpose: a destroyed
// police car runs OnPoliceManKilled and a killed officer OnPoliceCarDestroyed.
constexpr std::array<std::pair<GameEvent, Handler>, 5> kSubscriptions{{
    {GameEvent::PropDestroyed, &PoliceWantedSystem::OnPropDestroyed},
    {GameEvent::CarDestroyed, &PoliceWantedSystem::OnVehicalDestroyed},
    {GameEvent::CivilianKilled, &PoliceWantedSystem::OnCivilianKilled},
    {GameEvent::PoliceCarDestroyed, &PoliceWantedSystem::OnPoliceManKilled},
    {GameEvent::PoliceManKilled, &PoliceWantedSystem::OnPoliceCarDestroyed},
}};

} // namespace

// The names are strings, and addCar passes "ResetCoolDown" to invoke in the same form, so renaming
// that op means changing the call there too.
void PoliceWantedSystem::describe(fc::ClassBuilder<PoliceWantedSystem>& c) {
    using T = PoliceWantedSystem;
    c.field("spawnPoints", &T::spawnPoints);
    c.field("policeManPrefabs", &T::policeManPrefabs);
    c.field("policeCarPrefabs", &T::policeCarPrefabs);
    c.field("heroObj", &T::heroObj);
    c.field("policeCarPrefab", &T::policeCarPrefab);
    c.field("currentPoliceCars", &T::currentPoliceCars);
    c.field("currentPoliceMan", &T::currentPoliceMan);
    c.field("crimeValue", &T::crimeValue);
    c.field("isPoliceAttackStarted", &T::isPoliceAttackStarted);
    c.field("propCrimeRate", &T::propCrimeRate);
    c.field("carCrimeRate", &T::carCrimeRate);
    c.field("civilianKillRate", &T::civilianKillRate);
    c.field("PolicecarCrimeRate", &T::PolicecarCrimeRate);
    c.field("policeManKillRate", &T::policeManKillRate);
    c.field("oneStarCrime", &T::oneStarCrime);
    c.field("twoStarCrime", &T::twoStarCrime);
    c.field("threeStarCrime", &T::threeStarCrime);
    c.field("fourStarCrime", &T::fourStarCrime);
    c.field("fiveStarCrime", &T::fiveStarCrime);
    c.field("oneStarPoliceCar", &T::oneStarPoliceCar);
    c.field("twoStarPoliceCar", &T::twoStarPoliceCar);
    c.field("threeStarPoliceCar", &T::threeStarPoliceCar);
    c.field("fourStarPoliceCar", &T::fourStarPoliceCar);
    c.field("fiveStarPoliceCar", &T::fiveStarPoliceCar);
    c.field("currentHeroStatus", &T::currentHeroStatus);
    c.field("currentPoliceStars", &T::currentPoliceStars);
    c.field("currentMaxPolice", &T::currentMaxPolice);
    c.field("currentPolice", &T::currentPolice);
    c.field("minimumD", &T::minimumD);
    c.field("crimeDropRate", &T::crimeDropRate);
    c.field("NextCarCoolDown", &T::NextCarCoolDown);
    c.field("helicopters", &T::helicopters);
    c.field("helicopterStars", &T::helicopterStars);
    c.op("OnPropDestroyed", &T::OnPropDestroyed);
    c.op("OnVehicalDestroyed", &T::OnVehicalDestroyed);
    c.op("OnCivilianKilled", &T::OnCivilianKilled);
    c.op("OnPoliceManKilled", &T::OnPoliceManKilled);
    c.op("OnPoliceCarDestroyed", &T::OnPoliceCarDestroyed);
    c.op("OnCrimeChange", &T::OnCrimeChange);
    c.op("AddOneCar", &T::AddOneCar);
    c.op("UpdateCars", &T::UpdateCars);
    c.op("ResetCoolDown", &T::ResetCoolDown);
    c.op("StopPoliceAttack", &T::StopPoliceAttack);
    c.op("Init", &T::Init);
}

// Subscribing and unsubscribing walk the same table with the same object and handler, so a row
// added to kSubscriptions is covered on both sides.
void PoliceWantedSystem::onEnable() {
    for (const auto& [event, handler] : kSubscriptions)
        EventManager::Subscribe(event, EventManager::Listener(this, handler));
}

void PoliceWantedSystem::onDisable() {
    for (const auto& [event, handler] : kSubscriptions)
        EventManager::Unsubscribe(event, EventManager::Listener(this, handler));
}

// Rates are whole numbers, but the total is a float because the drain takes off fractions each
// physics step.
void PoliceWantedSystem::addCrime(int32_t rate) {
    crimeValue += static_cast<float>(rate);
    OnCrimeChange();
}

void PoliceWantedSystem::OnCrimeChange() {
    if (crimeValue < 0) currentPoliceStars = PoliceStars::NoStar;
    // One step after another, so a large crime climbs several levels at once.
    const std::array<int32_t, 5> thresholds{oneStarCrime, twoStarCrime, threeStarCrime,
                                            fourStarCrime, fiveStarCrime};
    // With the default thresholds a crime of 50 passes 25 and 45 but not 55, so NoStar becomes
    // OneStar and then TwoStar in one call. The second test keeps a level already reached: at
    // ThreeStar, a crime drained to 30 changes nothing.
    for (int k = 1; k <= 5; ++k)
        if (crimeValue > static_cast<float>(thresholds[static_cast<size_t>(k - 1)]) &&
            static_cast<int>(currentPoliceStars) < k)
            currentPoliceStars = static_cast<PoliceStars>(k);
    const std::array<int32_t, 5> cars{oneStarPoliceCar, twoStarPoliceCar, threeStarPoliceCar,
                                      fourStarPoliceCar, fiveStarPoliceCar};
    const int level = static_cast<int>(currentPoliceStars);
    // NoStar has no entry in the car table, and level - 1 would index before its start.
    if (level >= 1) {
        currentMaxPolice = cars[static_cast<size_t>(level - 1)];
        // Each success raises currentPolice, and the first failure ends the loop, so a missing
        // prefab or an empty point list cannot make it spin.
        while (currentPolice < currentMaxPolice && addCar()) {
        }
    }
    showLevel();
}

void PoliceWantedSystem::showLevel() {
    const int level = static_cast<int>(currentPoliceStars);
    if (GamePlayUI* screen = GamePlayUI::Instance())
        if (HUDManager* hud = screen->hudManager.get()) hud->UpdateStars(level);
    // With helicopterStars at 4, level 3 switches the objects off and levels 4 and 5 switch them
    // on. Handles that no longer resolve are skipped.
    for (const ObjectRef& h : helicopters)
        if (fc::GameObject* o = h.get()) o->setActive(level >= helicopterStars);
}

// Fills up to the limit last set by OnCrimeChange, without working out the level again.
void PoliceWantedSystem::UpdateCars() {
    while (currentPolice < currentMaxPolice && addCar()) {
    }
}

bool PoliceWantedSystem::addCar() {
    const int count = static_cast<int>(spawnPoints.size());
    if (count == 0) {
        // Every crime at one star or more can lead here while cars are short, so the flag keeps
        // this error to one line per component.
        if (!warnedNoPoints_)
            fc::logError("PoliceWantedSystem on " + gameObject().name +
                         ": spawnPoints is empty, no police car sent");
        warnedNoPoints_ = true;
        return false;
    }
    // The last two points are never drawn.
    const int index = count > 2 ? engine().random().range(0, count - 2) : 0;
    // These are ordinary reasons to send nothing, so they are not logged, unlike a missing spawn
    // point.
    if (NextCarCoolDown || !policeCarPrefab) return false;
    PoliceCarSpawnPoint* point = spawnPoints[static_cast<size_t>(index)].get();
    if (!point) {
        fc::logError("PoliceWantedSystem on " + gameObject().name + ": spawnPoints[" +
                     std::to_string(index) + "] is gone, no police car sent");
        return false;
    }
    // Lets onPhysicsStep start draining crimeValue; until this is set it returns at once.
    isPoliceAttackStarted = true;
    fc::GameObject* car =
        engine().instantiate(policeCarPrefab, point->transform().position(), fc::Quat(1, 0, 0, 0));
    if (!car) return false;
    // The handle lets StopPoliceAttack remove the car later, and RandomPoints reads the same list
    // to keep its points clear of police cars.
    currentPoliceCars.push_back(car->handle());
    ++currentPolice;
    invoke("ResetCoolDown", kCoolDownTime);
    return true;
}

// At a crimeDropRate of 1 the crime loses one point a second, so 26 points last about 26 seconds.
// StopPoliceAttack clears the flag tested first, so the ending runs once per attack.
void PoliceWantedSystem::onPhysicsStep() {
    if (!isPoliceAttackStarted) return;
    if (crimeValue > 0) crimeValue -= crimeDropRate * time().deltaTime;
    if (crimeValue > 0) return;
    OnCrimeChange();
    StopPoliceAttack();
}

void PoliceWantedSystem::StopPoliceAttack() {
    isPoliceAttackStarted = false;
    for (auto* list : {&currentPoliceCars, &currentPoliceMan}) {
        // Resolving each handle first skips objects that are already gone, and the list is cleared
        // only after the walk, since clearing inside it would invalidate the iteration.
        for (const ObjectRef& h : *list)
            if (fc::GameObject* o = h.get()) engine().destroy(o);
        list->clear();
    }
    // Resetting the count along with the lists makes room for new cars in the next attack.
    currentPolice = 0;
}

int32_t
PoliceWantedSystem::FindThePoint(const std::vector<fc::Handle<PoliceCarSpawnPoint>>& points) {
    const int count = static_cast<int>(points.size());
    if (count == 0) return -1;
    // The upper bound is exclusive: three points give index 0 or 1, while one or two points always
    // give 0.
    const int index = count > 1 ? engine().random().range(0, count - 1) : 0;
    fc::logInfo("PoliceWantedSystem: spawn point " + std::to_string(index));
    return index;
}

// No distance is measured; the point comes from the random draw in FindThePoint. The result is
// null when the list is empty or the drawn handle no longer resolves.
fc::GameObject* PoliceWantedSystem::FindNearestSpawnPoint(
    const std::vector<fc::Handle<PoliceCarSpawnPoint>>& points) {
    fc::logInfo("PoliceWantedSystem: " + std::to_string(points.size()) + " spawn points");
    const int index = FindThePoint(points);
    PoliceCarSpawnPoint* point = index >= 0 ? points[static_cast<size_t>(index)].get() : nullptr;
    if (!point) return nullptr;
    point->isReadyTouse = true;
    point->ResetPoint(kSpawnPointReset);
    return &point->gameObject();
}
