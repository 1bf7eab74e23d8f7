#pragma once
// The story mission grid: unlocked missions lose their lock overlay, the furthest unlocked
// one is highlighted, shakes and becomes the selected level, and the grid scrolls to it.
// Picking a mission loads the gameplay scene 3 s later (the tutorial on the first run).
#include "frontend/Panal.h"
#include "platform/math/Math.h"

#include <vector>

namespace fc {
class UiRect;
}

class MissionSelectionScript : public Panal {
    FC_COMPONENT(MissionSelectionScript, Panal)
public:
    std::vector<fc::Handle<fc::GameObject>> Missions;
    int32_t SelectedIndex = 0;
    int32_t MaxMissionUnlockedIndex = 0;
    bool IsMissionSelectionOn = false;
    fc::Color unlockedColor{1, 1, 1, 1};
    fc::Color lockedColor{0.5f, 0.5f, 0.5f, 1};
    fc::Color highlightedColor{1, 0.8f, 0.2f, 1};
    fc::Handle<fc::UiRect> MissionsGrid;

    static constexpr int kMaxHighlighted = 20;
    static constexpr float kLoadDelay = 3.0f;
    static constexpr int kGamePlayScene = 2;

    // The grid's x for a highlighted index (three cards per step).
    static float gridX(int highlighted);

    void OnStart() override;
    void OnClickNext() override;
    void OnClickBack() override;

    void OnClickMission(int32_t MissionNo);
    void LoadLevel();
    void SetLevelsData();
    void CheckLevelsStatus();
    void GetMaxLevelUnlockedIndex();

private:
    bool loadRequested_ = false; // the scene load is scheduled once per screen
};
