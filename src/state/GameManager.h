#pragma once
// The player's game state across all scenes: the catalog lists with their unlock flags,
// the coin balance, the chosen level, hero and mode, and the rewarded-video flags. Lives
// on a scene object that survives scene loads; restores itself from the settings store at
// its first frame and writes every change of progress back at once.
#include "platform/core/Component.h"
#include "state/GunItem.h"
#include "state/HeroItem.h"
#include "state/LevelItem.h"

#include <memory>
#include <string>
#include <vector>

class GameManager : public fc::Component {
    FC_COMPONENT(GameManager, fc::Component)
public:
    bool ShowDebugLogs = false;                             // gates LogDebug and LogErrorDebug
    std::vector<std::shared_ptr<LevelItem>> LevelsDataList; // 30 levels; index = level number - 1
    std::vector<std::shared_ptr<HeroItem>> HerosDataList;   // 5 heroes
    std::vector<std::shared_ptr<GunItem>> GunsDataList;     // 3 guns
    int32_t Currency = 0;                                   // coins; mirrors "FreeCash"
    std::shared_ptr<LevelItem> SelectedLevel;               // may be empty
    std::shared_ptr<HeroItem> SelectedHero;
    bool IsGameEnded = false;                   // never set by the game
    int32_t UpdatedHeroIndex = 0;               // mirrors "_UpdatedVehicle"
    int32_t UpdatedGunIndex = 0;                // mirrors "_UpdatedGun"
    int32_t SelectionPlayerCurrentPosition = 0; // 0..3, not saved
    bool IsFreeMode = false;                    // open world chosen
    bool IsTutorialMode = false;
    int32_t selectedMission = 0; // zero-based index of the chosen level
    std::string RateUSString;    // the game's store page
    bool isReviving = false;     // rewarded video was for a revive
    bool doubleReward = false;   // ... for doubling the level reward
    bool skipLevel = false;      // ... for skipping the failed level

    // The registered instance; if none, finds the first GameManager in the loaded scenes,
    // registers it and keeps its object across scene loads. Null when there is none.
    static GameManager* Instance();

    void SetData();
    void SetSavedStates();
    void UpdateCurrencyStatus(int32_t value);
    // Buys the locked hero at that catalog index when the coins allow: unlocks it, selects
    // it and pays, in one flush. Returns false (and changes nothing) otherwise.
    bool BuyHero(int32_t index);
    void SetDoubleCash();
    void UpdateSelectedHeroIndex(int32_t index);
    void UpdateSelectedGunIndex(int32_t index);
    void SetCameraFar(float value);
    float GetCameraFar();
    void LogDebug(const std::string& message);
    void LogErrorDebug(const std::string& message);

    // The settings key of a catalog name: name + "_isLocked".
    static std::string LockKey(const std::string& catalogName);

    void onCreate() override;
    void onStart() override;

private:
    static fc::Handle<GameManager> instance_;
    void registerInstance();
};
