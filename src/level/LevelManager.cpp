/*
 * Sets the gameplay scene up for the play mode and carries it to the point where the player has
 * control. CheckMode activates the career level's object, then SetHero places the hero from the
 * index SetLevel stored, and SetCameraFar follows. A career opening flight ends by timer or by a
 * press, and both ways share handOverOpening and endOpening; the tutorial and the open world use
 * ShowPlayerControls instead. A level that starts on a bike or in a car schedules its ready
 * vehicle from SetHero. Delayed steps are invoked by their registered names, so those names tie
 * the methods together.
 */
#include "level/LevelManager.h"

#include "audio/SoundManager.h"
#include "level/GamePlayUI.h"
#include "level/GameUI.h"
#include "level/LevelArrow.h"
#include "level/LevelSetupHelpers.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "state/GameManager.h"
#include "state/LevelsData.h"

#include <algorithm>
#include <array>
#include <string>

fc::Handle<LevelManager> LevelManager::instance_;

// Added in world axes, without the hero's rotation: a hero at (10, 0, 5) gets the board at (10, 1,
// 7) whichever way he faces.
static constexpr fc::Vec3 kHoverBoardOffset{0, 1, 2};

// Levels that open on a hover vehicle: no opening camera hand-over is scheduled.
static bool opensOnHover(int32_t mission) {
    // Compared with GameManager's selectedMission, which CheckMode passes in, whereas
    // levelShowsArrow below receives a level Id.
    return mission == 3 || mission == 8;
}

// Takes a level Id: level 4 shows the arrow, level 3 does not. The search is linear, so the list
// need not stay sorted.
static bool levelShowsArrow(int32_t level) {
    static constexpr std::array kLevels{1,  2,  4,  6,  7,  8,  9,  11, 12,
                                        13, 14, 16, 17, 18, 21, 26, 28};
    return std::find(kLevels.begin(), kLevels.end(), level) != kLevels.end();
}

// A missing rider and a rider without an animator end in the same log line, and the level goes on
// without the animation.
static void setRiderAnimatorBool(fc::GameObject* rider, const char* name) {
    fc::Animator* anim = rider ? rider->getComponentInChildren<fc::Animator>(true) : nullptr;
    if (anim)
        anim->setBool(name, true);
    else
        fc::logError(std::string("LevelManager: no rider animator for \"") + name + "\"");
}

// invoke finds operations by these strings. DisableAnimatedCamera, StartBikeReady, StartCarReady,
// SetArrowTarget and the two rider animations are scheduled that way, so renaming one here means
// changing its caller too.
void LevelManager::describe(fc::ClassBuilder<LevelManager>& c) {
    c.field("Missions", &LevelManager::Missions);
    c.field("MissionStartPositions", &LevelManager::MissionStartPositions);
    c.field("TotalCarsHitted", &LevelManager::TotalCarsHitted);
    c.field("TotalEnemiesKilled", &LevelManager::TotalEnemiesKilled);
    c.field("TotalCoinsPicked", &LevelManager::TotalCoinsPicked);
    c.field("SelectedHero", &LevelManager::SelectedHero);
    c.field("SelectedMission", &LevelManager::SelectedMission);
    c.field("CashCollected", &LevelManager::CashCollected);
    c.field("ThrowIceButton", &LevelManager::ThrowIceButton);
    c.field("IceHeroPlayers", &LevelManager::IceHeroPlayers);
    c.field("ThirdPersonCamera", &LevelManager::ThirdPersonCamera);
    c.field("SelectedIceHeroPlayer", &LevelManager::SelectedIceHeroPlayer);
    c.field("HoverBoard", &LevelManager::HoverBoard);
    c.field("HoverBoardCamera", &LevelManager::HoverBoardCamera);
    c.field("HoverBoardPlayers", &LevelManager::HoverBoardPlayers);
    c.field("HoverCar", &LevelManager::HoverCar);
    c.field("HoverCarCamera", &LevelManager::HoverCarCamera);
    c.field("HoverCarPlayers", &LevelManager::HoverCarPlayers);
    c.field("HoverBike", &LevelManager::HoverBike);
    c.field("HoverBikeCamera", &LevelManager::HoverBikeCamera);
    c.field("HoverBikePlayers", &LevelManager::HoverBikePlayers);
    c.field("TutorialMode", &LevelManager::TutorialMode);
    c.field("TutorialModeCheckPoint", &LevelManager::TutorialModeCheckPoint);
    c.field("TutorialModeCarPickPoint", &LevelManager::TutorialModeCarPickPoint);
    c.field("TutorialModeCar", &LevelManager::TutorialModeCar);
    c.field("TutorialModeParkingPoint", &LevelManager::TutorialModeParkingPoint);
    c.field("BlackIn", &LevelManager::BlackIn);
    c.field("BlackOut", &LevelManager::BlackOut);
    c.field("Arrow", &LevelManager::Arrow);
    c.field("PlayerControls", &LevelManager::PlayerControls);
    c.field("ThirdPersonHeroCombatAndShooter", &LevelManager::ThirdPersonHeroCombatAndShooter);
    c.field("tutorialMode", &LevelManager::tutorialMode);
    c.field("openWorldMode", &LevelManager::openWorldMode);
    c.field("carReady", &LevelManager::carReady);
    c.field("bikeReady", &LevelManager::bikeReady);
    c.field("MapUI", &LevelManager::MapUI);
    c.field("IsGameStarted", &LevelManager::IsGameStarted);
    c.field("currentLevelObj", &LevelManager::currentLevelObj);
    c.field("car", &LevelManager::car);
    c.field("bike", &LevelManager::bike);
    c.field("hover", &LevelManager::hover);
    c.field("car1", &LevelManager::car1);
    c.field("bike2", &LevelManager::bike2);
    c.field("hover3", &LevelManager::hover3);
    c.field("missionPrefabs", &LevelManager::missionPrefabs);
    c.field("openWorldCarUsed", &LevelManager::openWorldCarUsed);
    c.field("openWorldBikeUsed", &LevelManager::openWorldBikeUsed);
    c.field("fixedChallenge", &LevelManager::fixedChallenge);
    c.field("isHoverBoardActive", &LevelManager::isHoverBoardActive);
    c.field("isHoverCarActive", &LevelManager::isHoverCarActive);

    c.op("CheckMode", &LevelManager::CheckMode);
    c.op("SetLevel", &LevelManager::SetLevel);
    c.op("SetHero", &LevelManager::SetHero);
    c.op("SetCameraFar", &LevelManager::SetCameraFar);
    c.op("ShowPlayerControls", &LevelManager::ShowPlayerControls);
    c.op("DisableAnimatedCamera", &LevelManager::DisableAnimatedCamera);
    c.op("SkipOpening", &LevelManager::SkipOpening);
    c.op("StartBikeReady", &LevelManager::StartBikeReady);
    c.op("StartCarReady", &LevelManager::StartCarReady);
    c.op("SetHeroBikeAnimation", &LevelManager::SetHeroBikeAnimation);
    c.op("SetHeroCarAnimation", &LevelManager::SetHeroCarAnimation);
    c.op("SetArrowTarget", &LevelManager::SetArrowTarget);
    c.op("CameraAnimationDisableOpenWorld", &LevelManager::CameraAnimationDisableOpenWorld);
    c.op("SetArrow", &LevelManager::SetArrow);
    c.op("ActivateHoverBoardAndPlayer", &LevelManager::ActivateHoverBoardAndPlayer);
    c.op("ActivateHoverCarAndPlayer", &LevelManager::ActivateHoverCarAndPlayer);
    c.op("ActivateHoverBikeAndPlayer", &LevelManager::ActivateHoverBikeAndPlayer);
    c.op("DeactivateHoverBoardAndPlayer", &LevelManager::DeactivateHoverBoardAndPlayer);
    c.op("DeactivateHoverCarAndPlayer", &LevelManager::DeactivateHoverCarAndPlayer);
    c.op("DeactivateHoverBikeAndPlayer", &LevelManager::DeactivateHoverBikeAndPlayer);
    c.op("SetIceHeroPlayerOnExitFromHoverBoard",
         &LevelManager::SetIceHeroPlayerOnExitFromHoverBoard);
    c.op("SetIceHeroPlayerOnExitFromHoverCar", &LevelManager::SetIceHeroPlayerOnExitFromHoverCar);
    c.op("SetIceHeroPlayerOnExitFromHoverBike", &LevelManager::SetIceHeroPlayerOnExitFromHoverBike);
    c.op("SetOpenWorldChallenge", &LevelManager::SetOpenWorldChallenge);
    c.op("StarOpenWorldLevel", &LevelManager::StarOpenWorldLevel);
    c.op("DestroyOnDecline", &LevelManager::DestroyOnDecline);
    c.op("CompleteOpenWorldLevel", &LevelManager::CompleteOpenWorldLevel);
    c.op("DisableCutSceneCamera", &LevelManager::DisableCutSceneCamera);
    c.op("CameraAnimationDisable", &LevelManager::CameraAnimationDisable);
    c.op("DisableMainCamera", &LevelManager::DisableMainCamera);
    c.op("SetTutorialModeCheckPoint", &LevelManager::SetTutorialModeCheckPoint);
    c.op("SetTutorialModeCar", &LevelManager::SetTutorialModeCar);
    c.op("SetTutorialModeParkingPoint", &LevelManager::SetTutorialModeParkingPoint);
}

// The menu music stops here; the gameplay loop starts later, when the mode's own start steps reach
// it.
void LevelManager::onCreate() {
    instance_ = handleAs<LevelManager>();
    if (SoundManager* sm = SoundManager::Instance()) sm->StopMainMenuLoop();
}

// CheckMode goes first, so the level object is active and the level's counts are set before the
// six collectors receive their checkpoints. The other modes stop before that step.
void LevelManager::onStart() {
    CheckMode();
    if (levelsetup::playMode(GameManager::Instance()) != levelsetup::PlayMode::Career) return;
    for (const ObjectRef* collector : {&car, &bike, &hover, &car1, &bike2, &hover3})
        levelsetup::setCheckPoints(collector->get());
}

// Each case prepares its own scene roots, and the hero and the cameras follow for every mode. In
// career mode SetLevel has to run before SetHero, which derives the start pose from
// SelectedMission.
void LevelManager::CheckMode() {
    GameManager* gm = GameManager::Instance();
    switch (levelsetup::playMode(gm)) {
    case levelsetup::PlayMode::Career: {
        levelsetup::setShown(tutorialMode, false);
        SetLevel();
        const int32_t mission = gm ? gm->selectedMission : 0;
        // Missions 3 and 8 neither enter Flying here nor get the timed hand-over. For the others
        // the timer runs for the length of the flight, and a press can end it sooner.
        if (!opensOnHover(mission)) {
            opening_ = Opening::Flying;
            invoke("DisableAnimatedCamera",
                   mission == kLongOpeningMission ? kLongOpeningTime : kOpeningTime);
        }
        break;
    }
    case levelsetup::PlayMode::Tutorial:
        ShowPlayerControls();
        levelsetup::setShown(tutorialMode, true);
        levelsetup::setShown(openWorldMode, true);
        break;
    case levelsetup::PlayMode::OpenWorld:
        levelsetup::setShown(tutorialMode, false);
        levelsetup::setShown(openWorldMode, true);
        // Hides the third child of the world root's first child. It is found by position, so
        // reordering those children in the scene changes what is hidden.
        if (fc::GameObject* world = openWorldMode.get())
            if (fc::GameObject* first = world->child(0))
                if (fc::GameObject* third = first->child(2)) third->setActive(false);
        ShowPlayerControls();
        if (SoundManager* sm = SoundManager::Instance()) sm->StartGamePlayLoop();
        break;
    }
    SetHero();
    SetCameraFar();
}

// Activates the level's object and adjusts its goals. Missions is indexed by Id - 1, so level 7 is
// entry 6 and the list has to follow the order of the Ids.
void LevelManager::SetLevel() {
    GameManager* gm = GameManager::Instance();
    LevelItem* level = gm ? gm->SelectedLevel.get() : nullptr;
    // "Next" after the last level arrives with no level: nothing to activate, and the hero
    // takes the first start pose.
    if (!level) {
        fc::logInfo("LevelManager: career mode with no selected level; no level object is "
                    "activated");
        return;
    }
    // Keeps the one-based Id. SetHero turns it into a pose index and SetArrow looks it up in the
    // arrow list.
    SelectedMission = level->Id;
    if (fc::GameObject* object = levelsetup::at(Missions, level->Id - 1))
        object->setActive(true);
    else
        fc::logError("LevelManager: no level object for level " + std::to_string(level->Id));
    // These counts are written into the selected LevelItem itself and replace what it held. Levels
    // not named here keep their own numbers.
    if (levelsetup::isCarsHitLevel(level->Id)) level->TotalCarsToHit = 1;
    if (level->Id == 7 || level->Id == 11 || level->Id == 12 || level->Id == 14)
        level->TotalCheckPoints = 3;
    if (level->Id == 8) level->TotalCheckPoints = 12;
}

// Chooses the hero, gives him his start pose, decides whether he is visible and starts the vehicle
// the level asks for. The vehicle comes last because the hover board is placed relative to the
// hero's final position.
void LevelManager::SetHero() {
    GameManager* gm = GameManager::Instance();
    // Hero Ids count from one, so Id 3 gives index 2, and without a selection the first hero
    // plays. The same index later picks the rider from HoverBikePlayers and HoverCarPlayers, so
    // those lists must keep the order of IceHeroPlayers.
    SelectedHero = gm && gm->SelectedHero ? gm->SelectedHero->Id - 1 : 0;
    fc::GameObject* hero = levelsetup::at(IceHeroPlayers, SelectedHero);
    if (!hero) {
        fc::logError("LevelManager: no hero character at index " + std::to_string(SelectedHero));
        // Cleared so that the arrow is not given a hero from an earlier call.
        SelectedIceHeroPlayer.reset();
        return;
    }
    SelectedIceHeroPlayer = hero->handle();
    const levelsetup::PlayMode mode = levelsetup::playMode(gm);
    // In the tutorial the hero stays where the scene has put him.
    if (mode != levelsetup::PlayMode::Tutorial) {
        // Level 7 uses pose 6. With no level selected and SelectedMission at 0, the first pose is
        // used instead of index -1.
        const int32_t pose = SelectedMission > 0 ? SelectedMission - 1 : 0;
        if (fc::GameObject* start = levelsetup::at(MissionStartPositions, pose))
            hero->transform().setPositionAndRotation(start->transform().position(),
                                                     start->transform().rotation());
        else
            fc::logError("LevelManager: no start pose " + std::to_string(pose));
    }
    const LevelsData* data = LevelsData::Instance();
    // The hover board is left out on purpose of this test: it is set down near a hero who remains
    // visible.
    const bool startsInVehicle = data && (data->UseHoverCar || data->UseHoverBike);
    // A hover-car or hover-bike level keeps the hero hidden until the rider has placed it.
    hero->setActive(mode != levelsetup::PlayMode::Career || !startsInVehicle);
    // Done before the return below, so the map follows the hero even in a scene without
    // LevelsData.
    if (GameUI* map = MapUI.get()) map->player = SelectedIceHeroPlayer;
    if (!data) return;
    // Applies to the bike and the car; a hover board appears at once.
    const float delay =
        mode == levelsetup::PlayMode::OpenWorld ? kReadyDelayOpenWorld : kReadyDelayCareer;
    // The order matters if several flags are set: the board wins over the bike, and the bike over
    // the car.
    if (data->UseHoverBoard) {
        if (fc::GameObject* board = HoverBoard.get()) {
            board->transform().setPosition(hero->transform().position() + kHoverBoardOffset);
            board->setActive(true);
        }
    } else if (data->UseHoverBike) {
        invoke("StartBikeReady", delay);
    } else if (data->UseHoverCar) {
        invoke("StartCarReady", delay);
    }
}

// Gives the three vehicle cameras the far clip from GameManager, or kDefaultCameraFar without one.
// Vehicles that are not assigned or carry no camera are passed over.
void LevelManager::SetCameraFar() {
    GameManager* gm = GameManager::Instance();
    const float farClip = gm ? gm->GetCameraFar() : kDefaultCameraFar;
    for (const ObjectRef* ref : {&HoverCarCamera, &HoverBoardCamera, &HoverBikeCamera})
        if (fc::GameObject* o = ref->get())
            if (auto* cam = o->getComponentInChildren<fc::Camera>(true)) cam->farClip = farClip;
}

// ---- ready vehicles --------------------------------------------------------------------

static void placeAtSpawnPoint(fc::GameObject& vehicle) {
    const LevelsData* data = LevelsData::Instance();
    const fc::GameObject* spawn = data ? data->carSpawnPoint.get() : nullptr;
    if (!spawn) {
        fc::logError("LevelManager: the level has no carSpawnPoint for '" + vehicle.name + "'");
        return;
    }
    // The local pose is copied, not the world pose, so the vehicle stands exactly on the spawn
    // point only where both parents have the same transform.
    vehicle.transform().setLocalPosition(spawn->transform().localPosition());
    vehicle.transform().setLocalRotation(spawn->transform().localRotation());
}

// The ready vehicle waits at the level's spawn point; its rider's animation starts shortly after.
void LevelManager::startReady(const ObjectRef& vehicle, bool& used, const char* riderAnimation) {
    if (fc::GameObject* v = vehicle.get()) {
        placeAtSpawnPoint(*v);
        v->setActive(true);
    }
    // This is the caller's openWorldBikeUsed or openWorldCarUsed. Career levels come through here
    // as well, so the flag is raised in both modes.
    used = true;
    levelsetup::setShown(ThirdPersonCamera, false);
    // Callers have to pass the name of an operation registered in describe, not an animator
    // parameter.
    invoke(riderAnimation, kRiderAnimationDelay);
}

void LevelManager::StartBikeReady() {
    startReady(bikeReady, openWorldBikeUsed, "SetHeroBikeAnimation");
}

void LevelManager::StartCarReady() {
    startReady(carReady, openWorldCarUsed, "SetHeroCarAnimation");
}

// The rider's own class places its body at the get-on / get-in position when it starts
// driving; here the rider's animation starts.
void LevelManager::SetHeroBikeAnimation() {
    // The rider is the one at the hero's index, which SetHero stored before it scheduled the ready
    // vehicle.
    setRiderAnimatorBool(levelsetup::at(HoverBikePlayers, SelectedHero), "Jump");
}

void LevelManager::SetHeroCarAnimation() {
    setRiderAnimatorBool(levelsetup::at(HoverCarPlayers, SelectedHero), "DriveCar");
}

// ---- controls --------------------------------------------------------------------------

void LevelManager::onFrame() {
    // Fading counts as well, so a press during the black screen still cuts the remaining wait
    // short.
    const bool flying = opening_ == Opening::Flying || opening_ == Opening::Fading;
    if (flying && engine().input().anyPressedThisFrame()) SkipOpening();
}

// The timed end of the flight: black at once, the hand-over to the player after 2 s, and the arrow
// with the end of the opening after 3 s.
void LevelManager::DisableAnimatedCamera() {
    // A skipped opening has already run its end; the scheduled hand-over then finds it over.
    if (opening_ == Opening::Fading || opening_ == Opening::Over) return;
    // Set before the sequence starts, so a second call returns at the check above instead of
    // starting another fade.
    opening_ = Opening::Fading;
    // The manager is passed as a parameter, not captured: a coroutine copies its parameters into
    // its frame, while captures would die with the temporary lambda at the first wait. The
    // returned id is kept so that SkipOpening can stop the fade.
    openingFade_ = startSequence([](LevelManager* self) -> fc::Sequence {
        levelsetup::setShown(self->BlackIn, true);
        co_await fc::WaitSeconds{2};
        self->handOverOpening();
        co_await fc::WaitSeconds{1};
        self->endOpening();
    }(this));
}

// Ends the opening at once from the flight or from the fade, running whichever of the two closing
// steps are still due, in the same order as the timed fade.
void LevelManager::SkipOpening() {
    if (opening_ != Opening::Flying && opening_ != Opening::Fading) return;
    // A fade left running would wake after its wait and call endOpening, and with it SetArrow, a
    // second time. The id is 0 while no fade runs.
    if (openingFade_) stopSequence(openingFade_);
    fc::logInfo("LevelManager: opening flight skipped");
    // No fade covers a skip, so the view cuts to the hero instead of blending from the flight.
    if (GamePlayUI* ui = GamePlayUI::Instance())
        if (fc::CameraBrain* brain = ui->camBrain.get(); brain && !openingHandedOver_)
            brain->setNextBlend(0);
    // In the fade's last second the hand-over has already happened and this returns at once;
    // endOpening is then the step still missing.
    handOverOpening();
    endOpening();
}

// Gives the player the game. openingHandedOver_ lets it run once, whether the timer or a press
// gets here first. The opening's own cameras go off before the third-person camera comes on.
void LevelManager::handOverOpening() {
    if (openingHandedOver_) return;
    openingHandedOver_ = true;
    CameraAnimationDisable();
    if (SoundManager* sm = SoundManager::Instance()) sm->StartGamePlayLoop();
    levelsetup::setShown(ThirdPersonCamera, true);
    IsGameStarted = true;
    levelsetup::setShown(PlayerControls, true);
    // BlackOut takes over from BlackIn in the same step. endOpening hides it a second later, or
    // straight away after a skip.
    levelsetup::setShown(BlackIn, false);
    levelsetup::setShown(BlackOut, true);
}

// Opening::Over is what makes later presses and a late timer do nothing. The arrow waits until
// here, so it does not appear during the fade.
void LevelManager::endOpening() {
    opening_ = Opening::Over;
    openingFade_ = 0;
    SetArrow();
    levelsetup::setShown(BlackOut, false);
}

// The start for modes without an opening flight: the same reveal in 0.2 + 0.2 = 0.4 s. It leaves
// opening_ alone, so onFrame finds nothing to skip, and it does not bring up the arrow.
void LevelManager::ShowPlayerControls() {
    startSequence([](LevelManager* self) -> fc::Sequence {
        levelsetup::setShown(self->BlackIn, true);
        co_await fc::WaitSeconds{0.2f};
        if (SoundManager* sm = SoundManager::Instance()) sm->StartGamePlayLoop();
        levelsetup::setShown(self->ThirdPersonCamera, true);
        self->IsGameStarted = true;
        levelsetup::setShown(self->PlayerControls, true);
        levelsetup::setShown(self->BlackIn, false);
        levelsetup::setShown(self->BlackOut, true);
        co_await fc::WaitSeconds{0.2f};
        levelsetup::setShown(self->BlackOut, false);
    }(this));
}

// The arrow's object is switched on first, and its target follows after kArrowTargetDelay through
// the registered operation.
void LevelManager::SetArrow() {
    if (!levelShowsArrow(SelectedMission)) return;
    levelsetup::setShown(Arrow, true);
    invoke("SetArrowTarget", kArrowTargetDelay);
}

// Asks for the LevelArrow interface, so the arrow's concrete class need not be known here. The
// arrow is aimed first and then attached to the hero SetHero chose.
void LevelManager::SetArrowTarget() {
    fc::GameObject* arrowObject = Arrow.get();
    LevelArrow* arrow = arrowObject ? arrowObject->getComponent<LevelArrow>() : nullptr;
    if (!arrow) {
        fc::logError("LevelManager: `Arrow` has no ArrowFollowTarget");
        return;
    }
    arrow->UpdateArrowTarget();
    arrow->FollowObject(SelectedIceHeroPlayer);
}

// Gives the open world an operation name of its own for the same step.
void LevelManager::CameraAnimationDisableOpenWorld() {
    CameraAnimationDisable();
}

// The opening's camera and its path are held by LevelsData, so a scene without one has nothing to
// switch off.
void LevelManager::CameraAnimationDisable() {
    if (LevelsData* data = LevelsData::Instance()) {
        levelsetup::setShown(data->StartCamera, false);
        levelsetup::setShown(data->CameraPath, false);
    }
}
