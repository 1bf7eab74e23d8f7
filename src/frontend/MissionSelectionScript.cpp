/*
 * Shows which missions are open, highlights the furthest one and starts the level the player taps.
 * Starting the panel turns off the overlays of unlocked cards, then finds the end of the unbroken
 * run of unlocked levels. That position sets the highlight, the default SelectedLevel and the
 * place of the grid. A tap replaces the default in GameManager, and the gameplay scene loads after
 * a delay. Cards and levels share one zero-based index.
 */
#include "frontend/MissionSelectionScript.h"

#include "frontend/MenuServices.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "services/RemoteControl.h"
#include "state/GameManager.h"

void MissionSelectionScript::describe(fc::ClassBuilder<MissionSelectionScript>& c) {
    c.field("Missions", &MissionSelectionScript::Missions);
    c.field("SelectedIndex", &MissionSelectionScript::SelectedIndex);
    c.field("MaxMissionUnlockedIndex", &MissionSelectionScript::MaxMissionUnlockedIndex);
    c.field("IsMissionSelectionOn", &MissionSelectionScript::IsMissionSelectionOn);
    c.field("unlockedColor", &MissionSelectionScript::unlockedColor);
    c.field("lockedColor", &MissionSelectionScript::lockedColor);
    c.field("highlightedColor", &MissionSelectionScript::highlightedColor);
    c.field("MissionsGrid", &MissionSelectionScript::MissionsGrid);
    c.op("OnClickMission", &MissionSelectionScript::OnClickMission);
    c.op("LoadLevel", &MissionSelectionScript::LoadLevel);
    c.op("SetLevelsData", &MissionSelectionScript::SetLevelsData);
    c.op("CheckLevelsStatus", &MissionSelectionScript::CheckLevelsStatus);
    c.op("GetMaxLevelUnlockedIndex", &MissionSelectionScript::GetMaxLevelUnlockedIndex);
}

namespace {

// Empty when there is no GameManager or the index is outside the level list; the card scans treat
// that like a locked level.
std::shared_ptr<LevelItem> levelAt(int index) {
    GameManager* gm = GameManager::Instance();
    if (!gm || index < 0 || static_cast<size_t>(index) >= gm->LevelsDataList.size()) return {};
    return gm->LevelsDataList[static_cast<size_t>(index)];
}

// The grid's x for each band of three highlighted cards.
constexpr float kGridX[] = {5375, 3748, 2100, 530, -1080, -2700, -3465};

} // namespace

float MissionSelectionScript::gridX(int highlighted) {
    // Integer division puts indexes 0 to 2 in band 0 at x 5375, while 4, if within the cap, gives
    // 4 / 3 = 1 and x 3748. The table has seven entries, so kMaxHighlighted must not exceed 20.
    const int band = std::clamp(highlighted, 0, kMaxHighlighted) / 3;
    return kGridX[band];
}

void MissionSelectionScript::OnStart() {
    Panal::OnStart();
    SetLevelsData();
}

void MissionSelectionScript::SetLevelsData() {
    CheckLevelsStatus();
    GetMaxLevelUnlockedIndex();
}

void MissionSelectionScript::CheckLevelsStatus() {
    for (size_t i = 0; i < Missions.size(); ++i) {
        const auto level = levelAt(static_cast<int>(i));
        fc::GameObject* card = Missions[i].get();
        if (!card || !level || level->IsLocked) continue;
        // The overlay is found by its position among the card's children, so their order in the
        // scene matters. It is only switched off here; a locked card keeps its state.
        if (fc::GameObject* overlay = card->child(4)) overlay->setActive(false);
    }
}

void MissionSelectionScript::GetMaxLevelUnlockedIndex() {
    stopAllSequences();
    size_t stop = 0;
    for (; stop < Missions.size(); ++stop) {
        if (fc::GameObject* card = Missions[stop].get()) {
            // The highlight shake loops without end, so it has to be killed before the scale is
            // reset. Otherwise it would go on changing the scale, and each further call would add
            // another shake.
            fc::Tweens::of(engine()).kill(&card->transform());
            card->transform().setLocalScale(fc::Vec3(1));
        }
        const auto level = levelAt(static_cast<int>(stop));
        // The scan ends at the first level that is locked or has no data, so an unlocked level
        // beyond a gap does not count.
        if (!level || level->IsLocked) break;
    }
    // `stop` is the first card that is not open, so the furthest open one lies just before it:
    // with levels 0 to 2 open, stop is 3 and the result is 2, subject to the cap. With none open,
    // the -1 is raised to 0.
    MaxMissionUnlockedIndex = std::min(static_cast<int>(stop) - 1, kMaxHighlighted);
    if (MaxMissionUnlockedIndex < 0) MaxMissionUnlockedIndex = 0; // level 1 is always open

    const size_t k = static_cast<size_t>(MaxMissionUnlockedIndex);
    if (fc::GameObject* card = k < Missions.size() ? Missions[k].get() : nullptr) {
        if (auto* image = card->getComponent<fc::Image>()) image->color = highlightedColor;
        fc::Tweens::of(engine())
            .shakeScale(card->transform(), 1.0f, fc::Vec3(0.1f), 6, 30, false, true)
            .setLoops(-1);
        if (fc::GameObject* second = card->child(1))
            if (fc::GameObject* mark = second->child(0)) mark->setActive(false);
        for (fc::Text* text : card->getComponentsInChildren<fc::Text>(true))
            text->color = highlightedColor;
    }
    if (GameManager* gm = GameManager::Instance())
        gm->SelectedLevel = levelAt(MaxMissionUnlockedIndex);

    if (fc::UiRect* grid = MissionsGrid.get()) {
        const float x = gridX(MaxMissionUnlockedIndex);
        grid->setPosition(fc::Vec2(x, 0));
        if (MaxMissionUnlockedIndex < 3) grid->transform().setLocalPosition(fc::Vec3(x, 0, 0));
    }
}

void MissionSelectionScript::OnClickNext() {
    Panal::OnClickNext();
}

void MissionSelectionScript::OnClickBack() {
    // Returning before the ad call keeps a second tap from showing another interstitial.
    if (isBackClicked) return;
    if (RemoteControl* rc = RemoteControl::Instance()) rc->ShowInterstitial();
    Panal::OnClickBack();
}

void MissionSelectionScript::OnClickMission(int32_t MissionNo) {
    if (loadRequested_) return; // a second tap must not schedule a second load
    loadRequested_ = true;
    Panal::OnClickNext();
    menu::logEvent("LevelSelection_Open");
    // Read once so that both uses agree: a first run gets the tutorial and no interstitial, and
    // later runs the reverse.
    const bool first = menu::firstRun(engine().store());
    if (GameManager* gm = GameManager::Instance()) {
        gm->SelectedLevel = levelAt(MissionNo);
        gm->selectedMission = MissionNo;
        gm->IsTutorialMode = first;
    }
    RemoteControl* rc = RemoteControl::Instance();
    if (rc && !first) rc->ShowInterstitial();
    if (rc) rc->ShowSquareBanner();
    // The chosen level is already in GameManager when the delayed load runs. The string must match
    // the operation name in describe().
    invoke("LoadLevel", kLoadDelay);
}

void MissionSelectionScript::LoadLevel() {
    engine().scenes().loadScene(kGamePlayScene);
}
