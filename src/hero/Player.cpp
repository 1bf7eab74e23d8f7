/*
 * Throws the hero's rope, finds what it hits and either flies the hero to that point or has the
 * caught thing pulled in. ThrowRope starts the GenerateRope coroutine, which waits, casts a ray
 * and passes the hit to applyHit. For a flight, onPhysicsStep then moves the hero until arrive
 * ends it. RopeButtonCanClick is cleared at the throw and set again on the paths that finish it.
 * GetPlayer must have copied the hero's handles first, for without a hero a throw is called off.
 */
#include "hero/Player.h"

#include "hero/IceHeroPlayer.h"
#include "hero/RopeCatch.h"
#include "hero/RopeCatchable.h"
#include "hero/ThirdPersonController.h"

#include "audio/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace {

// What a throw does with the object its ray hits, by the object's tag.
enum class LauncherAction { Fly, Patrol, Gangster, Helicopter };

// Delay and outcome are kept together per tag, so a new kind of target needs a row, and code only
// if its action is new.
struct LauncherRule {
    std::string_view tag;
    float delay; // real seconds between the hit and its effect
    LauncherAction action;
    // IceHeroPlayer refuses an ice throw while IsInFlying is set.
    bool flying; // sets IsInFlying
};

constexpr std::array<LauncherRule, 5> kLauncherRules{{
    {"FreeClimb", 0.2f, LauncherAction::Fly, true},
    {"Props", 0.2f, LauncherAction::Fly, true},
    {"Car", 0.2f, LauncherAction::Patrol, false},
    {"GangsterCar", 0.2f, LauncherAction::Gangster, false},
    {"Helicopter", 0.2f, LauncherAction::Helicopter, false},
}};
// Used for a tag without a row, such as plain ground: the hero flies there after 0.05 s, but
// IsInFlying is left alone.
constexpr LauncherRule kLauncherOtherTag{"", 0.05f, LauncherAction::Fly, false};

// Returns a reference to a constant with static lifetime, so callers may hold on to it. Tags must
// match exactly.
const LauncherRule& launcherRuleFor(std::string_view tag) {
    for (const LauncherRule& r : kLauncherRules)
        if (r.tag == tag) return r;
    return kLauncherOtherTag;
}

constexpr float kLauncherClimbingWait = 0.01f; // real seconds before the ray, on a wall
constexpr float kLauncherWindUp = 0.5f;        // real seconds before the ray otherwise
constexpr float kLauncherResetWait = 0.5f;     // each of the two waits of a miss
constexpr float kLauncherMoveWait = 1;         // Move repeats the pull after this long
// Press and release must use the same source number, so that the release ends this press.
constexpr int kLauncherInputSource = 7;        // the "X" press of a throw from a wall

void launcherTrace(const char* event, nlohmann::json fields = nlohmann::json::object()) {
    if (!fc::traceEnabled()) return;
    fields["event"] = event;
    fc::trace("launcher", std::move(fields));
}

nlohmann::json launcherVec(const fc::Vec3& v) {
    return {v.x, v.y, v.z};
}

// A hit without an object is reported as the hero's own too, so GenerateRope skips it and can use
// gameObject unchecked afterwards.
bool launcherOwnHit(const fc::RaycastHit& h, const fc::GameObject& hero) {
    if (!h.gameObject) return true;
    const fc::Transform& t = h.gameObject->transform();
    return &t == &hero.transform() || t.isChildOf(hero.transform());
}

} // namespace

fc::Handle<Player> Player::instance_;

void Player::describe(fc::ClassBuilder<Player>& c) {
    c.field("Force", &Player::Force);
    c.field("MaximumDistanceToSetRope", &Player::MaximumDistanceToSetRope);
    c.field("ropeLayerMask", &Player::ropeLayerMask);
    c.field("Rope", &Player::Rope);
    c.field("SpeedEffect", &Player::SpeedEffect);
    c.field("SpiralParent", &Player::SpiralParent);
    c.field("RopeSpiral", &Player::RopeSpiral);
    c.field("PlayerObject", &Player::PlayerObject);
    c.field("LineStartPoint", &Player::LineStartPoint);
    c.field("PlayerAnimator", &Player::PlayerAnimator);
    c.field("TargetPoint", &Player::TargetPoint);
    c.field("Distance", &Player::Distance);
    c.field("CameraTargetRotation", &Player::CameraTargetRotation);
    c.field("SetRope", &Player::SetRope);
    c.field("CanThrowRope", &Player::CanThrowRope);
    c.field("IsInFlying", &Player::IsInFlying);
    c.field("RopeButtonCanClick", &Player::RopeButtonCanClick);
    c.op("GetPlayer", &Player::GetPlayer);
    c.op("ThrowRope", &Player::ThrowRope);
    c.op("GenerateRope", &Player::StartGenerateRope);
    c.op("ResetPlayerAnimation", &Player::StartResetPlayerAnimation);
    c.op("EnableRopeThrow", &Player::EnableRopeThrow);
    c.op("DisableRopeThrow", &Player::DisableRopeThrow);
    c.op("ResetRope", &Player::ResetRope);
    c.op("StartExplosion", &Player::StartExplosion);
    c.op("MoveTowardsPlayer", &Player::MoveTowardsPlayerByName);
    c.op("Move", &Player::MoveByName);
}

// ---- set-up -------------------------------------------------------------------------------

void Player::onCreate() {
    // The handle reads empty once the previous scene's launcher is gone.
    if (instance_ && instance_.get() != this) {
        fc::logError("Player: a second rope launcher in the scene; removing it");
        engine().destroy(this);
        return;
    }
    instance_ = handleAs<Player>();
    // Delayed because the hero registers itself in its own onEnable, which may come after this.
    invoke("GetPlayer", kGetPlayerDelay);
}

void Player::onStart() {
    RopeButtonCanClick = true;
}

// Copies handles from the hero registered at this moment. With none registered the earlier handles
// stay; after a hero change this has to run again.
void Player::GetPlayer() {
    IceHeroPlayer* hero = IceHeroPlayer::Instance();
    if (!hero) return;
    SpiralParent = hero->SpiralParent;
    RopeSpiral = hero->RopeSpiral;
    PlayerObject = hero->gameObject().handle();
    LineStartPoint = hero->LineStartPoint;
    PlayerAnimator = hero->PlayerAnimator;
}

// ---- the throw ----------------------------------------------------------------------------

void Player::ThrowRope() {
    // The ice throw turns the hero and plays its own animation, so the rope waits until
    // IsThrowingSnow is cleared.
    if (const IceHeroPlayer* powers = IceHeroPlayer::Instance(); powers && powers->IsThrowingSnow)
        return;
    if (heroClimbing()) {
        // A tap of "X" lets go of the wall first.
        engine().input().press("X", kLauncherInputSource);
        engine().input().release("X", kLauncherInputSource);
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayRopeSound();
    setAnimBool("ThrowRope", true);
    // The coroutine does the rest after its wait; this method returns with the button locked.
    startSequence(GenerateRope());
    RopeButtonCanClick = false;
    launcherTrace("throw");
}

fc::Sequence Player::GenerateRope() {
    // On a wall the ray follows almost at once, otherwise after half a second for the wind-up.
    // Real seconds keep this independent of the game's time scale.
    co_await fc::WaitRealSeconds{heroClimbing() ? kLauncherClimbingWait : kLauncherWindUp};
    fc::GameObject* hero = PlayerObject.get();
    if (!hero) { // no hero to throw from: the button works again
        setAnimBool("ThrowRope", false);
        RopeButtonCanClick = true;
        co_return;
    }
    // Shown before the ray is cast, so a miss shows it as well; both applyHit and
    // ResetPlayerAnimation put it away.
    showSpiral();
    const fc::Vec3 e = fc::toEuler(hero->transform().rotation());
    // Pitch is dropped: (15, 90, 0) becomes (0, 90, 0). The flight tilts the hero toward its
    // target, and arrive uses this value to stand him up again.
    CameraTargetRotation = fc::fromEuler({0, e.y, e.z});

    std::optional<fc::RaycastHit> found;
    // The rope goes where the hero faces, not where the camera looks. As the loop keeps the first
    // foreign hit, the list has to come nearest first.
    for (const fc::RaycastHit& h : engine().service<fc::PhysicsWorld>().raycastAll(
             aimOrigin(), hero->transform().forward(), MaximumDistanceToSetRope,
             static_cast<uint32_t>(ropeLayerMask), fc::QueryTriggers::Ignore)) {
        if (launcherOwnHit(h, *hero)) continue;
        found = h;
        break;
    }
    if (!found) {
        launcherTrace("miss");
        startSequence(ResetPlayerAnimation());
        co_return;
    }

    // Point and tag are copied and the object is held by handle, because it may be destroyed
    // during the wait below; a raw pointer would then dangle.
    const fc::Vec3 point = found->point;
    const std::string tag = found->gameObject->tag;
    const fc::Handle<fc::GameObject> target = found->gameObject->handle();
    launcherTrace("hit", {{"target", found->gameObject->name},
                          {"tag", tag},
                          {"point", launcherVec(point)},
                          {"distance", found->distance}});
    co_await fc::WaitRealSeconds{launcherRuleFor(tag).delay};
    applyHit(tag, target, point);
}

// A flight needs just the point, so it goes ahead even if the hit object has vanished meanwhile.
// The other actions need the object itself.
void Player::applyHit(const std::string& tag, const fc::Handle<fc::GameObject>& target,
                      const fc::Vec3& point) {
    const LauncherRule& rule = launcherRuleFor(tag);
    stowSpiral();
    if (rule.action == LauncherAction::Fly) {
        setAnimBool("CanFly", true);
        TargetPoint = point;
        ShowRope(point);
        // From here on onPhysicsStep calls fly each step, until arrive clears the flag.
        SetRope = true;
        flightTarget_ = true;
        if (rule.flying) IsInFlying = true;
        return;
    }
    fc::GameObject* caught = target.get();
    if (!caught) { // gone during the wait: the throw is over
        ResetRope();
        setAnimBool("ThrowRope", false);
        RopeButtonCanClick = true;
        return;
    }
    // Patrol cars and gangster vehicles are treated alike.
    if (rule.action != LauncherAction::Helicopter) {
        catchVehicle(*caught, point);
        return;
    }
    // The first message carries the positions and finishes the throw through caught; "CheckLevel"
    // carries none and skips that, so the throw is finished once.
    catchHit("MoveTowardsPlayer", *caught, point);
    catchHit("CheckLevel", *caught, point);
}

// A patrol car or a gangster vehicle: its RopeCatchable, on the hit collider's object or up
// its parents, takes the pull.
void Player::catchVehicle(fc::GameObject& hit, const fc::Vec3& point) {
    RopeCatchable* receiver = hit.getComponentInParent<RopeCatchable>();
    const fc::GameObject* hero = PlayerObject.get();
    // Without a hero the hit point serves as both arguments. The receiver does the pulling; the
    // launcher only passes on the positions.
    if (receiver) receiver->MoveToPlayer(hero ? hero->transform().position() : point, point);
    caught(hit, point, receiver ? 1 : 0, "MoveToPlayer");
}

// Hands the catch by name to the caught thing's own component, up its parents.
void Player::catchHit(const std::string& op, fc::GameObject& hit, const fc::Vec3& point) {
    // If no receiver is found the message still goes to the hit object, and the number of
    // components that took it decides in caught whether the rope is hidden.
    fc::GameObject* receiver = ropeCatchReceiver(hit, op);
    fc::GameObject& to = receiver ? *receiver : hit;
    const fc::GameObject* hero = PlayerObject.get();
    const bool withPoints = op != "CheckLevel";
    const int received =
        withPoints
            ? to.sendMessage(op, ropeCatchArg(hero ? hero->transform().position() : point, point))
            : to.sendMessage(op);
    if (withPoints) caught(hit, point, received, op);
}

// The rope stays out on the caught thing until it lets go; with no receiver the rope would
// stay out for good, so the launcher hides it itself.
void Player::caught(const fc::GameObject& hit, const fc::Vec3& point, int received,
                    const std::string& op) {
    ShowRope(point);
    setAnimBool("ThrowRope", false);
    // The button is released at once, without waiting for the caught thing to arrive.
    RopeButtonCanClick = true;
    // Chosen by object name, not by tag.
    if (hit.name == "Bomb") invoke("StartExplosion", kBombExplosionDelay);
    if (received == 0) invoke("ResetRope", kEnemyResetRopeDelay);
    launcherTrace("catch", {{"target", hit.name}, {"op", op}, {"received", received}});
}

// Ends a miss: rope and spiral vanish after 0.5 s and the button returns after another 0.5 s. With
// the usual wind-up that makes 1.5 s from throw to next throw.
fc::Sequence Player::ResetPlayerAnimation() {
    co_await fc::WaitRealSeconds{kLauncherResetWait};
    stowSpiral();
    ResetRope();
    setAnimBool("ThrowRope", false);
    co_await fc::WaitRealSeconds{kLauncherResetWait};
    RopeButtonCanClick = true;
}

// Registered under the name "GenerateRope"; it casts the rope without the sound, animation and
// button lock that ThrowRope adds.
void Player::StartGenerateRope() {
    startSequence(GenerateRope());
}

void Player::StartResetPlayerAnimation() {
    startSequence(ResetPlayerAnimation());
}

// ---- the flight ---------------------------------------------------------------------------

void Player::onPhysicsStep() {
    const float step = time().deltaTime;
    // The spiral grows only between showSpiral and stowSpiral. The blend factor is capped at 1, so
    // a long step lands on the full length and does not overshoot. At a factor of 0.25 a quarter
    // of the remaining length is added.
    if (fc::GameObject* spiral = RopeSpiral.get(); spiral && CanThrowRope) {
        fc::Transform& t = spiral->transform();
        t.setLocalScale(glm::mix(t.localScale(), fc::Vec3(1, 1, kSpiralLength),
                                 std::min(1.0f, kSpiralGrowRate * step)));
    }
    if (SetRope) fly(step);
}

// The hero's body centre (the ray's origin) moves straight at the target point; the body
// is placed, not pushed, so its own velocity is held at zero.
void Player::fly(float step) {
    fc::GameObject* hero = PlayerObject.get();
    if (!hero) {
        SetRope = false;
        return;
    }
    fc::Transform& t = hero->transform();
    // The transform sits below the aimed point, so the lift is added for the move and taken off
    // again when the position is stored.
    const fc::Vec3 lift = fc::kUp * kAimHeight;
    // Force acts as a speed here: with Force 40 and a step of 0.02 s the hero moves at most 0.8
    // units. moveTowards stops at the target, so a large step cannot pass it.
    const fc::Vec3 centre = fc::moveTowards(t.position() + lift, TargetPoint, Force * step);
    t.setPosition(centre - lift);
    if (auto* body = hero->getComponent<fc::Rigidbody>()) body->setVelocity(fc::Vec3(0));
    Distance = glm::distance(centre, TargetPoint);
    // The hand moves with the hero, so the rope's near end has to be redrawn every step.
    ShowRope(TargetPoint);
    t.setRotation(fc::lookRotation(TargetPoint - centre, fc::kUp));
    if (fc::GameObject* fx = SpeedEffect.get()) fx->setActive(true);
    // Measured after the move, so arrival is handled in the same step, and arrive then replaces
    // the rotation set above.
    if (Distance < kArrivalDistance) arrive();
}

// Undoes what the throw and the flight set up: flags, animation, rope, speed effect and button. It
// runs even without a hero, whose own steps are then skipped.
void Player::arrive() {
    fc::GameObject* hero = PlayerObject.get();
    IsInFlying = false;
    if (hero) {
        fc::Transform& t = hero->transform();
        // fly left the hero pointing along the rope; this restores the level heading saved at the
        // throw.
        t.setRotation(CameraTargetRotation);
        t.setPosition(t.position() + fc::kUp * kArrivalLift);
    }
    setAnimBool("ThrowRope", false);
    setAnimBool("CanFly", false);
    if (fc::Animator* a = PlayerAnimator.get()) a->applyRootMotion = true;
    // Stops onPhysicsStep from calling fly again; without it the hero would be pulled back to the
    // point every step.
    SetRope = false;
    flightTarget_ = false;
    ResetRope();
    if (fc::GameObject* fx = SpeedEffect.get()) fx->setActive(false);
    RopeButtonCanClick = true;
    if (hero)
        if (auto* powers = hero->getComponent<IceHeroPlayer>()) powers->CheckGroundDistance();
    launcherTrace("arrive",
                  {{"at", launcherVec(hero ? hero->transform().position() : TargetPoint)}});
}

// ---- small operations ---------------------------------------------------------------------

void Player::EnableRopeThrow() {
    // Overrides the lock directly, whatever stage a throw is in.
    RopeButtonCanClick = true;
}

void Player::DisableRopeThrow() {
    RopeButtonCanClick = false;
}

// Hides the rope by putting both ends on one point, which leaves a line of no length. The renderer
// stays enabled, so ShowRope needs only new positions.
void Player::ResetRope() {
    fc::LineRenderer* line = Rope.get();
    if (!line) return;
    if (line->positionCount() != 2) line->setPositionCount(2);
    line->setPosition(0, fc::Vec3(0));
    line->setPosition(1, fc::Vec3(0));
}

void Player::StartExplosion() {}

void Player::MoveTowardsPlayer(const fc::Vec3& target, fc::GameObject* enemy) {
    if (!enemy) return;
    auto* body = enemy->getComponent<fc::Rigidbody>();
    if (!body) {
        fc::logError("Player: MoveTowardsPlayer: " + enemy->name + " has no rigid body");
        return;
    }
    // Kept so that Move can repeat the pull toward the same place.
    enemyTarget_ = target;
    // A kinematic body ignores forces, so this must come before the impulse.
    body->isKinematic = false;
    // The offset is not normalised, so the impulse grows with distance: 10 units away gets twice
    // the push of 5.
    body->AddForce((target - enemy->transform().position()) * kEnemyPullImpulse,
                   fc::ForceMode::Impulse);
    invoke("ResetRope", kEnemyResetRopeDelay);
}

// Holds a handle through the wait, because the enemy may be gone a second later; the pull is then
// dropped.
fc::Sequence Player::Move(fc::Handle<fc::GameObject> enemy) {
    co_await fc::WaitRealSeconds{kLauncherMoveWait};
    if (fc::GameObject* e = enemy.get()) MoveTowardsPlayer(enemyTarget_, e);
}

void Player::MoveTowardsPlayerByName(const std::string& arg) {
    // With exceptions turned off, bad JSON gives a discarded value that is not an object, so it
    // ends in the error message below like any other wrong shape.
    const nlohmann::json j = nlohmann::json::parse(arg, nullptr, false);
    const auto target = j.is_object() ? j.find("target") : j.end();
    const auto enemy = j.is_object() ? j.find("enemy") : j.end();
    // Wanted is a form like {"target": [1, 2, 3], "enemy": "Guard"}. is_object is tested first, so
    // the members are examined only on an object.
    if (!j.is_object() || target == j.end() || !target->is_array() || target->size() != 3 ||
        enemy == j.end() || !enemy->is_string()) {
        fc::logError("Player: MoveTowardsPlayer wants {\"target\": [x, y, z], \"enemy\": "
                     "\"name\"}, got " +
                     arg);
        return;
    }
    fc::GameObject* e = engine().findObject(enemy->get<std::string>());
    if (!e) {
        fc::logError("Player: MoveTowardsPlayer: no object " + enemy->get<std::string>());
        return;
    }
    MoveTowardsPlayer(
        {(*target)[0].get<float>(), (*target)[1].get<float>(), (*target)[2].get<float>()}, e);
}

// Takes just a name: the target is the one stored by the last MoveTowardsPlayer.
void Player::MoveByName(const std::string& enemyName) {
    fc::GameObject* e = engine().findObject(enemyName);
    if (!e) {
        fc::logError("Player: Move: no object " + enemyName);
        return;
    }
    startSequence(Move(e->handle()));
}

// ---- the spiral and the drawn rope --------------------------------------------------------

// Shot from the hand: off its parent, along the hero's pitch and heading, growing each step.
void Player::showSpiral() {
    fc::GameObject* spiral = RopeSpiral.get();
    const fc::GameObject* hero = PlayerObject.get();
    if (!spiral || !hero) return;
    // Detached so that the hero's movement does not carry the spiral along; stowSpiral attaches it
    // again.
    spiral->transform().setParent(nullptr);
    spiral->setActive(true);
    const fc::Vec3 e = fc::toEuler(hero->transform().rotation());
    // Roll is left out, so the spiral does not lean when the hero does.
    spiral->transform().setRotation(fc::fromEuler({e.x, e.y, 0}));
    CanThrowRope = true;
}

// Hidden and back on its parent at full retraction, whatever the throw found, so the next
// throw starts from the hand.
void Player::stowSpiral() {
    // Cleared first, so that growth stops even when there is no spiral to hide.
    CanThrowRope = false;
    fc::GameObject* spiral = RopeSpiral.get();
    if (!spiral) return;
    spiral->setActive(false);
    fc::Transform& t = spiral->transform();
    if (fc::GameObject* parent = SpiralParent.get()) {
        t.setParent(&parent->transform(), false);
        // Position and rotation are reset in the parent's space, so this has to follow the
        // re-parenting.
        t.setLocalPosition(fc::Vec3(0));
        t.setLocalRotation(fc::Quat(1, 0, 0, 0));
    }
    // Only the length along Z goes back to 1; the width is kept as it is.
    const fc::Vec3 s = t.localScale();
    t.setLocalScale({s.x, s.y, 1});
}

void Player::ShowRope(const fc::Vec3& target) {
    fc::LineRenderer* line = Rope.get();
    if (!line) return;
    if (line->positionCount() != 2) line->setPositionCount(2);
    // The hand is read at the moment of the call, so a moving hero needs repeated calls, as fly
    // makes.
    line->setPosition(0, handPosition());
    line->setPosition(1, target);
}

fc::Vec3 Player::handPosition() const {
    if (const fc::GameObject* hand = LineStartPoint.get()) return hand->transform().position();
    // Without a hand marker the rope leaves from the body centre, where the ray starts as well.
    return aimOrigin();
}

fc::Vec3 Player::aimOrigin() const {
    const fc::GameObject* hero = PlayerObject.get();
    // Without a hero the last target stands in, so a rope drawn to that target has no length.
    if (!hero) return TargetPoint;
    return hero->transform().position() + fc::kUp * kAimHeight;
}

void Player::setAnimBool(const char* name, bool value) {
    if (fc::Animator* a = PlayerAnimator.get()) a->setBool(name, value);
}

// Climbing is recorded in two places, the powers component and the movement controller, and either
// one is enough.
bool Player::heroClimbing() const {
    if (const IceHeroPlayer* powers = IceHeroPlayer::Instance(); powers && powers->IsInclimb)
        return true;
    const fc::GameObject* hero = PlayerObject.get();
    const auto* controller = hero ? hero->getComponent<ThirdPersonController>() : nullptr;
    return controller && controller->IsClimbing;
}
