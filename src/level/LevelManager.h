#pragma once
// Prepares the gameplay scene for the chosen mode and hero: activates the selected level's
// object, places the hero at the level's start pose, shows the controls behind a short black
// fade (after the opening camera flight in career mode), prepares the hover vehicle a level
// starts on, swaps the hero for a hover rider and back, and keeps the level's counters.
// Also runs the open-world challenge levels and the tutorial guide points.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

#include <cstdint>
#include <vector>

class GameUI;

class LevelManager : public fc::Component {
    FC_COMPONENT(LevelManager, fc::Component)
public:
    using ObjectRef = fc::Handle<fc::GameObject>;
    using ObjectList = std::vector<fc::Handle<fc::GameObject>>;

    ObjectList Missions;              // one level object per catalog level; index = Id - 1
    ObjectList MissionStartPositions; // hero start pose per level; index = Id - 1
    int32_t TotalCarsHitted = 0;
    int32_t TotalEnemiesKilled = 0;
    int32_t TotalCoinsPicked = 0;
    int32_t SelectedHero = 0;
    int32_t SelectedMission = 0; // career: the selected level's Id; 0 until set
    int32_t CashCollected = 0;
    ObjectRef ThrowIceButton;
    ObjectList IceHeroPlayers; // playable hero characters, index = hero Id - 1
    ObjectRef ThirdPersonCamera;
    ObjectRef SelectedIceHeroPlayer;
    ObjectRef HoverBoard, HoverBoardCamera;
    ObjectList HoverBoardPlayers;
    ObjectRef HoverCar, HoverCarCamera;
    ObjectList HoverCarPlayers;
    ObjectRef HoverBike, HoverBikeCamera;
    ObjectList HoverBikePlayers;
    ObjectRef TutorialMode, TutorialModeCheckPoint, TutorialModeCarPickPoint, TutorialModeCar,
        TutorialModeParkingPoint;
    ObjectRef BlackIn, BlackOut;
    ObjectRef Arrow;
    ObjectRef PlayerControls;
    ObjectRef ThirdPersonHeroCombatAndShooter;
    ObjectRef tutorialMode, openWorldMode;
    ObjectRef carReady, bikeReady;
    fc::Handle<GameUI> MapUI;
    bool IsGameStarted = false;
    ObjectRef currentLevelObj;
    // Coin collectors on the level's vehicles (their class comes later; reached by message).
    ObjectRef car, bike, hover, car1, bike2, hover3;
    std::vector<fc::TemplateRef> missionPrefabs; // the 12 open-world challenge levels
    bool openWorldCarUsed = false;
    bool openWorldBikeUsed = false;
    // The challenge the next draw takes; -1 draws at random (tests fix the draw).
    int32_t fixedChallenge = -1;
    // Set by the mounting operations, cleared on the rider's exit.
    bool isHoverBoardActive = false;
    bool isHoverCarActive = false;

    static constexpr float kOpeningTime = 5;      // opening camera flight
    static constexpr float kLongOpeningTime = 16; // the eighth level's opening flight
    static constexpr int32_t kLongOpeningMission = 7;
    static constexpr float kReadyDelayOpenWorld = 3;
    static constexpr float kReadyDelayCareer = 7.2f;
    static constexpr float kRiderAnimationDelay = 0.2f;
    static constexpr float kArrowTargetDelay = 1;
    static constexpr float kDefaultCameraFar = 150;
    static constexpr int32_t kChallengeCount = 12;
    static constexpr float kCutSceneCameraTime = 7;
    static constexpr float kChallengeStartWait = 5;
    static constexpr float kChallengeFadeStep = 0.25f;

    // The registered instance of the loaded gameplay scene; null when none.
    static LevelManager* Instance() { return instance_.get(); }

    void CheckMode();
    void SetLevel();
    void SetHero();
    void SetCameraFar();
    void ShowPlayerControls();

    void DisableAnimatedCamera();
    // A tap, key or button during a career level's opening flight lands at once where the
    // flight ends: camera handed over, fades done, controls shown, the arrow set. Each step of
    // the flight's end runs once, whether the flight was skipped or ran out.
    void SkipOpening();
    void StartBikeReady();
    void StartCarReady();
    void SetHeroBikeAnimation();
    void SetHeroCarAnimation();
    void SetArrowTarget();
    void CameraAnimationDisableOpenWorld();
    void SetArrow();

    void ActivateHoverBoardAndPlayer();
    void ActivateHoverCarAndPlayer();
    void ActivateHoverBikeAndPlayer();
    void DeactivateHoverBoardAndPlayer();
    void DeactivateHoverCarAndPlayer();
    void DeactivateHoverBikeAndPlayer();
    void SetIceHeroPlayerOnExitFromHoverBoard();
    void SetIceHeroPlayerOnExitFromHoverCar();
    void SetIceHeroPlayerOnExitFromHoverBike();

    void SetOpenWorldChallenge();
    void StarOpenWorldLevel();
    void DestroyOnDecline();
    void CompleteOpenWorldLevel();
    void DisableCutSceneCamera();
    void CameraAnimationDisable();
    void DisableMainCamera();
    int32_t GetRandomValue();

    void SetTutorialModeCheckPoint();
    void SetTutorialModeCar();
    void SetTutorialModeParkingPoint();

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

private:
    void mount(const ObjectList& riders, const ObjectRef& vehicleCamera, const ObjectRef& vehicle,
               const char* kind);
    void dismount(const ObjectList& riders);
    void dismounted(const ObjectList& riders, const ObjectRef& vehicleCamera);
    void placeChallengeHero(int32_t levelId);
    void leaveChallenge();
    void pointArrowAt(const ObjectRef& target);
    void startReady(const ObjectRef& vehicle, bool& used, const char* riderAnimation);
    void handOverOpening();
    void endOpening();

    // Where a career level's opening stands: flying until the hand-over starts, then fading.
    enum class Opening { None, Flying, Fading, Over };
    Opening opening_ = Opening::None;
    uint64_t openingFade_ = 0; // the running hand-over sequence
    bool openingHandedOver_ = false;

    static fc::Handle<LevelManager> instance_;
};
