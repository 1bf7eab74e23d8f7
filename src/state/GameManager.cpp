/*
 * Keeps one registered game state alive across scene loads and holds it in step with the settings
 * store. On start it builds the catalog lists, then reads coins, selections and unlock flags from
 * the store into them. Later changes to coins or selections update the field, write the matching
 * key and flush in the same call. Catalog records carry the unlock flags in memory, while the
 * store keeps them under keys made from the record names.
 */
#include "state/GameManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "state/DataProvider.h"
#include "state/StoreKeys.h"

#include <algorithm>
#include <limits>

// Held as a handle, so it tests false once the registered object is gone and the next copy can
// take its place.
fc::Handle<GameManager> GameManager::instance_;

// The strings are the names by which reflection knows these members. A caller that runs an
// operation by name, as RewardCallBack::operation does, depends on the string and not on the C++
// method name.
void GameManager::describe(fc::ClassBuilder<GameManager>& c) {
    c.field("ShowDebugLogs", &GameManager::ShowDebugLogs);
    c.field("LevelsDataList", &GameManager::LevelsDataList);
    c.field("HerosDataList", &GameManager::HerosDataList);
    c.field("GunsDataList", &GameManager::GunsDataList);
    c.field("Currency", &GameManager::Currency);
    c.field("SelectedLevel", &GameManager::SelectedLevel);
    c.field("SelectedHero", &GameManager::SelectedHero);
    c.field("IsGameEnded", &GameManager::IsGameEnded);
    c.field("UpdatedHeroIndex", &GameManager::UpdatedHeroIndex);
    c.field("UpdatedGunIndex", &GameManager::UpdatedGunIndex);
    c.field("SelectionPlayerCurrentPosition", &GameManager::SelectionPlayerCurrentPosition);
    c.field("IsFreeMode", &GameManager::IsFreeMode);
    c.field("IsTutorialMode", &GameManager::IsTutorialMode);
    c.field("selectedMission", &GameManager::selectedMission);
    c.field("RateUSString", &GameManager::RateUSString);
    c.field("isReviving", &GameManager::isReviving);
    c.field("doubleReward", &GameManager::doubleReward);
    c.field("skipLevel", &GameManager::skipLevel);
    c.op("SetData", &GameManager::SetData);
    c.op("SetSavedStates", &GameManager::SetSavedStates);
    c.op("UpdateCurrencyStatus", &GameManager::UpdateCurrencyStatus);
    c.op("SetDoubleCash", &GameManager::SetDoubleCash);
    c.op("UpdateSelectedHeroIndex", &GameManager::UpdateSelectedHeroIndex);
    c.op("UpdateSelectedGunIndex", &GameManager::UpdateSelectedGunIndex);
    c.op("SetCameraFar", &GameManager::SetCameraFar);
}

namespace {

// Coins saturate at the int32 limits instead of wrapping into a huge negative balance.
int32_t saturate(int64_t v) {
    // Callers must widen to int64_t before they add, subtract or double, or the overflow happens
    // before this clamp. For example, 2147483000 + 1000 gives 2147484000, which is stored as
    // 2147483647.
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Must match the number of hero rows in DataProvider.cpp; it bounds the stored hero index.
constexpr int32_t kHeroCount = 5;

} // namespace

GameManager* GameManager::Instance() {
    // The search below runs only while no live instance is registered, such as when a caller asks
    // before onCreate has run.
    if (GameManager* gm = instance_.get()) return gm;
    fc::Engine* engine = fc::Engine::current();
    if (!engine) return nullptr;
    GameManager* found = engine->findFirst<GameManager>();
    if (found) found->registerInstance();
    return found;
}

void GameManager::registerInstance() {
    instance_ = handleAs<GameManager>();
    engine().keepAcrossLoads(&gameObject());
}

void GameManager::onCreate() {
    // If Instance() has already registered this very object, neither branch applies and it stays.
    if (!instance_) {
        registerInstance();
    } else if (instance_.get() != this) {
        engine().destroy(&gameObject()); // a second copy arriving with a scene
    }
}

void GameManager::onStart() {
    engine().app().setScreenNeverSleeps(true);
    IsGameEnded = false;
    UpdatedHeroIndex = 0;
    UpdatedGunIndex = 0;
    SelectedLevel.reset();
    SelectedHero.reset();
    // The order matters: SetSavedStates clears lock flags on the records that SetData has just
    // built, and would have nothing to update without them.
    SetData();
    SetSavedStates();
}

std::string GameManager::LockKey(const std::string& catalogName) {
    return storekeys::IsLocked.of(catalogName).name;
}

namespace {

bool unlockedIn(const fc::SettingsStore& store, const std::string& catalogName) {
    // A stored 0 means unlocked; any other value counts as locked.
    return storekeys::get(store, storekeys::IsLocked.of(catalogName)) == 0;
}

} // namespace

// Replaces the records and so returns every lock flag to its catalog value. Call SetSavedStates
// afterwards to bring the saved unlocks back.
void GameManager::SetData() {
    LevelsDataList = DataProvider::GetLevelsDataList();
    HerosDataList = DataProvider::GetVehiclesDataList();
    GunsDataList = DataProvider::GetGunsDataList();
}

void GameManager::SetSavedStates() {
    fc::SettingsStore& store = engine().store();
    Currency = storekeys::get(store, storekeys::FreeCash);
    UpdatedHeroIndex = storekeys::get(store, storekeys::UpdatedVehicle);
    if (UpdatedHeroIndex < 0 || UpdatedHeroIndex >= kHeroCount) {
        // A damaged store must not leave the game without a hero: fall back to the free one.
        fc::logError("GameManager >> stored hero index " + std::to_string(UpdatedHeroIndex) +
                     " is outside 0..4; using hero 0");
        UpdatedHeroIndex = 0;
    }
    UpdatedGunIndex = storekeys::get(store, storekeys::UpdatedGun);
    for (auto& gun : GunsDataList)
        if (unlockedIn(store, gun->Name)) gun->IsLocked = false;
    for (auto& hero : HerosDataList)
        if (unlockedIn(store, hero->Name)) hero->IsLocked = false;
    if (LevelsDataList.size() < 2) return;
    // The second level's stored flag marks whether there is progress to load. The first level is
    // already open in the catalog, so only its stored values are written here.
    if (!unlockedIn(store, LevelsDataList[1]->Name)) {
        // Fresh store (or level 1 not yet completed): open the first level and stop.
        storekeys::set(store, storekeys::IsLocked.of(LevelsDataList[0]->Name), 0);
        storekeys::set(store, storekeys::EarnedStars.of(LevelsDataList[0]->Name), 0);
        store.flush();
        return;
    }
    for (auto& level : LevelsDataList)
        if (unlockedIn(store, level->Name)) level->IsLocked = false;
}

// Adds to the balance; a negative value takes coins away.
void GameManager::UpdateCurrencyStatus(int32_t value) {
    Currency = saturate(static_cast<int64_t>(Currency) + value);
    storekeys::set(engine().store(), storekeys::FreeCash, Currency);
    engine().store().flush();
}

bool GameManager::BuyHero(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= HerosDataList.size()) return false;
    HeroItem* hero = HerosDataList[static_cast<size_t>(index)].get();
    // A hero already owned is refused, so it can't be paid for twice. A negative price is refused
    // because subtracting it would add coins.
    if (!hero || !hero->IsLocked || hero->Price < 0 || Currency < hero->Price) return false;
    // The unlock, the selection and the payment go into one flush, so a kill between them
    // can neither keep the hero unpaid nor take the coins without the hero.
    fc::SettingsStore& store = engine().store();
    // With 60000 coins and index 2 (price 50000), the hero opens, index 2 becomes the selection
    // and 10000 coins remain.
    hero->IsLocked = false;
    storekeys::set(store, storekeys::IsLocked.of(hero->Name), 0);
    UpdatedHeroIndex = index;
    storekeys::set(store, storekeys::UpdatedVehicle, index);
    Currency = saturate(static_cast<int64_t>(Currency) - hero->Price);
    storekeys::set(store, storekeys::FreeCash, Currency);
    store.flush();
    return true;
}

void GameManager::SetDoubleCash() {
    fc::SettingsStore& store = engine().store();
    // Doubles the stored balance, not the field, then reloads the field from the store so both
    // agree. The int64_t keeps the product exact: 1500000000 doubles to 3000000000 and is saved as
    // 2147483647.
    const int64_t stored = storekeys::get(store, storekeys::FreeCash);
    storekeys::set(store, storekeys::FreeCash, saturate(stored * 2));
    Currency = storekeys::get(store, storekeys::FreeCash);
    store.flush();
}

// Changes the selection only; unlocking and payment belong to BuyHero.
void GameManager::UpdateSelectedHeroIndex(int32_t index) {
    UpdatedHeroIndex = index;
    storekeys::set(engine().store(), storekeys::UpdatedVehicle, index);
    engine().store().flush();
}

void GameManager::UpdateSelectedGunIndex(int32_t index) {
    UpdatedGunIndex = index;
    storekeys::set(engine().store(), storekeys::UpdatedGun, index);
    engine().store().flush();
}

// The value has no field here; GetCameraFar reads it from the store each time.
void GameManager::SetCameraFar(float value) {
    storekeys::set(engine().store(), storekeys::CameraFar, value);
    engine().store().flush();
}

float GameManager::GetCameraFar() {
    return storekeys::get(engine().store(), storekeys::CameraFar);
}

void GameManager::LogDebug(const std::string& message) {
    if (ShowDebugLogs) fc::logInfo("GameManager >> " + message);
}

void GameManager::LogErrorDebug(const std::string& message) {
    if (ShowDebugLogs) fc::logError("GameManager >> " + message);
}
