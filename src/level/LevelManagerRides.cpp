// LevelManager: swapping the hero for a hover rider and back, the open-world challenge
// levels, and the tutorial's guide points.
#include "level/GameUI.h"
#include "level/HoverRider.h"
#include "level/LevelArrow.h"
#include "level/LevelHeroPowers.h"
#include "level/LevelManager.h"
#include "level/LevelSetupHelpers.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "state/GameManager.h"
#include "state/LevelsData.h"

#include <string>

// Gives null both when the handle no longer resolves and when the object has no LevelArrow, so
// callers need only one test.
static LevelArrow* arrowOn(const fc::Handle<fc::GameObject>& arrow) {
    fc::GameObject* o = arrow.get();
    return o ? o->getComponent<LevelArrow>() : nullptr;
}

// The rider's heading without pitch or roll: a hero dismounting on a slope stands upright.
static fc::Quat uprightHeading(const fc::Quat& rotation) {
    // Only the angle about the vertical axis survives: Euler angles of (20, 90, 5) become (0, 90,
    // 0).
    return fc::fromEuler({0, fc::toEuler(rotation).y, 0});
}

// ---- hover vehicles --------------------------------------------------------------------

void LevelManager::mount(const ObjectList& riders, const ObjectRef& vehicleCamera,
                         const ObjectRef& vehicle, const char* kind) {
    fc::GameObject* hero = SelectedIceHeroPlayer.get();
    fc::GameObject* rider = levelsetup::at(riders, SelectedHero);
    // Both checks run before anything is switched, so a failed mount leaves the hero, the cameras
    // and the map as they were.
    if (!hero || !rider) {
        fc::logError(std::string("LevelManager: the ") + kind + " needs the hero and its rider");
        return;
    }
    HoverRider* seat = hoverRiderOf(rider);
    if (!seat) {
        fc::logError("LevelManager: " + rider->name + " has no hover rider; the " + kind +
                     " stays empty");
        return;
    }
    // The rider takes over the hero's full pose before it is shown, so it appears exactly where
    // the hero stood. Dismounting differs: there only the heading is copied back.
    rider->transform().setPositionAndRotation(hero->transform().position(),
                                              hero->transform().rotation());
    hero->setActive(false);
    levelsetup::setShown(ThirdPersonCamera, false);
    levelsetup::setShown(vehicleCamera, true);
    rider->setActive(true);
    // The rider is switched on before this call, so mounting starts on an active object.
    seat->Mount();
    // While riding, the map and the arrow track the vehicle rather than the rider. A hidden arrow
    // keeps the object it followed before.
    if (GameUI* map = MapUI.get()) map->player = vehicle;
    if (LevelArrow* arrow = arrowOn(Arrow); arrow && Arrow->activeSelf())
        arrow->FollowObject(vehicle);
}

// Second half of getting off, run once the rider reports its exit. It finds the rider through the
// same SelectedHero index that mount used, so that index must not change during a ride.
void LevelManager::dismounted(const ObjectList& riders, const ObjectRef& vehicleCamera) {
    fc::GameObject* hero = SelectedIceHeroPlayer.get();
    fc::GameObject* rider = levelsetup::at(riders, SelectedHero);
    if (!hero || !rider) {
        fc::logError("LevelManager: a rider's exit finished without the hero or the rider");
        return;
    }
    // The hero gets off where the rider ended up, so this pose is read from the rider and not from
    // the vehicle.
    hero->transform().setPositionAndRotation(rider->transform().position(),
                                             uprightHeading(rider->transform().rotation()));
    // The hero's view takes over where the vehicle's was, and eases back behind the hero.
    if (fc::GameObject* from = vehicleCamera.get())
        if (fc::GameObject* to = ThirdPersonCamera.get())
            to->transform().setPositionAndRotation(from->transform().position(),
                                                   from->transform().rotation());
    levelsetup::setShown(vehicleCamera, false);
    // The rider goes off before the hero comes on, the mirror of mount, so the two are never
    // active together.
    rider->setActive(false);
    hero->setActive(true);
    levelsetup::setShown(ThirdPersonCamera, true);
    if (GameUI* map = MapUI.get()) map->player = SelectedIceHeroPlayer;
    if (LevelArrow* arrow = arrowOn(Arrow); arrow && Arrow->activeSelf())
        arrow->FollowObject(SelectedIceHeroPlayer);
}

void LevelManager::ActivateHoverBoardAndPlayer() {
    isHoverBoardActive = true;
    mount(HoverBoardPlayers, HoverBoardCamera, HoverBoard, "hover board");
}

void LevelManager::ActivateHoverCarAndPlayer() {
    isHoverCarActive = true;
    mount(HoverCarPlayers, HoverCarCamera, HoverCar, "hover car");
}

void LevelManager::ActivateHoverBikeAndPlayer() {
    // No flag records a bike ride; isHoverBoardActive and isHoverCarActive stay as they were.
    mount(HoverBikePlayers, HoverBikeCamera, HoverBike, "hover bike");
}

// Dismounting only asks the rider to get off; the rider calls back when it has.
void LevelManager::dismount(const ObjectList& riders) {
    if (HoverRider* seat = hoverRiderOf(levelsetup::at(riders, SelectedHero))) seat->Dismount();
}

void LevelManager::DeactivateHoverBoardAndPlayer() {
    // The flag stays set and the hero stays hidden until SetIceHeroPlayerOnExitFromHoverBoard
    // runs.
    dismount(HoverBoardPlayers);
}

void LevelManager::DeactivateHoverCarAndPlayer() {
    dismount(HoverCarPlayers);
}

void LevelManager::DeactivateHoverBikeAndPlayer() {
    dismount(HoverBikePlayers);
}

void LevelManager::SetIceHeroPlayerOnExitFromHoverBoard() {
    // Cleared ahead of the swap, so the flag drops even when dismounted returns early for want of
    // a hero or rider.
    isHoverBoardActive = false;
    dismounted(HoverBoardPlayers, HoverBoardCamera);
}

void LevelManager::SetIceHeroPlayerOnExitFromHoverCar() {
    isHoverCarActive = false;
    dismounted(HoverCarPlayers, HoverCarCamera);
}

void LevelManager::SetIceHeroPlayerOnExitFromHoverBike() {
    dismounted(HoverBikePlayers, HoverBikeCamera);
}

// ---- open-world challenge --------------------------------------------------------------

void LevelManager::SetOpenWorldChallenge() {
    const int32_t index = fixedChallenge >= 0 ? fixedChallenge : GetRandomValue();
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one. With 12 templates, index 11 is the last accepted and 12 logs the error. An entry
    // without a template is refused too.
    if (index < 0 || static_cast<size_t>(index) >= missionPrefabs.size() ||
        !missionPrefabs[static_cast<size_t>(index)].desc) {
        fc::logError("LevelManager: no challenge template at index " + std::to_string(index) +
                     " of " + std::to_string(missionPrefabs.size()));
        return;
    }
    fc::GameObject* level = engine().instantiate(missionPrefabs[static_cast<size_t>(index)]);
    if (!level) return;
    level->transform().setRotation(fc::fromEuler({0, 0, 0}));
    currentLevelObj = level->handle();
    const LevelsData* data = level->getComponent<LevelsData>();
    // A level without LevelsData counts as id 0, which no catalog entry has, so it ends in the
    // error branch below.
    const int32_t id = data ? data->levelID : 0;
    GameManager* gm = GameManager::Instance();
    // Ids start at 1 and the list at 0: id 5 selects entry 4, and an id equal to the list size is
    // still valid.
    if (gm && id >= 1 && static_cast<size_t>(id) <= gm->LevelsDataList.size())
        gm->SelectedLevel = gm->LevelsDataList[static_cast<size_t>(id - 1)];
    else
        fc::logError("LevelManager: challenge '" + level->name + "' has no catalog level " +
                     std::to_string(id));
    stopAllSequences();
    // Later steps rely on this: placeChallengeHero picks the start pose by it, and leaveChallenge
    // the scene level to switch off. Zero makes leaveChallenge skip that switch.
    SelectedMission = id;
    if (gm && gm->SelectedLevel && levelsetup::isCarsHitLevel(id))
        gm->SelectedLevel->TotalCarsToHit = 1;
}

void LevelManager::StarOpenWorldLevel() {
    fc::GameObject* level = currentLevelObj.get();
    if (!level) {
        fc::logError("LevelManager: StarOpenWorldLevel without a challenge level");
        return;
    }
    level->setActive(true);
    // The manager is passed as a parameter, not captured: a coroutine copies its parameters into
    // its own frame, while captures would die with this temporary lambda at the first wait.
    startSequence([](LevelManager* self) -> fc::Sequence {
        // Mode and level id are read once, before the waits, so the black screens are switched on
        // and off as a pair even if the mode changes meanwhile.
        const bool fades =
            levelsetup::playMode(GameManager::Instance()) != levelsetup::PlayMode::OpenWorld;
        const LevelsData* data =
            self->currentLevelObj ? self->currentLevelObj->getComponent<LevelsData>() : nullptr;
        const int32_t id = data ? data->levelID : self->SelectedMission;
        // Counted from the call, the hero is placed at 5 s, BlackOut replaces BlackIn at 5.25 s,
        // and the arrow is set at 5.5 s.
        co_await fc::WaitSeconds{kChallengeStartWait};
        if (fades) levelsetup::setShown(self->BlackIn, true);
        self->placeChallengeHero(id);
        co_await fc::WaitSeconds{kChallengeFadeStep};
        if (fades) {
            levelsetup::setShown(self->BlackIn, false);
            levelsetup::setShown(self->BlackOut, true);
        }
        co_await fc::WaitSeconds{kChallengeFadeStep};
        // This must follow placeChallengeHero, which sets SelectedIceHeroPlayer. Car-hitting
        // levels skip the arrow and the check points altogether.
        if (!levelsetup::isCarsHitLevel(id)) {
            self->SetArrow();
            if (fc::GameObject* hero = self->SelectedIceHeroPlayer.get())
                if (auto* powers = hero->getComponent<LevelHeroPowers>()) powers->SetCheckPoints();
            if (LevelArrow* arrow = arrowOn(self->Arrow)) arrow->SetTotalTargets();
            for (const ObjectRef* collector :
                 {&self->car, &self->bike, &self->hover, &self->car1, &self->bike2, &self->hover3})
                levelsetup::setCheckPoints(collector->get());
        }
        if (fades) levelsetup::setShown(self->BlackOut, false);
    }(this));
}

void LevelManager::placeChallengeHero(int32_t id) {
    GameManager* gm = GameManager::Instance();
    // Hero ids start at 1, so Id 3 becomes index 2; with no hero chosen the first one is used.
    SelectedHero = gm && gm->SelectedHero ? gm->SelectedHero->Id - 1 : 0;
    fc::GameObject* hero = levelsetup::at(IceHeroPlayers, SelectedHero);
    SelectedIceHeroPlayer = hero ? hero->handle() : ObjectRef();
    if (hero)
        if (fc::GameObject* start = levelsetup::at(MissionStartPositions, SelectedMission - 1))
            hero->transform().setPositionAndRotation(start->transform().position(),
                                                     start->transform().rotation());
    if (levelsetup::isCarsHitLevel(id) || id == 10) {
        SetHero();
        // Hiding comes after SetHero, so the hero and its camera end up hidden whatever that call
        // showed. CompleteOpenWorldLevel shows both again.
        levelsetup::setShown(ThirdPersonCamera, false);
        levelsetup::setShown(SelectedIceHeroPlayer, false);
    } else if (id == 5 || id == 6) {
        SetHero();
    }
}

void LevelManager::leaveChallenge() {
    if (fc::GameObject* level = currentLevelObj.get()) engine().destroy(level);
    // With the handle cleared, a second call finds no level and destroys nothing twice.
    currentLevelObj.reset();
    // Before any challenge there is no level to switch off.
    if (SelectedMission > 0)
        if (fc::GameObject* o = levelsetup::at(Missions, SelectedMission - 1)) o->setActive(false);
}

void LevelManager::DestroyOnDecline() {
    leaveChallenge();
}

void LevelManager::CompleteOpenWorldLevel() {
    leaveChallenge();
    // Undoes the hiding that placeChallengeHero does for car-hitting levels and level 10.
    // Declining skips this and also keeps the counters.
    levelsetup::setShown(ThirdPersonCamera, true);
    levelsetup::setShown(SelectedIceHeroPlayer, true);
    TotalCarsHitted = 0;
    TotalEnemiesKilled = 0;
    TotalCoinsPicked = 0;
}

void LevelManager::DisableCutSceneCamera() {
    // The method is looked up by this string, so renaming it means changing the text here as well.
    invoke("CameraAnimationDisableOpenWorld", kCutSceneCameraTime);
}

void LevelManager::DisableMainCamera() {
    fc::GameObject* o = ThirdPersonCamera.get();
    if (!o) return;
    // The hero-follow camera is a rig in this scene; an engine camera there is switched off too.
    if (auto* cam = o->getComponent<fc::Camera>()) cam->setEnabled(false);
    // Only the components are disabled; the object's own active state, which setShown changes
    // elsewhere, is not touched.
    if (auto* rig = o->getComponent<fc::VirtualCamera>()) rig->setEnabled(false);
}

int32_t LevelManager::GetRandomValue() {
    // The bound is the constant and not the list's size; SetOpenWorldChallenge checks the result
    // against missionPrefabs, so a shorter list gives an error instead of a bad read.
    return engine().random().range(0, kChallengeCount);
}

// ---- tutorial guide points -------------------------------------------------------------

void LevelManager::pointArrowAt(const ObjectRef& target) {
    fc::GameObject* arrowObject = Arrow.get();
    fc::GameObject* to = target.get();
    if (!arrowObject || !to) return;
    if (const fc::GameObject* player = ThirdPersonHeroCombatAndShooter.get()) {
        const fc::Vec3 from = player->transform().position();
        const fc::Vec3 dir = to->transform().position() - from;
        // A player standing exactly on the target gives a zero vector, which has no heading, so
        // the arrow keeps its rotation. From (2, 0, 3) to (2, 0, 7) the direction is (0, 0, 4).
        if (dir != fc::Vec3(0)) arrowObject->transform().setRotation(fc::lookRotation(dir));
    }
    // The turn above gives the arrow its heading at once; these calls hand it the target and the
    // player to follow from then on.
    if (LevelArrow* arrow = arrowObject->getComponent<LevelArrow>()) {
        arrow->PointAt(target);
        arrow->FollowObject(ThirdPersonHeroCombatAndShooter);
    }
}

void LevelManager::SetTutorialModeCheckPoint() {
    levelsetup::setShown(TutorialMode, true);
    levelsetup::setShown(Arrow, true);
    pointArrowAt(TutorialModeCheckPoint);
}

void LevelManager::SetTutorialModeCar() {
    levelsetup::setShown(TutorialModeCarPickPoint, true);
    levelsetup::setShown(TutorialModeCar, true);
    levelsetup::setShown(Arrow, true);
    pointArrowAt(TutorialModeCar);
}

void LevelManager::SetTutorialModeParkingPoint() {
    levelsetup::setShown(TutorialModeCarPickPoint, false);
    levelsetup::setShown(TutorialModeParkingPoint, true);
    // Unlike the two earlier steps, this one does not show the arrow; it relies on
    // SetTutorialModeCar having done so.
    pointArrowAt(TutorialModeParkingPoint);
}
