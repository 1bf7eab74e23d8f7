/*
 * Runs the hero's ice throw, eye-fire beam, checkpoint trail and trigger pick-ups. A throw passes
 * through timed steps, from SetIceEffect to ShowIceEffect, which schedules both HitRaycast and
 * DisableIceEffect; CanThrowIce stays false until the last of them. Eye fire is switched on and
 * off by a pair of calls, and onFrame casts the beam while it is on. Trigger events drive hover
 * vehicles, carried people, coins and the checkpoint trail. IsInclimb blocks new powers and
 * trigger handling alike, and the rope launcher in Player reads it as well.
 */
#include "hero/IceHeroPlayer.h"

#include "audio/SoundManager.h"
#include "hero/LateCall.h"
#include "hero/Player.h"
#include "level/HoverRider.h"
#include "level/IMission.h"
#include "level/LevelArrow.h"
#include "level/LevelManager.h"
#include "level/LevelSetupHelpers.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "state/GameManager.h"
#include "state/LevelItem.h"
#include "state/LevelsData.h"
#include "world/BigSignboardsIce.h"
#include "world/CarIce.h"
#include "world/CharacterIce.h"
#include "world/DestroyHuman.h"
#include "world/HelicopterIce.h"
#include "world/PropsIce.h"

#include <array>
#include <string>
#include <string_view>

fc::Handle<IceHeroPlayer> IceHeroPlayer::instance_;

namespace {

// Strength, radius and upward lift of the explosion force ThrowEyeFire applies at the point where
// the beam meets a prop.
constexpr float kIceBeamImpulse = 200;
constexpr float kIceBeamRadius = 10;
constexpr float kIceBeamLift = 10;
// With the selected level at this id, reaching the end of the trail does not start the mission,
// unless free mode is on.
constexpr int32_t kIceNoMissionStartLevel = 8;

// One instantiation per freeze class gives plain function pointers of a single type, so the table
// can hold them. The result is null when the object lacks that component.
template <class T>
IceFreeze* iceOn(fc::GameObject& o) {
    return o.getComponent<T>();
}

// The freeze component the ice reaches by the hit object's tag; the last four count as hits.
struct IceTarget {
    // Compared with the hit object's tag; HitRaycast stops at the first row that matches.
    std::string_view tag;
    IceFreeze* (*freezer)(fc::GameObject&);
    // Whether a hit raises NumberOfHits. Enemies are frozen without being counted.
    bool counts;
};
// Both car tags lead to the same freeze class. A new freezable kind needs a row here and a
// component derived from IceFreeze.
constexpr std::array<IceTarget, 6> kIceTargets{{
    {"Enemy", iceOn<CharacterIce>, false},
    {"Helicopter", iceOn<HelicopterIce>, true},
    {"Props", iceOn<PropsIce>, true},
    {"BigBoards", iceOn<BigSignboardsIce>, true},
    {"Car", iceOn<CarIce>, true},
    {"GangsterCar", iceOn<CarIce>, true},
}};

// Props the camera beam leaves standing (their names, with or without "(Clone)").
constexpr std::array<std::string_view, 6> kBeamFixedProps{"Bench",   "Sign",    "Helicopter",
                                                          "BusStop", "MepTree", "PalmTree"};

// The match is exact after one "(Clone)" suffix is cut: "Bench(Clone)" becomes "Bench" and is
// fixed, while "Bench2" matches nothing and can be knocked over.
bool iceFixedProp(std::string_view name) {
    constexpr std::string_view clone = "(Clone)";
    if (name.ends_with(clone)) name.remove_suffix(clone.size());
    for (std::string_view n : kBeamFixedProps)
        if (name == n) return true;
    return false;
}

// Touches the object only when its state differs, so repeated calls cause no further activation
// changes. An empty handle is ignored.
void iceShow(const fc::Handle<fc::GameObject>& o, bool shown) {
    if (fc::GameObject* g = o.get(); g && g->activeSelf() != shown) g->setActive(shown);
}

// Reads the object's own active flag, not that of its parents; an empty handle counts as hidden.
bool iceShown(const fc::Handle<fc::GameObject>& o) {
    const fc::GameObject* g = o.get();
    return g && g->activeSelf();
}

// Returns before touching the fields when tracing is off, though callers have already built them
// by then.
void iceTrace(const char* event, nlohmann::json fields = nlohmann::json::object()) {
    if (!fc::traceEnabled()) return;
    fields["event"] = event;
    fc::trace("powers", std::move(fields));
}

// Lets the beam work with a marker that is unset or gone, by using the caller's substitute
// position.
fc::Vec3 icePoint(const fc::Handle<fc::GameObject>& o, const fc::Vec3& fallback) {
    const fc::GameObject* g = o.get();
    return g ? g->transform().position() : fallback;
}

LevelManager* iceLevel() {
    return LevelManager::Instance();
}

} // namespace

void IceHeroPlayer::describe(fc::ClassBuilder<IceHeroPlayer>& c) {
    using T = IceHeroPlayer;
    c.field("CanThrowIce", &T::CanThrowIce);
    c.field("IsThrowingSnow", &T::IsThrowingSnow);
    c.field("Effect", &T::Effect);
    c.field("MainCamera", &T::MainCamera);
    c.field("ThirdPersonCamera", &T::ThirdPersonCamera);
    c.field("DragCamera", &T::DragCamera);
    c.field("NumberOfHits", &T::NumberOfHits);
    c.field("IsInclimb", &T::IsInclimb);
    c.field("CameraTargetRotation", &T::CameraTargetRotation);
    c.field("IsSetEyeFire", &T::IsSetEyeFire);
    c.field("IsEyeFiring", &T::IsEyeFiring);
    c.field("CanThrowFire", &T::CanThrowFire);
    c.field("EyeFire", &T::EyeFire);
    c.field("RedFlare", &T::RedFlare);
    c.field("EyeFireLine", &T::EyeFireLine);
    c.field("EyeFireStartPoint", &T::EyeFireStartPoint);
    c.field("EyeFireEndPoint", &T::EyeFireEndPoint);
    c.field("CheckPoints", &T::CheckPoints);
    c.field("TotalCheckPoints", &T::TotalCheckPoints);
    c.field("CurrentCheckPoint", &T::CurrentCheckPoint);
    c.field("Man", &T::Man);
    c.field("Girl", &T::Girl);
    c.field("CoinParticle", &T::CoinParticle);
    c.field("SpiralParent", &T::SpiralParent);
    c.field("RopeSpiral", &T::RopeSpiral);
    c.field("LineStartPoint", &T::LineStartPoint);
    c.field("PlayerAnimator", &T::PlayerAnimator);
    c.op("SetIceEffect", &T::SetIceEffect);
    c.op("ShowIceEffect", &T::ShowIceEffect);
    c.op("HitRaycast", &T::HitRaycast);
    c.op("DisableIceEffect", &T::DisableIceEffect);
    c.op("EnableEyeFire", &T::EnableEyeFire);
    c.op("DisableEyeFire", &T::DisableEyeFire);
    c.op("ThrowEyeFire", &T::ThrowEyeFire);
    c.op("SetInstance", &T::SetInstance);
    c.op("PlayerEnterClimb", &T::PlayerEnterClimb);
    c.op("PlayerExitClimb", &T::PlayerExitClimb);
    c.op("CheckStaminaStatus", &T::CheckStaminaStatus);
    c.op("SetCheckPoints", &T::SetCheckPoints);
    c.op("UpdateNextCheckPoints", &T::UpdateNextCheckPoints);
    c.op("CheckGroundDistance", &T::CheckGroundDistance);
}

void IceHeroPlayer::onCreate() {
    // An animator assigned beforehand is kept; otherwise the one on the hero's own object is
    // taken.
    if (!PlayerAnimator)
        if (auto* a = gameObject().getComponent<fc::Animator>())
            PlayerAnimator = a->handleAs<fc::Animator>();
}

// The hero shown is the one the launcher and the powers serve.
void IceHeroPlayer::onEnable() {
    SetInstance();
}

void IceHeroPlayer::onStart() {
    // The hero templates cannot point into the scene: the cameras and the look area are found.
    if (!MainCamera)
        if (fc::Camera* cam = fc::Camera::main(engine())) MainCamera = cam->gameObject().handle();
    // The level's third-person camera comes first, and the main camera is the substitute. The main
    // camera must therefore be looked up before this, or the substitute could be empty too.
    if (const LevelManager* lm = iceLevel(); lm && !ThirdPersonCamera)
        ThirdPersonCamera = lm->ThirdPersonCamera;
    if (!ThirdPersonCamera) ThirdPersonCamera = MainCamera;
    if (!DragCamera)
        if (fc::GameObject* d = engine().findObject("DragCamera", true)) DragCamera = d->handle();
    const GameManager* gm = GameManager::Instance();
    const LevelsData* level = LevelsData::Instance();
    // Free mode and tutorials do not load the trail here, so it keeps its empty default unless
    // SetCheckPoints is called from elsewhere.
    if (gm && !gm->IsFreeMode && !gm->IsTutorialMode && level && level->IsCheckPointLevel)
        SetCheckPoints();
}

void IceHeroPlayer::SetInstance() {
    // The latest call wins. Player::GetPlayer copies its handles from this instance, so a hero
    // change reaches the launcher only when GetPlayer runs again.
    instance_ = handleAs<IceHeroPlayer>();
}

void IceHeroPlayer::PlayerEnterClimb() {
    // While set, SetIceEffect and EnableEyeFire return at once and trigger enter and exit events
    // are dropped. A beam already burning is not stopped by it.
    IsInclimb = true;
}

void IceHeroPlayer::PlayerExitClimb() {
    IsInclimb = false;
}

void IceHeroPlayer::CheckStaminaStatus() {
    // No condition is tested: the call simply permits eye fire, as onFrame also does every frame.
    CanThrowFire = true;
}

void IceHeroPlayer::CheckGroundDistance() {
    fc::RaycastHit hit;
    engine().service<fc::PhysicsWorld>().raycast(transform().position(), -fc::kUp, hit,
                                                 kGroundProbeLength);
}

// ---- helpers -------------------------------------------------------------------------------

// Scale 0 hides a UI rect: the look drag cannot turn the camera off the aim.
void IceHeroPlayer::setDragArea(bool full) {
    // Full size is scale 1 on all axes. Each power that shrinks the area must restore it, which
    // HitRaycast and DisableEyeFire do.
    if (fc::GameObject* d = DragCamera.get()) d->transform().setLocalScale(fc::Vec3(full ? 1 : 0));
}

void IceHeroPlayer::setThrowIce(bool on) {
    if (fc::Animator* a = PlayerAnimator.get()) a->setBool("ThrowIce", on);
}

// The hero takes the aim's heading and roll and keeps its own pitch.
void IceHeroPlayer::turnToHeadingOf(const fc::Quat& aim) {
    // With an aim of (20, 90, 0) and a hero at (5, 0, 0) the result is (5, 90, 0), so aiming up or
    // down does not tip the body.
    const fc::Vec3 a = fc::toEuler(aim);
    const fc::Vec3 own = transform().eulerAngles();
    transform().setRotation(fc::fromEuler({own.x, a.y, a.z}));
}

// The nearest hit along a ray that is not the hero itself; triggers are not seen. The hero's
// own layer is left out of the first cast; only a hit on one of its children looks further.
static bool iceRay(fc::Engine& engine, const fc::Transform& self, const fc::Vec3& from,
                   const fc::Vec3& dir, float length, fc::RaycastHit& out) {
    fc::PhysicsWorld& world = engine.service<fc::PhysicsWorld>();
    // Counts the hero's object and whatever is parented beneath it as self, because such children
    // may sit on another layer than the hero.
    const auto own = [&](const fc::RaycastHit& h) {
        const fc::Transform& t = h.gameObject->transform();
        return &t == &self || t.isChildOf(self);
    };
    // Clears one bit of an all-ones mask: for a hero on layer 8 that is bit 8. Masking with 31
    // keeps the shift within the 32-bit word.
    const uint32_t notHero = ~(1u << (self.gameObject().layer() & 31));
    if (!world.raycast(from, dir, out, length, notHero, fc::QueryTriggers::Ignore) ||
        !out.gameObject)
        return false;
    // The usual case ends here with a single cast; the costlier cast for all hits follows only
    // when the first hit was part of the hero.
    if (!own(out)) return true;
    // Takes the first foreign hit in list order, so the nearest-hit promise rests on raycastAll
    // returning hits sorted by distance.
    for (const fc::RaycastHit& h :
         world.raycastAll(from, dir, length, notHero, fc::QueryTriggers::Ignore))
        if (h.gameObject && !own(h)) {
            out = h;
            return true;
        }
    return false;
}

// ---- ice throw -----------------------------------------------------------------------------

void IceHeroPlayer::SetIceEffect() {
    // CanThrowIce is cleared below and set again by DisableIceEffect, 0.5 + 2 = 2.5 seconds later,
    // which spaces the throws.
    if (!CanThrowIce || IsInclimb) return;
    // During a rope flight the launcher sets the hero's rotation every physics step, which would
    // fight the turn made here.
    if (const Player* launcher = Player::Instance(); launcher && launcher->IsInFlying) return;
    setDragArea(false);
    IsThrowingSnow = true;
    CanThrowIce = false;
    // Without a main camera the last stored rotation is used again.
    if (const fc::GameObject* cam = MainCamera.get())
        CameraTargetRotation = cam->transform().rotation();
    turnToHeadingOf(CameraTargetRotation);
    // The blast takes the whole aim, pitch included, while the hero turned only in heading and
    // roll.
    if (fc::GameObject* e = Effect.get()) e->transform().setRotation(CameraTargetRotation);
    setThrowIce(true);
    // Starts the chain: the blast shows at 0.5 s, the ray is cast at 0.9 s and the blast hides at
    // 2.5 s after this call.
    invoke("ShowIceEffect", kShowIceDelay);
    // "DisableIceThrowAnimation": the throw's animation ends on real time.
    startSequence([](IceHeroPlayer* self) -> fc::Sequence {
        // The component arrives as a parameter, which is copied into the coroutine frame. A lambda
        // capture would dangle, since the temporary lambda is gone once this wait is resumed.
        co_await fc::WaitRealSeconds{kThrowAnimationSeconds};
        self->setThrowIce(false);
        // Player::ThrowRope refuses to start while this flag is set, so the rope becomes available
        // again here.
        self->IsThrowingSnow = false;
    }(this));
    iceTrace("iceThrow");
}

// Both follow-ups are timed from this moment: the blast is visible for 0.4 s before the ray
// decides what it hit.
void IceHeroPlayer::ShowIceEffect() {
    iceShow(Effect, true);
    invoke("HitRaycast", kHitRaycastDelay);
    invoke("DisableIceEffect", kDisableIceDelay);
}

// Aims with the camera as it stands now, not with CameraTargetRotation saved at the start of the
// throw.
void IceHeroPlayer::HitRaycast() {
    const fc::GameObject* cam = MainCamera.get();
    fc::RaycastHit hit;
    if (cam && iceRay(engine(), transform(), cam->transform().position(),
                      cam->transform().forward(), kIceRayLength, hit)) {
        fc::GameObject& o = *hit.gameObject;
        for (const IceTarget& t : kIceTargets) {
            if (!o.compareTag(t.tag)) continue;
            // Ice that strikes a collider named "Fire" on an enemy has no effect: the loop ends
            // before the freeze and the trace.
            if (t.tag == "Enemy" && hit.collider && hit.collider->gameObject().name == "Fire")
                break;
            // A dormant freeze component (a live car or person) is woken by the freeze.
            if (IceFreeze* freeze = t.freezer(o))
                freeze->FreezeThis();
            else
                fc::logInfo(o.name + ": no freeze component for the ice");
            // Counted by tag alone, so a prop without a freeze component still raises the total.
            if (t.counts) ++NumberOfHits;
            iceTrace("iceHit", {{"target", o.name}, {"hits", NumberOfHits}});
            break;
        }
    }
    // Stands outside the hit test so that a miss or an absent camera also gives the look drag
    // back.
    setDragArea(true);
}

// Ends the throw: this is what lets SetIceEffect start another.
void IceHeroPlayer::DisableIceEffect() {
    iceShow(Effect, false);
    CanThrowIce = true;
}

// ---- camera-beam eye fire ------------------------------------------------------------------

void IceHeroPlayer::EnableEyeFire() {
    if (IsInclimb || !CanThrowFire) return;
    // A rope pull in progress, or a rope button still locked by a throw, keeps the beam off; both
    // powers turn the hero.
    if (const Player* launcher = Player::Instance();
        launcher && (launcher->SetRope || !launcher->RopeButtonCanClick))
        return;
    // ThrowEyeFire casts from this same camera, so the hero faces the way the beam goes.
    if (const fc::GameObject* cam = ThirdPersonCamera.get())
        turnToHeadingOf(cam->transform().rotation());
    iceShow(EyeFire, true);
    iceShow(RedFlare, true);
    // IsSetEyeFire is the flag onFrame tests, so from the next frame update on the beam is cast
    // every frame until DisableEyeFire.
    IsSetEyeFire = IsEyeFiring = true;
    if (SoundManager* s = SoundManager::Instance()) s->StartEyesFireSound();
    setDragArea(false);
}

// Has none of the guards of EnableEyeFire, so the beam can be ended even after a climb or a rope
// throw has begun.
void IceHeroPlayer::DisableEyeFire() {
    iceShow(EyeFire, false);
    iceShow(RedFlare, false);
    IsSetEyeFire = IsEyeFiring = false;
    if (SoundManager* s = SoundManager::Instance()) s->StopEyesFireSound();
    setDragArea(true);
}

void IceHeroPlayer::onFrame() {
    // Runs ahead of the line below, but ThrowEyeFire does not test CanThrowFire; that flag matters
    // only when the beam is switched on.
    if (IsSetEyeFire) ThrowEyeFire();
    CanThrowFire = true;
}

// The ray runs from the camera, while the drawn line starts at the eye marker, so what is hit and
// what is drawn have different origins.
void IceHeroPlayer::ThrowEyeFire() {
    const fc::GameObject* cam = ThirdPersonCamera.get();
    if (!cam) return;
    const fc::Vec3 start = icePoint(EyeFireStartPoint, transform().position());
    // Without an end marker the line reaches 100 units ahead of the start: from (0, 2, 0) facing
    // +Z it ends at (0, 2, 100).
    const fc::Vec3 end = icePoint(EyeFireEndPoint, start + transform().forward() * kBeamRayLength);
    fc::LineRenderer* line = EyeFireLine.get();
    if (line) {
        line->setPositionCount(2);
        line->setPosition(0, start);
    }
    fc::RaycastHit hit;
    if (!iceRay(engine(), transform(), cam->transform().position(), cam->transform().forward(),
                kBeamRayLength, hit)) {
        // Nothing was hit, so line and flare both go to the far end and do not linger at the last
        // target.
        if (line) line->setPosition(1, end);
        if (fc::GameObject* f = RedFlare.get()) f->transform().setPosition(end);
        return;
    }
    fc::GameObject& o = *hit.gameObject;
    if (o.compareTag("Props") && !iceFixedProp(o.name)) {
        fc::Rigidbody* body = o.getComponent<fc::Rigidbody>();
        // A prop without a body gets one on the first hit and keeps it. The settings below then
        // let gravity and the blast move it.
        if (!body) body = o.addComponent<fc::Rigidbody>();
        body->isKinematic = false;
        body->useGravity = true;
        // Applied again every frame the beam stays on the prop, so a longer burn pushes harder.
        body->AddExplosionForce(kIceBeamImpulse, hit.point, kIceBeamRadius, kIceBeamLift,
                                fc::ForceMode::Impulse);
    } else if (o.compareTag("Enemy")) {
        // Enemies without DestroyHuman are left alone; the flare still marks the hit.
        if (DestroyHuman* human = o.getComponent<DestroyHuman>()) human->FireHuman();
    }
    // The line stops at the surface for helicopters and runs to the far end for other tags. The
    // flare goes to the hit point in both cases.
    if (line) line->setPosition(1, o.compareTag("Helicopter") ? hit.point : end);
    if (fc::GameObject* f = RedFlare.get()) f->transform().setPosition(hit.point);
}

// ---- checkpoint trail ----------------------------------------------------------------------

void IceHeroPlayer::SetCheckPoints() {
    // Takes a copy of the level's list and starts over at its first entry. Without level data the
    // trail is empty and the total is 0. The total is stored apart from the list, so the two must
    // be changed together.
    const LevelsData* level = LevelsData::Instance();
    CheckPoints = level ? level->CheckPoints : std::vector<fc::Handle<fc::GameObject>>{};
    TotalCheckPoints = static_cast<int32_t>(CheckPoints.size());
    CurrentCheckPoint = 0;
}

void IceHeroPlayer::UpdateNextCheckPoints() {
    // With three checkpoints the first call hides 0 and shows 1, the second hides 1 and shows 2,
    // and the third hides 2. Further calls leave the index at 3, which keeps the list access in
    // range.
    if (CurrentCheckPoint < TotalCheckPoints) {
        iceShow(CheckPoints[static_cast<size_t>(CurrentCheckPoint)], false);
        ++CurrentCheckPoint;
        if (CurrentCheckPoint < TotalCheckPoints)
            iceShow(CheckPoints[static_cast<size_t>(CurrentCheckPoint)], true);
    }
    // The arrow is updated after the index has moved on, and also when the trail was already
    // finished.
    if (LevelManager* lm = iceLevel())
        if (fc::GameObject* a = lm->Arrow.get())
            if (auto* arrow = a->getComponent<LevelArrow>()) arrow->UpdateArrowTarget();
    // True while the last checkpoint is the current one. With three, that is after the second call
    // (3 == 2 + 1), so the mission starts as the last marker appears.
    if (TotalCheckPoints != CurrentCheckPoint + 1) return;
    const GameManager* gm = GameManager::Instance();
    const bool free = gm && gm->IsFreeMode;
    // An empty SelectedLevel gives false, so outside free mode no mission starts without a
    // selected level.
    const bool mission =
        gm && gm->SelectedLevel && gm->SelectedLevel->Id != kIceNoMissionStartLevel;
    if (free || mission)
        if (LevelsData* level = LevelsData::Instance()) level->StartMissionNow();
}

// ---- triggers ------------------------------------------------------------------------------

void IceHeroPlayer::enterHover(fc::GameObject& trigger, const char* kind) {
    // The trigger is a child of the vehicle. Without a level manager or a parent there is nothing
    // to register and the touch is ignored.
    LevelManager* lm = iceLevel();
    fc::Transform* parent = trigger.transform().parent();
    if (!lm || !parent) return;
    // The vehicle's first child is taken as its camera, so the child order matters. A vehicle
    // without children stores an empty handle.
    fc::GameObject* camera = parent->gameObject().child(0);
    const fc::Handle<fc::GameObject> cam = camera ? camera->handle() : fc::Handle<fc::GameObject>();
    // A string_view makes the comparisons below compare text; on the raw pointers they would
    // compare addresses.
    const std::string_view k = kind;
    if (k == "HoverBoard") lm->HoverBoardCamera = cam;
    if (k == "HoverBike") lm->HoverBikeCamera = cam;
    // Boards and bikes need only their camera; the rest of the set-up is for cars.
    if (k != "HoverCar") return;
    lm->HoverCarCamera = cam;
    fc::GameObject& car = parent->gameObject();
    // Hidden while the hero stands in the trigger; onTriggerExit shows it again.
    if (fc::GameObject* door = car.child("carDoorIndicator")) door->setActive(false);
    // The rider takes the car's get-in and driving positions, beam, animator and icon.
    if (HoverRider* rider = hoverRiderOf(levelsetup::at(lm->HoverCarPlayers, lm->SelectedHero)))
        rider->TakeHoverCar(car);
    // The level is given the "hoverBody" child when there is one, otherwise the whole car.
    fc::GameObject* body = car.child("hoverBody");
    lm->HoverCar = (body ? body : &car)->handle();
}

void IceHeroPlayer::carry(fc::GameObject& person) {
    // Any name other than "Girl" is handled as the man; onTriggerEnter passes in just these two.
    const bool isGirl = person.name == "Girl";
    const fc::Handle<fc::GameObject>& own = isGirl ? Girl : Man;
    const fc::Handle<fc::GameObject>& other = isGirl ? Man : Girl;
    // The hero carries one person at a time: with the other one already shown, the person touched
    // stays where they are.
    if (iceShown(other)) return;
    // Nothing is re-parented. The person in the scene is hidden and the hero's own figure is shown
    // instead.
    person.setActive(false);
    iceShow(own, true);
}

void IceHeroPlayer::peopleNearby(fc::GameObject& people, bool entering) {
    for (const char* kind : {"Man", "Girl"}) {
        // A kind the hero already carries is skipped, so its counterpart in the group does not
        // react.
        if (iceShown(std::string_view(kind) == "Man" ? Man : Girl)) continue;
        fc::GameObject* person = people.child(kind);
        if (!person) continue;
        if (auto* a = person->getComponent<fc::Animator>()) a->setBool("Idle", entering);
        // The component is looked up by class name; findByClassName returns null for an
        // unregistered class, and then only the animation changes.
        if (fc::Component* look = findByClassName(*person, "LookAtHero"))
            look->setEnabled(entering);
    }
}

// Rescue levels: the carried person is handed over at the checkpoint first.
void IceHeroPlayer::setDownRescued(fc::GameObject& checkPoint) {
    const LevelsData* level = LevelsData::Instance();
    if (!level || !level->IsRescueLevel) return;
    // Looks at both figures and moves whichever is shown. The hero's figure is hidden even if the
    // checkpoint has no child of the same name to show in its place.
    for (const auto* own : {&Man, &Girl}) {
        fc::GameObject* person = own->get();
        if (!person || !person->activeSelf()) continue;
        person->setActive(false);
        if (fc::GameObject* there = checkPoint.child(person->name)) there->setActive(true);
    }
}

// The tests below are independent, not alternatives, since some go by name and others by tag: a
// "Man" tagged "People" would pass through both branches.
void IceHeroPlayer::onTriggerEnter(fc::Collider& other) {
    if (IsInclimb) return;
    fc::GameObject& o = other.gameObject();
    for (const char* kind : {"HoverCar", "HoverBoard", "HoverBike"})
        if (o.compareTag(kind)) enterHover(o, kind);
    if (o.name == "Girl" || o.name == "Man") carry(o);
    if (o.compareTag("People")) peopleNearby(o, true);
    if (o.compareTag("CheckPoint")) {
        const GameManager* gm = GameManager::Instance();
        // Lessons do not advance the trail: the marker is reported, destroyed and the arrow
        // hidden, while other modes hand over the rescued person and step on.
        if (gm && gm->IsTutorialMode) {
            // A lesson's marker lies under the tutorial, which the touch completes.
            if (IMission* tutorial = missions::onRoot(o)) tutorial->TaskisCompleted();
            // Comes after the lookup of the tutorial, which starts from this object.
            engine().destroy(&o);
            if (LevelManager* lm = iceLevel()) levelsetup::setShown(lm->Arrow, false);
        } else {
            setDownRescued(o);
            UpdateNextCheckPoints();
        }
        if (SoundManager* s = SoundManager::Instance()) s->PlaySuccess();
    }
}

void IceHeroPlayer::onTriggerExit(fc::Collider& other) {
    if (IsInclimb) return;
    fc::GameObject& o = other.gameObject();
    // The indicator hangs on the vehicle, not on the trigger, hence the step to the parent.
    if (o.compareTag("HoverCar"))
        if (fc::Transform* parent = o.transform().parent())
            if (fc::GameObject* door = parent->gameObject().child("carDoorIndicator"))
                door->setActive(true);
    if (o.compareTag("People")) peopleNearby(o, false);
    if (o.compareTag("Coin")) {
        // Hiding the coin takes it out of play, so one coin pays its 50 once. It is collected as
        // the hero leaves the trigger, not on entry.
        o.setActive(false);
        if (fc::ParticleSystem* p = CoinParticle.get()) p->play();
        if (LevelManager* lm = iceLevel()) lm->CashCollected += kCoinCash;
    }
}
