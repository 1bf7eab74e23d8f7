#pragma once
// The gameplay scene's screen controller and its directory of shared scene references.
// At its first frame it starts what the mode runs (open-world manager, tutorial or story
// mission); it switches the camera rigs, shows and hides the control sets, routes level
// completion and failure to the level-end panels, keeps the level's picked-up coins, shows
// the open-world and taxi notices, and carries the pause, resume, restart, next and home
// buttons. Missions, vehicles, pick-ups and enemies reach it through Instance().
#include "level/LevelHero.h"
#include "level/MissionList.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/FreeLookCamera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <string>
#include <vector>

class HUDManager;

class GamePlayUI : public fc::Component {
    FC_COMPONENT(GamePlayUI, fc::Component)
public:
    using ObjectRef = fc::Handle<fc::GameObject>;

    // ---- cameras ----
    int32_t thirdPersonCamDefaultVal = 5;
    int32_t FightCameraDefaultVal = 6;
    int32_t cinematicCamDefaultVal = 7;
    int32_t currentCamDefaultVal = 8;
    fc::Handle<fc::VirtualCamera> thirdPersonCamera, cinematicCamera, planeCamera, levelFailCamera;
    fc::Handle<fc::FreeLookCamera> FightCamera;
    fc::Handle<fc::VirtualCamera> currentCamera;
    fc::Handle<fc::CameraBrain> camBrain;
    // The rig whose noise stage carries the camera shake (noise.amplitudeGain/frequencyGain).
    fc::Handle<fc::VirtualCamera> cameraShake;
    fc::Handle<fc::Camera> mainCamera, heroCam, carCam, armouredVehicleCam;
    ObjectRef mainCameraObj;

    // ---- scene references ----
    std::vector<ObjectRef> heros;     // heros[0] is the hero
    fc::Handle<LevelHero> heroScript; // found at the first frame
    ObjectRef VehicalSwitcher;        // the object of the scene's VehicleSwitch
    ObjectRef openWorldMissionManager;
    fc::Handle<MissionList> missions;
    ObjectRef tutorial;       // the tutorial mission's object
    ObjectRef currentMission; // the running mission's object (story script or tutorial)
    ObjectRef trafficSpawner;
    fc::Handle<HUDManager> hudManager;
    ObjectRef enemyManager;
    ObjectRef lineNavigator;
    ObjectRef airPlane, airPlaneStart;
    std::vector<ObjectRef> planeStartPoints;
    ObjectRef enemyDetector;
    ObjectRef policeSystem;
    int32_t PickupRandomChance = 4; // a destroyed prop drops a pick-up with probability 1/N
    ObjectRef carRaceHandTutorial;

    // ---- buttons and panels ----
    ObjectRef GetInCarButton, PlaneJumpBtn, RopeButton, AttackButton, FireButton, EyeFireButton,
        SprintButton, SprintButton2, realJumpButton, PauseButton, heroJoyStick, counterBtn, bombBtn,
        crossHair, crossHairPoint, bikeControls, CarControls, PlayerControls, MainPanel,
        MiniMapCamera, LevelCompletePanel, LevelFailPanel, revivePanal, LevelPausePanel,
        LoadingPanel, privacyPolicy, blackIn, blackOut, cutScenePanal,
        openWorldCompleteNotification, openWorldStartNotification;
    fc::Handle<fc::Text> openWorldEarningText, openWorldStartTitle, openWorldStartHint,
        cutSceneDescription;
    fc::Handle<fc::Slider> bombSlider;
    fc::Handle<fc::Image> energyFill;

    int32_t currentPickedUpCoins = 0;

    static constexpr float kSceneLoadDelay = 3; // seconds from a load button to the load
    static constexpr float kSpawnerDelay = 2;
    static constexpr float kFadeStep = 1.75f;
    static constexpr float kMiniMapHeight = 20;
    static constexpr int32_t kTaxiReward = 1000;
    static constexpr float kTaxiNoticeTime = 4;
    static constexpr float kNextTaxiDelay = 3;
    static constexpr float kStartNoticeTime = 3;
    static constexpr float kBombTweenTime = 2;
    static constexpr float kBombSliderTime = 1.1f;
    static constexpr float kPopUpTime = 1;
    static constexpr int32_t kFirstRemappedMission = 20; // levels from 21 on reuse a script
    static constexpr int32_t kHeroFullHealth = 100;
    static constexpr float kAnalyticsScore = 100;

    // The registered instance of the loaded gameplay scene; null when none.
    static GamePlayUI* Instance() { return instance_.get(); }

    // ---- cameras ----
    void ChangeCamera(fc::FreeLookCamera* cam);
    void ChangeCamera(fc::VirtualCamera* cam);
    // The switch blended over `time` seconds.
    void ChangeCamera(fc::VirtualCamera* cam, float time);
    void ShakeCameraNow(float value, float time);
    void ShakeCameraWithDelay(float value, float timetoShake, float time);
    void ResetCameraShake();

    // ---- controls and fades ----
    void HideAllControls();
    void ShowAllControls();
    // The player's control set (`PlayerControls`) is on screen. The hero reads movement and
    // action input only then, from every device alike; a screen without the set counts as shown.
    bool playerControlsShown() const;
    void ShowFadeEffect();
    void DeactivateBlackIn();
    void DeactivateBlackOut();

    // ---- level end and buttons ----
    void OnLevelComplete();
    void OnLevelFailed();
    void SaveGameStatus();
    void OnNextLevelClick();
    void OnRestartClick();
    void OnHomeClick();
    void OnPauseClick();
    void OnResumeClick();
    void OnClickPrivacyPolicy();
    void OnPrivacyLinkClicked();
    void OnMoreFunButtonClicked();
    void LoadGamePlay();
    void LoadMainMenu();
    void loadGame();
    void loadMenu();
    void PopUpOnPanel(fc::GameObject* panel);
    void PopUpOffPanel(fc::GameObject* panel);

    // ---- coins and notices ----
    void PickUpCash(int32_t value);
    void ShowOpenWorldCompleteNotification(int32_t earning);
    void ShowTaxiMissionCompleteNotification();
    void ShowTaxiMissionStartNotification();
    void ShowTaxiMissionFailedMission();
    void ShowOpenWorldMissionStartNotification(const std::string& title, const std::string& hint);
    void HideTaxiMissionNotification();
    void HideTaxiMissionStartNotification();
    void StartNextTaxiMission();
    void StartTaxiMission();

    // ---- mission helpers ----
    void OnClickBombDiffue();
    void DisableBombSlider();
    void ReviveHero();
    void JumpOfThePlane();
    void StartSpawner();
    void StopAllSounds();
    void StartAllSounds();

    // True once a scene-loading button has acted in this scene (later taps do nothing).
    bool isLoadingScene() const { return loadRequested_; }
    // Claims the scene's one load for `button`; false (logged) when a load is already on its
    // way. The level-end panels claim through it too, so screen and panels act once together.
    bool claimSceneLoad(const char* button);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onFrame() override;

private:
    void startMode();
    void resetRestingPriorities();
    void setCameraUpdate(fc::CameraUpdate method);
    void fadePanel(fc::GameObject* panel, float alpha, const char* op);

    static fc::Handle<GamePlayUI> instance_;
    bool levelCompleted_ = false;
    bool loadRequested_ = false;
    bool switcherNoticeLogged_ = false;
};
