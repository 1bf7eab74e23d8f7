/*
 * Brings the gameplay screen up, keeps its map and traffic objects in place each frame, and owns
 * camera switching, shake, button visibility and the black fade. onCreate claims the shared
 * instance and ranks the rigs, onEnable hooks the mission-end events, and onStart clears leftovers
 * before startMode picks the object to run. Camera choice works purely through priorities: the
 * rigs drop to resting values and the chosen one is raised above them. currentCamera, cameraShake
 * and currentMission are the state passed between these steps. Timed follow-ups go through
 * invoke() with a method name, so they depend on the names registered in describe().
 */
#include "level/GamePlayUI.h"

#include "audio/SoundManager.h"
#include "level/EventManager.h"
#include "level/HUDManager.h"
#include "level/LevelSetupHelpers.h"
#include "level/VehicleSwitch.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"
#include "services/RemoteControl.h"
#include "state/GameManager.h"
#include "state/StoreKeys.h"

#include <string>

// One handle is shared by the whole program. It is set in onCreate and read through Instance(), so
// callers must expect null outside a gameplay scene.
fc::Handle<GamePlayUI> GamePlayUI::instance_;

// Missions that fight in melee keep the enemy detector.
static bool keepsEnemyDetector(int32_t mission) {
    // Mission numbers count from 0, so these are levels 1, 6 and 11 as the level-start log reports
    // them.
    return mission == 0 || mission == 5 || mission == 10;
}

// Binds text names to members. The names given to invoke() in this class, such as "StartSpawner"
// or "DeactivateBlackIn", also appear in the op list, so renaming a method means changing both
// strings. The private flags are left out because they hold run-time state of one scene only.
void GamePlayUI::describe(fc::ClassBuilder<GamePlayUI>& c) {
    c.field("thirdPersonCamDefaultVal", &GamePlayUI::thirdPersonCamDefaultVal);
    c.field("FightCameraDefaultVal", &GamePlayUI::FightCameraDefaultVal);
    c.field("cinematicCamDefaultVal", &GamePlayUI::cinematicCamDefaultVal);
    c.field("currentCamDefaultVal", &GamePlayUI::currentCamDefaultVal);
    c.field("thirdPersonCamera", &GamePlayUI::thirdPersonCamera);
    c.field("cinematicCamera", &GamePlayUI::cinematicCamera);
    c.field("planeCamera", &GamePlayUI::planeCamera);
    c.field("levelFailCamera", &GamePlayUI::levelFailCamera);
    c.field("FightCamera", &GamePlayUI::FightCamera);
    c.field("currentCamera", &GamePlayUI::currentCamera);
    c.field("camBrain", &GamePlayUI::camBrain);
    c.field("cameraShake", &GamePlayUI::cameraShake);
    c.field("mainCamera", &GamePlayUI::mainCamera);
    c.field("heroCam", &GamePlayUI::heroCam);
    c.field("carCam", &GamePlayUI::carCam);
    c.field("armouredVehicleCam", &GamePlayUI::armouredVehicleCam);
    c.field("mainCameraObj", &GamePlayUI::mainCameraObj);
    c.field("heros", &GamePlayUI::heros);
    c.field("heroScript", &GamePlayUI::heroScript);
    c.field("VehicalSwitcher", &GamePlayUI::VehicalSwitcher);
    c.field("openWorldMissionManager", &GamePlayUI::openWorldMissionManager);
    c.field("missions", &GamePlayUI::missions);
    c.field("tutorial", &GamePlayUI::tutorial);
    c.field("currentMission", &GamePlayUI::currentMission);
    c.field("trafficSpawner", &GamePlayUI::trafficSpawner);
    c.field("hudManager", &GamePlayUI::hudManager);
    c.field("enemyManager", &GamePlayUI::enemyManager);
    c.field("lineNavigator", &GamePlayUI::lineNavigator);
    c.field("airPlane", &GamePlayUI::airPlane);
    c.field("airPlaneStart", &GamePlayUI::airPlaneStart);
    c.field("planeStartPoints", &GamePlayUI::planeStartPoints);
    c.field("enemyDetector", &GamePlayUI::enemyDetector);
    c.field("policeSystem", &GamePlayUI::policeSystem);
    c.field("PickupRandomChance", &GamePlayUI::PickupRandomChance);
    c.field("carRaceHandTutorial", &GamePlayUI::carRaceHandTutorial);
    c.field("GetInCarButton", &GamePlayUI::GetInCarButton);
    c.field("PlaneJumpBtn", &GamePlayUI::PlaneJumpBtn);
    c.field("RopeButton", &GamePlayUI::RopeButton);
    c.field("AttackButton", &GamePlayUI::AttackButton);
    c.field("FireButton", &GamePlayUI::FireButton);
    c.field("EyeFireButton", &GamePlayUI::EyeFireButton);
    c.field("SprintButton", &GamePlayUI::SprintButton);
    c.field("SprintButton2", &GamePlayUI::SprintButton2);
    c.field("realJumpButton", &GamePlayUI::realJumpButton);
    c.field("PauseButton", &GamePlayUI::PauseButton);
    c.field("heroJoyStick", &GamePlayUI::heroJoyStick);
    c.field("counterBtn", &GamePlayUI::counterBtn);
    c.field("bombBtn", &GamePlayUI::bombBtn);
    c.field("crossHair", &GamePlayUI::crossHair);
    c.field("crossHairPoint", &GamePlayUI::crossHairPoint);
    c.field("bikeControls", &GamePlayUI::bikeControls);
    c.field("CarControls", &GamePlayUI::CarControls);
    c.field("PlayerControls", &GamePlayUI::PlayerControls);
    c.field("MainPanel", &GamePlayUI::MainPanel);
    c.field("MiniMapCamera", &GamePlayUI::MiniMapCamera);
    c.field("LevelCompletePanel", &GamePlayUI::LevelCompletePanel);
    c.field("LevelFailPanel", &GamePlayUI::LevelFailPanel);
    c.field("revivePanal", &GamePlayUI::revivePanal);
    c.field("LevelPausePanel", &GamePlayUI::LevelPausePanel);
    c.field("LoadingPanel", &GamePlayUI::LoadingPanel);
    c.field("privacyPolicy", &GamePlayUI::privacyPolicy);
    c.field("blackIn", &GamePlayUI::blackIn);
    c.field("blackOut", &GamePlayUI::blackOut);
    c.field("cutScenePanal", &GamePlayUI::cutScenePanal);
    c.field("openWorldCompleteNotification", &GamePlayUI::openWorldCompleteNotification);
    c.field("openWorldStartNotification", &GamePlayUI::openWorldStartNotification);
    c.field("openWorldEarningText", &GamePlayUI::openWorldEarningText);
    c.field("openWorldStartTitle", &GamePlayUI::openWorldStartTitle);
    c.field("openWorldStartHint", &GamePlayUI::openWorldStartHint);
    c.field("cutSceneDescription", &GamePlayUI::cutSceneDescription);
    c.field("bombSlider", &GamePlayUI::bombSlider);
    c.field("energyFill", &GamePlayUI::energyFill);
    c.field("currentPickedUpCoins", &GamePlayUI::currentPickedUpCoins);

    c.op("ResetCameraShake", &GamePlayUI::ResetCameraShake);
    c.op("HideAllControls", &GamePlayUI::HideAllControls);
    c.op("ShowAllControls", &GamePlayUI::ShowAllControls);
    c.op("ShowFadeEffect", &GamePlayUI::ShowFadeEffect);
    c.op("DeactivateBlackIn", &GamePlayUI::DeactivateBlackIn);
    c.op("DeactivateBlackOut", &GamePlayUI::DeactivateBlackOut);
    c.op("OnLevelComplete", &GamePlayUI::OnLevelComplete);
    c.op("OnLevelFailed", &GamePlayUI::OnLevelFailed);
    c.op("SaveGameStatus", &GamePlayUI::SaveGameStatus);
    c.op("OnNextLevelClick", &GamePlayUI::OnNextLevelClick);
    c.op("OnRestartClick", &GamePlayUI::OnRestartClick);
    c.op("OnHomeClick", &GamePlayUI::OnHomeClick);
    c.op("OnPauseClick", &GamePlayUI::OnPauseClick);
    c.op("OnResumeClick", &GamePlayUI::OnResumeClick);
    c.op("OnClickPrivacyPolicy", &GamePlayUI::OnClickPrivacyPolicy);
    c.op("OnPrivacyLinkClicked", &GamePlayUI::OnPrivacyLinkClicked);
    c.op("OnMoreFunButtonClicked", &GamePlayUI::OnMoreFunButtonClicked);
    c.op("LoadGamePlay", &GamePlayUI::LoadGamePlay);
    c.op("LoadMainMenu", &GamePlayUI::LoadMainMenu);
    c.op("loadGame", &GamePlayUI::loadGame);
    c.op("loadMenu", &GamePlayUI::loadMenu);
    c.op("PickUpCash", &GamePlayUI::PickUpCash);
    c.op("ShowOpenWorldCompleteNotification", &GamePlayUI::ShowOpenWorldCompleteNotification);
    c.op("ShowTaxiMissionCompleteNotification", &GamePlayUI::ShowTaxiMissionCompleteNotification);
    c.op("ShowTaxiMissionStartNotification", &GamePlayUI::ShowTaxiMissionStartNotification);
    c.op("ShowTaxiMissionFailedMission", &GamePlayUI::ShowTaxiMissionFailedMission);
    c.op("HideTaxiMissionNotification", &GamePlayUI::HideTaxiMissionNotification);
    c.op("HideTaxiMissionStartNotification", &GamePlayUI::HideTaxiMissionStartNotification);
    c.op("StartNextTaxiMission", &GamePlayUI::StartNextTaxiMission);
    c.op("StartTaxiMission", &GamePlayUI::StartTaxiMission);
    c.op("OnClickBombDiffue", &GamePlayUI::OnClickBombDiffue);
    c.op("DisableBombSlider", &GamePlayUI::DisableBombSlider);
    c.op("ReviveHero", &GamePlayUI::ReviveHero);
    c.op("JumpOfThePlane", &GamePlayUI::JumpOfThePlane);
    c.op("StartSpawner", &GamePlayUI::StartSpawner);
    c.op("StopAllSounds", &GamePlayUI::StopAllSounds);
    c.op("StartAllSounds", &GamePlayUI::StartAllSounds);
}

// ---- lifecycle -------------------------------------------------------------------------

void GamePlayUI::onCreate() {
    // The handle reads empty once the previous scene's screen is gone, so a reloaded scene
    // registers its own.
    if (instance_ && instance_.get() != this) {
        // The first screen keeps the registration. Returning here also keeps the duplicate from
        // touching the rig priorities that the first one has already set.
        fc::logError("GamePlayUI: a second gameplay screen in the scene; removing it");
        engine().destroy(this);
        return;
    }
    instance_ = handleAs<GamePlayUI>();
    // Resting values go in first and the third-person rig is raised afterwards. In the opposite
    // order the reset would pull it back from 8 to 5, below the fight rig at 6 and the cinematic
    // rig at 7.
    resetRestingPriorities();
    currentCamera = thirdPersonCamera;
    if (fc::VirtualCamera* cam = thirdPersonCamera.get()) cam->setPriority(currentCamDefaultVal);
    cameraShake = currentCamera;
}

void GamePlayUI::onEnable() {
    // Mission scripts report their end through events, so they need no reference to this screen.
    // The subscription lasts only while the component is enabled.
    EventManager::Subscribe(GameEvent::MissionIsComplete,
                            EventManager::Listener(this, &GamePlayUI::OnLevelComplete));
    EventManager::Subscribe(GameEvent::MissionIsFailed,
                            EventManager::Listener(this, &GamePlayUI::OnLevelFailed));
}

void GamePlayUI::onDisable() {
    // The listeners are built anew from the same object and method as in onEnable. Keep the two
    // lists in step, or an event would still hold a listener to a disabled screen.
    EventManager::Unsubscribe(GameEvent::MissionIsComplete,
                              EventManager::Listener(this, &GamePlayUI::OnLevelComplete));
    EventManager::Unsubscribe(GameEvent::MissionIsFailed,
                              EventManager::Listener(this, &GamePlayUI::OnLevelFailed));
}

void GamePlayUI::onStart() {
    // Time is reset before anything is scheduled, since the delayed calls further down rely on it.
    levelsetup::resetTime(engine());
    if (RemoteControl* rc = levelsetup::remote()) {
        rc->HideSquareBanner();
        rc->HideBanner();
    }
    if (GameManager* gm = GameManager::Instance()) {
        // Reward requests of an earlier scene that showed no ad must not pay here.
        gm->isReviving = false;
        gm->doubleReward = false;
        gm->skipLevel = false;
    }
    if (fc::GameObject* hero = levelsetup::at(heros, 0)) {
        // getComponent yields a LevelHero, while handleAs belongs to the component side, hence the
        // cast across. A cast from null gives null, so a hero without the controller ends in the
        // same error branch.
        if (auto* face = dynamic_cast<fc::Component*>(hero->getComponent<LevelHero>()))
            heroScript = face->handleAs<LevelHero>();
        else
            fc::logError("GamePlayUI: heros[0] '" + hero->name + "' has no ThirdPersonController");
    } else {
        fc::logError("GamePlayUI: heros[0] is not set; the hero controller stays empty");
    }
    // Runs after the hero lookup, so heroScript is already filled when a mission object is
    // switched on. If no mission can start, startMode just returns and the banner, music and
    // spawner steps below still happen.
    startMode();
    levelsetup::setShown(bikeControls, false);
    if (RemoteControl* rc = levelsetup::remote()) rc->ShowBanner();
    if (SoundManager* sm = levelsetup::sound()) {
        sm->StopMainMenuLoop();
        sm->StartGamePlayLoop();
    }
    // Written in every mode, so reaching gameplay once is enough to clear the first-open mark.
    storekeys::set(engine().store(), storekeys::FirstOpen, 0);
    // Traffic stays off for the first 2 seconds. StartSpawner then only switches the spawner
    // object on, and onFrame has been moving that object in the meantime.
    invoke("StartSpawner", kSpawnerDelay);
}

// Chooses what this scene runs. Tutorial and story fill currentMission, which later helpers use to
// reach the running mission; open world leaves it alone and switches on its manager instead.
void GamePlayUI::startMode() {
    GameManager* gm = GameManager::Instance();
    RemoteControl* rc = levelsetup::remote();
    switch (levelsetup::playMode(gm)) {
    case levelsetup::PlayMode::OpenWorld:
        fc::logInfo("Free Mode");
        // An ad is requested only with both a remote service and a connection, and the mode starts
        // either way.
        if (rc && engine().app().internetReachable()) rc->StartRandomAd();
        levelsetup::setShown(PlaneJumpBtn, false);
        levelsetup::setShown(openWorldMissionManager, true);
        break;
    case levelsetup::PlayMode::Tutorial:
        fc::logInfo("Tutorial Mode");
        if (rc) rc->LogLevelStart("TraingStarted", 0);
        // The handle is stored before the object is shown, so code that runs on activation and
        // asks for currentMission finds the new one.
        currentMission = tutorial;
        levelsetup::setShown(currentMission, true);
        break;
    case levelsetup::PlayMode::Career: {
        fc::logInfo("Carrier Mode");
        if (!gm) {
            fc::logError("GamePlayUI: no GameManager, so no story mission starts");
            return;
        }
        // Levels from 21 on have no mission script of their own.
        if (gm->selectedMission >= kFirstRemappedMission)
            gm->selectedMission = engine().random().range(1, 15);
        // The lookup uses the number after the remap above. Index 19 (level 20) still gets its own
        // script, while index 20 (level 21) has been replaced by a random one. The draw is written
        // back to selectedMission, so later readers see the drawn number and not the level the
        // player chose.
        fc::GameObject* mission = missions ? missions->GetMission(gm->selectedMission) : nullptr;
        if (!missions) fc::logError("GamePlayUI: no MissionManager in `missions`");
        // With no mission found the handle is cleared, so currentMission can't keep pointing at an
        // object assigned in the scene.
        currentMission = mission ? mission->handle() : fc::Handle<fc::GameObject>();
        // The log counts levels from 1, so index 4 is reported as 5. For a remapped level this is
        // the drawn mission plus one.
        if (rc) rc->LogLevelStart("Level_Start", gm->selectedMission + 1);
        levelsetup::setShown(currentMission, true);
        // The detector is only ever switched off here. Missions 0, 5 and 10 leave it in whatever
        // state the scene gave it.
        if (!keepsEnemyDetector(gm->selectedMission)) levelsetup::setShown(enemyDetector, false);
        break;
    }
    }
}

// The scene's vehicle switcher as the screen reads it; null without one.
static VehicleSwitch* switcherOf(const GamePlayUI::ObjectRef& ref) {
    // Looks through the object's own components, not its children, and takes the first that
    // implements VehicleSwitch. The result is a plain pointer, so onFrame asks again each frame
    // and does not store it.
    if (fc::GameObject* o = ref.get())
        for (const auto& c : o->components())
            if (auto* s = dynamic_cast<VehicleSwitch*>(c.get())) return s;
    return nullptr;
}

// Moves the mini-map camera and the traffic spawner to follow the player. The switcher decides
// what to follow, and each target has its own fallback, so a scene without vehicles works too.
void GamePlayUI::onFrame() {
    VehicleSwitch* sw = switcherOf(VehicalSwitcher);
    // The flag limits this notice to one line per screen; without it the log would grow every
    // frame.
    if (!sw && !switcherNoticeLogged_) {
        switcherNoticeLogged_ = true;
        fc::logInfo("GamePlayUI: no vehicle switcher in the scene; the mini-map follows heros[0] "
                    "and the traffic spawner follows mainCameraObj");
    }
    fc::GameObject* followed = sw ? sw->SwitchCharacter() : nullptr;
    // Covers both a missing switcher and one that currently returns no character.
    if (!followed) followed = levelsetup::at(heros, 0);
    if (fc::GameObject* map = MiniMapCamera.get())
        if (followed) {
            const fc::Vec3 p = followed->transform().position();
            // Only the position is set, so the map camera keeps its rotation. A character at (5,
            // 3, 8) puts it at (5, 23, 8).
            map->transform().setPosition({p.x, p.y + kMiniMapHeight, p.z});
        }
    fc::GameObject* view = sw ? sw->DrivingView() : nullptr;
    if (!view) view = mainCameraObj.get();
    if (fc::GameObject* spawner = trafficSpawner.get())
        if (view) {
            const fc::Vec3 p = view->transform().position();
            // Height is pinned to 0, so a high camera does not lift the spawner: a view at (12,
            // 30, -4) gives (12, 0, -4).
            spawner->transform().setPosition({p.x, 0, p.z});
        }
}

// ---- cameras ---------------------------------------------------------------------------

void GamePlayUI::resetRestingPriorities() {
    if (fc::VirtualCamera* c = thirdPersonCamera.get()) c->setPriority(thirdPersonCamDefaultVal);
    if (fc::FreeLookCamera* c = FightCamera.get()) c->setPriority(FightCameraDefaultVal);
    if (fc::VirtualCamera* c = cinematicCamera.get()) c->setPriority(cinematicCamDefaultVal);
}

// Rig updates and blends get the same timing, so a blend does not run on a different clock from
// the rigs it mixes.
void GamePlayUI::setCameraUpdate(fc::CameraUpdate method) {
    if (fc::CameraBrain* brain = camBrain.get()) {
        brain->updateMethod = method;
        brain->blendUpdateMethod = method;
    }
}

void GamePlayUI::ChangeCamera(fc::FreeLookCamera* cam) {
    if (!cam) {
        fc::logError("GamePlayUI: ChangeCamera without a free-look rig");
        return;
    }
    // The null check comes before this, so a failed call leaves the present camera and its
    // priorities as they were.
    resetRestingPriorities();
    // Free-look rigs update late in the frame, while the other overload uses the physics step.
    // Each switch sets the timing again, so it never depends on the previous rig.
    setCameraUpdate(fc::CameraUpdate::LateFrame);
    // setPriority also makes it the latest among equals, so it wins a tie at 8.
    cam->setPriority(currentCamDefaultVal);
    cameraShake = currentCamera;
}

void GamePlayUI::ChangeCamera(fc::VirtualCamera* cam) {
    if (!cam) {
        fc::logError("GamePlayUI: ChangeCamera without a camera rig");
        return;
    }
    // Overloads are picked by the pointer's declared type, so a free-look rig passed as a plain
    // camera lands here. Without this hand-over it would get physics timing and become
    // currentCamera.
    if (auto* freeLook = dynamic_cast<fc::FreeLookCamera*>(cam)) {
        ChangeCamera(freeLook);
        return;
    }
    resetRestingPriorities();
    setCameraUpdate(fc::CameraUpdate::PhysicsStep);
    currentCamera = cam->handleAs<fc::VirtualCamera>();
    cam->setPriority(currentCamDefaultVal);
    // Shake follows the new rig, so a ShakeCameraNow after the switch acts on the camera in view.
    cameraShake = currentCamera;
}

void GamePlayUI::ChangeCamera(fc::VirtualCamera* cam, float time) {
    // The blend time is set before the switch, because the priority change in ChangeCamera is what
    // starts the blend.
    if (fc::CameraBrain* brain = camBrain.get()) brain->setNextBlend(time);
    ChangeCamera(cam);
}

// Uses one value for both strength and speed of the noise, then schedules the stop after `time`
// seconds.
void GamePlayUI::ShakeCameraNow(float value, float time) {
    if (fc::VirtualCamera* cam = cameraShake.get()) {
        cam->noise.amplitudeGain = value;
        cam->noise.frequencyGain = value;
    }
    invoke("ResetCameraShake", time);
}

void GamePlayUI::ShakeCameraWithDelay(float value, float timetoShake, float time) {
    // The lambda captures nothing and takes its values as parameters. Parameters are copied into
    // the coroutine, whereas captures would vanish with the temporary lambda before the wait ends.
    // Mind the argument order: (2, 0.5, 1) waits 0.5 seconds, then shakes at 2 for 1 second.
    startSequence([](GamePlayUI* self, float v, float wait, float t) -> fc::Sequence {
        co_await fc::WaitSeconds{wait};
        self->ShakeCameraNow(v, t);
    }(this, value, timetoShake, time));
}

void GamePlayUI::ResetCameraShake() {
    // Zero amplitude is enough to still the camera. The frequency keeps its last value until the
    // next shake sets both.
    if (fc::VirtualCamera* cam = cameraShake.get()) cam->noise.amplitudeGain = 0;
}

// ---- controls and fades ----------------------------------------------------------------

void GamePlayUI::HideAllControls() {
    for (const ObjectRef* o :
         {&FireButton, &EyeFireButton, &SprintButton, &SprintButton2, &realJumpButton,
          &PlaneJumpBtn, &GetInCarButton, &heroJoyStick, &RopeButton, &counterBtn})
        levelsetup::setShown(*o, false);
}

bool GamePlayUI::playerControlsShown() const {
    const fc::GameObject* controls = PlayerControls.get();
    // Asks for the state in the hierarchy, so hiding a parent panel switches the hero's input off
    // as well.
    return !controls || controls->activeInHierarchy();
}

// Leaves out SprintButton2, PlaneJumpBtn, GetInCarButton and counterBtn. Code that needs one of
// those after HideAllControls has to show it itself.
void GamePlayUI::ShowAllControls() {
    for (const ObjectRef* o :
         {&FireButton, &EyeFireButton, &SprintButton, &realJumpButton, &heroJoyStick, &RopeButton})
        levelsetup::setShown(*o, true);
}

// Starts a chain of three steps: blackIn shows at 0 seconds, blackOut replaces it at 1.75, and
// both are gone at 3.5.
void GamePlayUI::ShowFadeEffect() {
    levelsetup::setShown(blackIn, true);
    invoke("DeactivateBlackIn", kFadeStep);
}

void GamePlayUI::DeactivateBlackIn() {
    // Both changes happen in one call, so no frame is drawn between the two overlays.
    levelsetup::setShown(blackIn, false);
    levelsetup::setShown(blackOut, true);
    invoke("DeactivateBlackOut", kFadeStep);
}

void GamePlayUI::DeactivateBlackOut() {
    levelsetup::setShown(blackOut, false);
}
