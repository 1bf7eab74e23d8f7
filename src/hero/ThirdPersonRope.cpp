// The hero's rope: aiming at the screen centre, the flight to buildings and stunt points,
// the pull of props, people and cars, the cut in mid-air, gliding and the hard landing.
// Everything runs from the controller's physics step (RopeTask) and input step (Gliding).
#include "hero/FreeClimb.h"
#include "hero/HeroInput.h"
#include "hero/RopeTarget.h"
#include "hero/ThirdPersonController.h"

#include "audio/SoundManager.h"
#include "level/GamePlayUI.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "state/GameManager.h"
#include "world/DestructibleProp.h"

#include <cmath>
#include <string>

namespace {

constexpr float kRopeAimDistance = 300;
constexpr float kRopeBuildingArrival = 2.8f;  // a building flight ends this close to the anchor
constexpr float kRopeStuntArrival = 7;        // a stunt flight lets go this close
constexpr float kRopePullReach = 1.5f;        // a pull ends once the hero is this close
constexpr float kRopeSecondPressDelay = 0.3f; // a held button cuts a flight after this long
constexpr float kRopeFlightPitch = 60;        // forward tilt of the flying body, degrees
constexpr float kRopePropPullForce = 3000;    // the destructible prop's own push per unit
constexpr float kRopeCarPullForce = 80000;
constexpr float kRopeGlideSpeed = 15;
constexpr float kRopeLandingBlastRadius = 15;
constexpr float kRopeLandingDelay = 1.3f;
constexpr double kRopePullLifetime = 2; // the pull's sequence lasts 1.45 s

// Heading of a rotation in degrees: the yaw of its forward axis, or of its up axis when it
// looks straight up or down.
float ropeHeadingOf(const fc::Quat& q) {
    fc::Vec3 f = q * fc::kForward;
    if (f.x * f.x + f.z * f.z < 1e-8f) f = q * (f.y > 0 ? -fc::kUp : fc::kUp);
    return glm::degrees(std::atan2(f.x, f.z));
}

fc::Quat ropeUpright(const fc::Quat& q) {
    return fc::fromEuler({0, ropeHeadingOf(q), 0});
}

// Linear blend of two rotations along the shorter way.
fc::Quat ropeBlend(const fc::Quat& a, fc::Quat b, float t) {
    if (glm::dot(a, b) < 0) b = -b;
    t = glm::clamp(t, 0.0f, 1.0f);
    return glm::normalize(a * (1 - t) + b * t);
}

// The pull's marker moves onto the copy that replaced the pulled prop or person, so the
// rope follows the flying debris or body.
void ropeRideOn(fc::GameObject& marker, const DestructibleProp* prop) {
    if (fc::GameObject* copy = prop ? prop->replacement() : nullptr)
        marker.transform().setParent(&copy->transform());
}

void ropeTrace(const char* event, nlohmann::json fields = nlohmann::json::object()) {
    if (!fc::traceEnabled()) return;
    fields["event"] = event;
    fc::trace("rope", std::move(fields));
}

nlohmann::json ropeVec(const fc::Vec3& v) {
    return {v.x, v.y, v.z};
}

} // namespace

void ThirdPersonController::describeRope(fc::ClassBuilder<ThirdPersonController>& c) {
    c.field("Rope", &ThirdPersonController::Rope);
    c.field("LineStartPoint", &ThirdPersonController::LineStartPoint);
    c.field("RopelayerMask", &ThirdPersonController::RopelayerMask);
    c.field("ropeFlySpeed", &ThirdPersonController::ropeFlySpeed);
    c.field("buildingRopeTimer", &ThirdPersonController::buildingRopeTimer);
    c.field("groundAttack", &ThirdPersonController::groundAttack);
    c.field("radiusDestructionMask", &ThirdPersonController::radiusDestructionMask);
    c.op("ResetThrowRope", &ThirdPersonController::ResetThrowRope);
    c.op("ResetRope", &ThirdPersonController::ResetRope);
    c.op("StopFlyingTowardsBuilding", &ThirdPersonController::StopFlyingTowardsBuilding);
    c.op("CancelRope", &ThirdPersonController::CancelRope);
}

// ---- aiming and starting ------------------------------------------------------------------

RopeAim ThirdPersonController::AimRope() const {
    RopeAim aim;
    fc::Camera* cam = fc::Camera::main(engine());
    if (!cam) return aim;
    const fc::Transform& view = cam->transform();
    // The nearest hit on the mask that is not the hero itself (the camera looks past it).
    for (const fc::RaycastHit& h : engine().service<fc::PhysicsWorld>().raycastAll(
             view.position(), view.forward(), kRopeAimDistance,
             static_cast<uint32_t>(RopelayerMask))) {
        if (ownCollider(h.collider)) continue;
        if (!h.gameObject) return aim;
        aim.target = h.gameObject;
        aim.point = h.point;
        aim.distance = GetDistance(h.point);
        aim.kind = ropeTargetFor(h.gameObject->tag, aim.distance, IsClimbing);
        return aim;
    }
    return aim;
}

bool ThirdPersonController::CheckRopeThrow() {
    const RopeAim aim = AimRope();
    const RopeTargetKind kind = aim.kind;
    switch (kind) {
    case RopeTargetKind::None:
        return false;
    case RopeTargetKind::Building:
    case RopeTargetKind::Stunt:
        (kind == RopeTargetKind::Building ? buildingHit : stuntHit) = true;
        anchorPoint = aim.point;
        transform().lookAt(anchorPoint, fc::kUp);
        break;
    case RopeTargetKind::Human:
    case RopeTargetKind::Car:
    case RopeTargetKind::Prop: {
        (kind == RopeTargetKind::Human ? humanHit
         : kind == RopeTargetKind::Car ? carHit
                                       : propHit) = true;
        hitPosition = aim.point;
        if (fc::GameObject* old = currentHitObj.get()) engine().destroy(old);
        fc::GameObject* marker = engine().createObject("HitPoint");
        marker->transform().setPosition(aim.point);
        marker->transform().setParent(&aim.target->transform());
        currentHitObj = marker->handle();
        break;
    }
    }
    // Guns are dropped for any rope.
    LoseAllWeapon();
    ropeTrace("aim", {{"kind", ropeKindName(kind)},
                      {"target", aim.target->name},
                      {"point", ropeVec(aim.point)},
                      {"distance", aim.distance}});
    return true;
}

void ThirdPersonController::CheckRope() {
    // A held button keeps trying; only its first try tells the player it found nothing.
    const bool firstTry = !ropePressAnswered_;
    ropePressAnswered_ = true;
    if (!CheckRopeThrow()) {
        if (firstTry) {
            ++ropeMisses;
            ropeTrace("miss");
        }
        return;
    }
    if (buildingHit) {
        if (IsClimbing)
            exitClimbForRope();
        else {
            setAnimBool("ThrowRope", true);
            invoke("ResetThrowRope", 0.75f);
        }
        // The far end starts at the hand for every throw; a throw from a wall would
        // otherwise reach out from where the last rope ended.
        if (!tempRopeObj) tempRopeObj = engine().createObject("RopeEnd")->handle();
        tempRopeObj->transform().setPosition(ropeHandPosition());
        const GameManager* gm = GameManager::Instance();
        GamePlayUI* ui = GamePlayUI::Instance();
        if (gm && gm->IsTutorialMode && ui && ui->RopeButton) ui->RopeButton->setActive(false);
    } else if (stuntHit) {
        if (IsClimbing) exitClimbForRope();
    } else {
        pullStartedAt_ = time().time;
        pullSequence_ = startSequence(ThrowRope());
    }
    ropeIsHit = true;
}

void ThirdPersonController::exitClimbForRope() {
    if (FreeClimb* climb = fClimb.get())
        climb->ExitClimbFromClimb();
    else
        gameObject().sendMessage("ExitClimbFromClimb");
}

// ---- the rope step ------------------------------------------------------------------------

void ThirdPersonController::RopeTask() {
    const float step = time().deltaTime;
    if (buildingHit) {
        if (buildingRopeTimer > 0) {
            buildingRopeTimer -= 2 * step;
            fc::GameObject* farEnd = tempRopeObj.get();
            if (buildingRopeTimer < 1 && LineStartPoint && farEnd) {
                const fc::Vec3 p = farEnd->transform().position();
                farEnd->transform().setPosition(glm::mix(p, anchorPoint, std::min(1.0f, step)));
                ShowRope(farEnd->transform().position());
            }
        } else {
            MoveTowardsBuilding(step);
        }
        return;
    }
    if (stuntHit) {
        MoveTowardsStunt(step);
        return;
    }
    // A pull whose sequence was stopped with the component (hero switched off mid-pull)
    // would hold the hero forever.
    if ((propHit || humanHit || carHit) && time().time - pullStartedAt_ > kRopePullLifetime) {
        endPull(true);
        return;
    }
    fc::Rigidbody* body = rb.get();
    if (propHit) SimulateRope();
    if (humanHit) SimulateRope();
    if (carHit) {
        SimulateRope();
        if (carHit) {
            if (body) body->setVelocity(fc::Vec3(0));
            return;
        }
    }
    if ((propHit || humanHit) && body) body->setVelocity(fc::Vec3(0));
}

// ---- flights ------------------------------------------------------------------------------

namespace {

// The flying pose: facing the target's heading, tilted forward, no roll.
fc::Quat ropeFlightPose(const fc::Vec3& from, const fc::Vec3& to) {
    const fc::Vec3 d = to - from;
    const float heading =
        (d.x * d.x + d.z * d.z < 1e-8f) ? 0.0f : glm::degrees(std::atan2(d.x, d.z));
    return fc::fromEuler({kRopeFlightPitch, heading, 0});
}

} // namespace

void ThirdPersonController::MoveTowardsBuilding(float step) {
    IsGrounded = false;
    fc::Rigidbody* body = rb.get();
    const fc::Vec3 pos = transform().position();
    if (glm::distance(pos, anchorPoint) <= kRopeBuildingArrival) {
        checkSecondRope = false;
        if (body) body->setVelocity(fc::Vec3(0));
        const bool climbs = !climbStarted && !stopClimbCheck;
        if (climbs) {
            climbStarted = true;
            IsClimbing = true;
            InitiateClimb();
        }
        ropeIsHit = false;
        buildingHit = false;
        buildingRopeTimer = 2;
        setAnimBool("RopeFly", false);
        checkSecondtimer = 0;
        ResetRope();
        ropeTrace("arrive", {{"kind", "building"}, {"climb", climbs}, {"at", ropeVec(pos)}});
        return;
    }

    ShowRope(anchorPoint);
    setAnimBool("RopeFly", true);
    transform().setRotation(ropeFlightPose(pos, anchorPoint));
    if (body) body->setVelocity(fc::normalizedOrZero(anchorPoint - pos) * ropeFlySpeed);

    // A second press cuts the flight; the first moments are spared so that the press that
    // threw this rope does not cut it at once.
    if (!checkSecondRope) {
        checkSecondRope = true;
        return;
    }
    if (checkSecondtimer <= kRopeSecondPressDelay) checkSecondtimer += step;
    if (checkSecondtimer > kRopeSecondPressDelay &&
        HeroInput(engine().input()).held("RopeButton")) {
        if (FreeClimb* climb = fClimb.get())
            climb->ExitClimbAnimationWhileFlying();
        else
            gameObject().sendMessage("ExitClimbAnimationWhileFlying");
        StopFlyingTowardsBuilding();
        checkSecondtimer = 0;
        ropeTrace("cut", {{"at", ropeVec(pos)}});
    }
}

void ThirdPersonController::StopFlyingTowardsBuilding() {
    transform().setRotation(ropeUpright(transform().rotation()));
    if (fc::Rigidbody* body = rb.get()) body->setVelocity(fc::Vec3(0));
    ropeIsHit = false;
    buildingHit = false;
    setAnimBool("RopeFly", false);
    ResetRope();
    checkSecondRope = false;
}

void ThirdPersonController::MoveTowardsStunt(float /*step*/) {
    const fc::Vec3 pos = transform().position();
    if (glm::distance(pos, anchorPoint) > kRopeStuntArrival) {
        setAnimBool("RopeFly", true);
        ShowRope(anchorPoint);
        transform().setRotation(ropeFlightPose(pos, anchorPoint));
        if (fc::Rigidbody* body = rb.get())
            body->setVelocity(fc::normalizedOrZero(anchorPoint - pos) * ropeFlySpeed);
        return;
    }
    // The hero lets go with its speed and sails on past the point; it faces the point
    // upright so that the fall and glide that follow start level.
    transform().setRotation(ropeUpright(ropeFlightPose(pos, anchorPoint)));
    ropeIsHit = false;
    buildingHit = false;
    stuntHit = false;
    setAnimBool("RopeFly", false);
    ResetRope();
    ropeTrace("arrive", {{"kind", "stunt"}, {"at", ropeVec(pos)}});
}

// ---- pulls --------------------------------------------------------------------------------

fc::Sequence ThirdPersonController::ThrowRope() {
    transform().lookAt(hitPosition, transform().up());
    setAnimBool("ThrowRope", true);
    co_await fc::WaitSeconds{0.25f};
    setAnimBool("ThrowRope", false);
    co_await fc::WaitSeconds{0.25f};
    stimulateRopeNow = true;
    co_await fc::WaitSeconds{0.1f};
    MovePropTowardHero();
    co_await fc::WaitSeconds{0.85f};
    pullSequence_ = 0;
    endPull(false);
}

void ThirdPersonController::SimulateRope() {
    if (!stimulateRopeNow) return;
    fc::GameObject* marker = currentHitObj.get();
    if (!marker) { // the target is gone: nothing left to pull
        endPull(true);
        return;
    }
    const fc::Vec3 target = marker->transform().position();
    if (glm::distance(transform().position(), target) > kRopePullReach) {
        transform().lookAt(target, transform().up());
        ShowRope(target);
    } else {
        endPull(true);
    }
}

void ThirdPersonController::MovePropTowardHero() {
    fc::GameObject* marker = currentHitObj.get();
    if (!marker || !marker->transform().parent()) return;
    fc::GameObject& target = marker->transform().parent()->gameObject();
    const fc::Vec3 d = transform().position() - marker->transform().position();
    DestructibleProp* prop = target.getComponentInParent<DestructibleProp>();
    if (humanHit) {
        // The person's destructible swaps in its body, which the marker rides on.
        if (prop) prop->InstantiatePrefab();
        ropeRideOn(*marker, prop);
    } else if (propHit) {
        // A destructible prop throws a loose copy at the hero; a plain rigid-body prop is
        // yanked itself with the same push, and the marker rides along on it.
        if (prop) {
            prop->InstabtiateWithForce(d);
            ropeRideOn(*marker, prop);
        } else if (fc::Rigidbody* body = target.getComponentInParent<fc::Rigidbody>()) {
            body->AddForce(d * kRopePropPullForce);
        }
    } else if (carHit) {
        if (fc::AudioSource* engineSound = target.getComponentInParent<fc::AudioSource>()) {
            engineSound->setEnabled(false);
            pulledCarAudio_ = engineSound->handleAs<fc::AudioSource>();
        }
        if (fc::Rigidbody* body = target.getComponentInParent<fc::Rigidbody>())
            body->AddForce(d * kRopeCarPullForce);
    }
    ropeTrace("pull", {{"target", target.name}, {"toHero", ropeVec(d)}});
}

void ThirdPersonController::endPull(bool stopPullSequence) {
    if (stopPullSequence && pullSequence_ != 0) stopSequence(pullSequence_);
    pullSequence_ = 0;
    if (fc::AudioSource* engineSound = pulledCarAudio_.get()) engineSound->setEnabled(true);
    pulledCarAudio_ = {};
    ResetRope();
    stimulateRopeNow = false;
    ropeIsHit = false;
    humanHit = false;
    propHit = false;
    carHit = false;
    if (fc::GameObject* marker = currentHitObj.get()) engine().destroy(marker);
    currentHitObj = {};
    // Looking at the pulled thing tilts the body; stand upright again.
    transform().setRotation(ropeUpright(transform().rotation()));
}

void ThirdPersonController::CancelRope() {
    if (propHit || humanHit || carHit || stimulateRopeNow) endPull(true);
    if (buildingHit || stuntHit) {
        buildingHit = false;
        stuntHit = false;
        setAnimBool("RopeFly", false);
        setAnimBool("ThrowRope", false);
    }
    ropeIsHit = false;
    checkSecondRope = false;
    checkSecondtimer = 0;
    ResetRope();
}

// ---- the drawn rope -----------------------------------------------------------------------

fc::Vec3 ThirdPersonController::ropeHandPosition() const {
    if (const fc::GameObject* handObj = LineStartPoint.get())
        return handObj->transform().position();
    if (fc::Animator* a = anim.get())
        if (fc::Transform* bone = a->boneTransform(fc::HumanBone::RightHand))
            return bone->position();
    return transform().position() + fc::kUp * 1.4f;
}

void ThirdPersonController::ShowRope(const fc::Vec3& target) {
    if (!Rope) { // a hero set up without its rope line gets a plain one
        fc::GameObject* line = engine().createObject("Rope", &transform());
        auto* renderer = line->addComponent<fc::LineRenderer>();
        renderer->startWidth = 0.05f;
        renderer->endWidth = 0.035f;
        renderer->material.color = {0.92f, 0.92f, 0.96f, 1};
        Rope = renderer->handleAs<fc::LineRenderer>();
    }
    fc::LineRenderer* line = Rope.get();
    if (!line) return;
    if (line->positionCount() != 2) line->setPositionCount(2);
    line->setPosition(0, target);
    line->setPosition(1, ropeHandPosition());
}

void ThirdPersonController::ResetRope() {
    fc::LineRenderer* line = Rope.get();
    if (!line) return;
    if (line->positionCount() != 2) line->setPositionCount(2);
    line->setPosition(0, fc::Vec3(0));
    line->setPosition(1, fc::Vec3(0));
}

void ThirdPersonController::ResetThrowRope() {
    setAnimBool("ThrowRope", false);
}

// ---- gliding and the hard landing ---------------------------------------------------------

void ThirdPersonController::Gliding() {
    const float dt = time().deltaTime;
    glidingTimer += dt;
    const fc::Vec3 origin = transform().position() + fc::kUp;
    const auto groundWithin = [&](float length) {
        fc::RaycastHit hit;
        return rayIgnoringSelf(origin, -fc::kUp, length, WhatIsGround, hit);
    };
    if (!groundWithin(25)) glidingTimer = 3;
    if (!groundWithin(15)) {
        IsGliding = true;
        glideVerticle += VerticalY * dt;
        setAnimBool("Gliding", true);
        setAnimFloat("vertical", glideVerticle);
        return;
    }
    if (glidingTimer > 2 && groundWithin(6)) HardLanding();
    IsGliding = false;
}

void ThirdPersonController::GlideMotion() {
    const float step = time().deltaTime;
    fc::Rigidbody* body = rb.get();
    const fc::GameObject* dirObj = DirectionTransform.get();
    const fc::Quat dirRot = dirObj ? dirObj->transform().rotation() : transform().rotation();
    if (body)
        body->setVelocity(dirRot * fc::kForward * (kRopeGlideSpeed * VerticalY) -
                          fc::kUp * kRopeGlideSpeed);

    // Lean into turns, slowly: the glide banks over about ten seconds of turning.
    const float yaw = ropeHeadingOf(transform().rotation());
    const float turned = fc::deltaAngle(EulerRotation.y, yaw);
    const float leanTarget = turned > 0.5f ? 1.0f : turned < -0.5f ? -1.0f : 0.0f;
    if (std::fabs(turned) > 0.5f || std::fabs(turned) <= 0.45f) {
        EulerRotation.y = yaw;
        BodyRotation = fc::easeToward(BodyRotation, leanTarget, 0.1f, step);
    }
    setAnimFloat("bodyrotation", BodyRotation);

    const bool armed = isArmedWithWeapon();
    if (!armed) {
        const bool input = std::fabs(HorizontalX) > 0.01f || std::fabs(VerticalY) > 0.01f;
        if (input && CanMove && !WallInFront)
            transform().setRotation(ropeBlend(transform().rotation(), dirRot, 8 * step));
    } else if (!IsRolling) {
        transform().setRotation(
            glm::slerp(transform().rotation(), cameraHeading(), glm::clamp(15 * step, 0.0f, 1.0f)));
    }
    setArmedLayerWeight(IsArmedWeight);
    setAnimBool("armed", IsArmed);
}

void ThirdPersonController::HardLanding() {
    glidingTimer = -5;
    isGonaLand = true;
    if (fc::Animator* a = anim.get()) a->setTrigger("IsGonaLand");
    if (fc::Rigidbody* body = rb.get()) body->AddForce(-fc::kUp * 10000.0f);
    if (GamePlayUI* ui = GamePlayUI::Instance()) {
        if (fc::VirtualCamera* cam = ui->thirdPersonCamera.get()) ui->ChangeCamera(cam, 2);
        ui->ShakeCameraWithDelay(4, kRopeLandingDelay, 0.5f);
    }
    startSequence(PlayEffectWithTIme(groundAttack, kRopeLandingDelay));
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayEffectAtPosition(sound->heroLandingSound, transform().position(), 0.5f, 1);
    startSequence(DestroyInRadius(kRopeLandingBlastRadius, kRopeLandingDelay));
    ropeTrace("hardLanding", {{"at", ropeVec(transform().position())}});
}

fc::Sequence ThirdPersonController::PlayEffectWithTIme(fc::Handle<fc::ParticleSystem> effect,
                                                       float time) {
    co_await fc::WaitSeconds{time};
    if (fc::ParticleSystem* p = effect.get()) p->play();
}

fc::Sequence ThirdPersonController::DestroyInRadius(float radius, float time) {
    co_await fc::WaitSeconds{time};
    const auto colliders = engine().service<fc::PhysicsWorld>().overlapSphere(
        transform().position(), radius, static_cast<uint32_t>(radiusDestructionMask));
    if (colliders.size() < 3) co_return;
    // Distinct objects in collider order (a run of colliders on one object counts once),
    // held by handle: setting one on fire may replace others.
    std::vector<fc::Handle<fc::GameObject>> burning;
    const fc::GameObject* previous = nullptr;
    for (const fc::Collider* c : colliders) {
        const fc::GameObject* o = &c->gameObject();
        if (o != previous) burning.push_back(o->handle());
        previous = o;
    }
    for (auto& h : burning)
        if (fc::GameObject* o = h.get())
            if (auto* prop = o->getComponentInParent<DestructibleProp>())
                prop->InstantiateFirePropInstantly();
    ropeTrace("blast", {{"colliders", colliders.size()}, {"objects", burning.size()}});
}
