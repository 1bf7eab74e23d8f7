// The hero's powers on its controller: the eye beam and its tag dispatch, auto-aim with the
// volume sensor and the on-screen marker, and the punch hits of the punch clips.
#include "audio/SoundManager.h"
#include "hero/ThirdPersonController.h"
#include "level/TutorialReport.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Trace.h"
#include "platform/kits/MapMarker.h"
#include "platform/kits/NpcAgent.h"
#include "platform/kits/TriggerSensor.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "world/DestructibleProp.h"
#include "world/IDamageAble.h"

#include <array>
#include <cmath>
#include <limits>
#include <string_view>

namespace {

// Runs the eye beam, the auto-aim and the punch hits. AutoAimStep paces IntelligentAiming, which
// keeps the sensor's nearest object in currentSphereHitObj; the beam bends toward that object and
// otherwise follows the camera. Beam and punches each cast a ray against their own layer mask,
// count the hit and pass it on: the beam to destructible props or damageable things, the punches
// to an NPC agent and the tutorial. The punches also restart the attack timer that InputStep runs
// down.
constexpr float kPowerBeamLength = 230;
constexpr float kPowerAimLift = 1;          // the beam aims this far above an auto-aim target
constexpr float kPowerAimTimerStep = 0.03f; // per physics step, whatever its length
// One beam step on a damageable thing counts as one hit of the damage face.
constexpr float kPowerBeamDamage = 20;
// The ray starts this far behind the bone, so an enemy already touching the fist is still met. Of
// the 0.95 reach, 0.45 lies ahead of the bone.
constexpr float kPowerPunchBackOffset = 0.5f;
constexpr float kPowerPunchReach = 0.95f;
constexpr float kPowerPunchDamage = 30;
constexpr float kPowerPunchRagdollForce = 400;
constexpr float kPowerPunchEffectSeconds = 1;

// How the beam treats what it hits, by tag; any other tag takes damage.
struct BeamTarget {
    std::string_view tag;
    bool searchParents; // the destructible may sit on a parent (a car's body)
};
// A listed tag takes the prop path only: without a DestructibleProp such an object gets nothing,
// and it does not fall back to damage.
constexpr std::array<BeamTarget, 6> kBeamTargets{{
    {"TrafficCar", true},
    {"Car", true},
    {"Props", false},
    {"Pedestrains", false},
    {"Morvane AI", false},
    {"Enemy", false},
}};

// Null stands for an unlisted tag and sends the caller to the damage path.
const BeamTarget* beamTargetFor(const fc::GameObject& o) {
    for (const BeamTarget& t : kBeamTargets)
        if (o.compareTag(t.tag)) return &t;
    return nullptr;
}

void powerPlace(const fc::Handle<fc::GameObject>& object, const fc::Vec3& at) {
    if (fc::GameObject* o = object.get(); o && o->transform().position() != at)
        o->transform().setPosition(at);
}

fc::Vec3 powerPointOf(const fc::Handle<fc::GameObject>& object, const fc::Vec3& fallback) {
    const fc::GameObject* o = object.get();
    return o ? o->transform().position() : fallback;
}

template <class T>
T* powerUpFind(fc::GameObject& from) {
    // Begins at the object itself and climbs, since a hit collider may sit on a limb below the
    // component.
    for (fc::Transform* t = &from.transform(); t; t = t->parent())
        if (T* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
}

} // namespace

// The names are plain strings, so renaming a member in the code leaves the registered name as it
// was.
void ThirdPersonController::describePowers(fc::ClassBuilder<ThirdPersonController>& c) {
    using T = ThirdPersonController;
    c.field("EyeFire", &T::EyeFire);
    c.field("EyeFireLine", &T::EyeFireLine);
    c.field("RedFlare", &T::RedFlare);
    c.field("EyeFireStartPoint", &T::EyeFireStartPoint);
    c.field("EyeFireEndPoint", &T::EyeFireEndPoint);
    c.field("IceAndFireMask", &T::IceAndFireMask);
    c.field("sensor", &T::sensor);
    c.field("intelligentMapMarker", &T::intelligentMapMarker);
    c.field("currentSphereHitObj", &T::currentSphereHitObj);
    c.field("aimCallRefreshtime", &T::aimCallRefreshtime);
    c.field("aimCallTimmer", &T::aimCallTimmer);
    c.field("WhatIsEnemy", &T::WhatIsEnemy);
    c.field("PunchCollisionParticle", &T::PunchCollisionParticle);
    c.field("currentTarget", &T::currentTarget);
    c.field("beamHits", &T::beamHits);
    c.field("punchHits", &T::punchHits);
    c.op("ThrowEyeFireAndIce", &T::ThrowEyeFireAndIce);
    c.op("IntelligentAiming", &T::IntelligentAiming);
    c.op("uppunch", &T::uppunch);
    c.op("Rpunch", &T::Rpunch);
    c.op("Lpunch", &T::Lpunch);
}

// ---- eye fire ------------------------------------------------------------------------------

void ThirdPersonController::showEyeFire(bool on) {
    if (fc::GameObject* e = EyeFire.get(); e && e->activeSelf() != on) e->setActive(on);
    SoundManager* sound = SoundManager::Instance();
    // Runs at every step the beam is on, not just the first.
    if (on && sound) sound->StartEyesFireSound();
    // The loop is shared with the ice: only the beam that started it stops it.
    if (!on && eyeFireShown_ && sound) sound->StopEyesFireSound();
    // Written last, because the stop test above needs the state from before this call.
    eyeFireShown_ = on;
}

void ThirdPersonController::EyeFireStep() {
    const bool roped = ropeIsHit || stimulateRopeNow;
    if (IsEyeFiring && isEnergyAvalible) {
        // Running holds the throw back as well, and leaves the beam as it was. Once the energy is
        // used up, the outer test fails and the beam is switched off.
        if (IsGrounded && !roped && !IsRunning) {
            showEyeFire(true);
            ThrowEyeFireAndIce();
        }
        return; // airborne or roped: the beam keeps its state
    }
    showEyeFire(false);
}

void ThirdPersonController::ThrowEyeFireAndIce() {
    fc::Camera* cam = MyCamera.get();
    // The ray starts at the camera, so without one nothing is turned, drawn or hit.
    if (!cam) return;
    const fc::Transform& eye = cam->transform();
    fc::Vec3 dir = eye.forward();
    // The handle may have become empty since the last aim refresh; the beam then follows the
    // camera again.
    if (fc::GameObject* target = currentSphereHitObj.get()) {
        const fc::Vec3 to =
            target->transform().position() + fc::kUp * kPowerAimLift - eye.position();
        if (glm::length(to) > 1e-4f) dir = glm::normalize(to);
    }
    // A held beam rests on one heading: an unchanged pose is not written again.
    if (fc::Vec3 flat{dir.x, 0, dir.z}; glm::length(flat) > 1e-4f)
        if (const fc::Quat heading = fc::lookRotation(glm::normalize(flat));
            std::abs(glm::dot(heading, transform().rotation())) < 1 - 1e-7f)
            transform().setRotation(heading);

    // Read after the turn above, so a start point carried by the body is already in its new place.
    const fc::Vec3 start = powerPointOf(EyeFireStartPoint, transform().position());
    fc::LineRenderer* line = EyeFireLine.get();
    if (line) {
        line->setPositionCount(2);
        line->setPosition(0, start);
    }
    fc::RaycastHit hit;
    // The ray runs from the camera while the line is drawn from the start point, so what is hit is
    // what the view or the aim points at.
    if (!engine().service<fc::PhysicsWorld>().raycast(eye.position(), dir, hit, kPowerBeamLength,
                                                      static_cast<uint32_t>(IceAndFireMask),
                                                      fc::QueryTriggers::Ignore) ||
        !hit.gameObject) {
        // On a miss the line still needs an end: the end object if there is one, otherwise a point
        // 230 ahead of the start.
        const fc::Vec3 end = powerPointOf(EyeFireEndPoint, start + dir * kPowerBeamLength);
        if (line) line->setPosition(1, end);
        powerPlace(RedFlare, end);
        return;
    }
    if (line) line->setPosition(1, hit.point);
    powerPlace(RedFlare, hit.point);
    // Counts each hit of the ray, even when the object can neither burn nor take damage.
    ++beamHits;
    fc::GameObject& o = *hit.gameObject;
    // Damage is dealt per throw and not scaled by time: five steps on an unlisted damageable
    // object make 5 x 20 = 100.
    if (const BeamTarget* kind = beamTargetFor(o)) {
        DestructibleProp* prop = kind->searchParents ? o.getComponentInParent<DestructibleProp>()
                                                     : o.getComponent<DestructibleProp>();
        if (prop) prop->InstantiateFireProp();
    } else if (IDamageAble* d = o.getComponent<IDamageAble>())
        d->DoDamge(kPowerBeamDamage);
}

// ---- auto-aim ------------------------------------------------------------------------------

void ThirdPersonController::AutoAimStep() {
    // The timer pauses here instead of resetting, so aiming resumes where it left off after a jump
    // or climb.
    if (!IsGrounded || IsClimbing || ropeIsHit) return;
    aimCallTimmer += kPowerAimTimerStep;
    // Strictly greater: with a refresh time of 0.1 the sums 0.03, 0.06 and 0.09 wait, and the
    // fourth call, at 0.12, aims.
    if (aimCallTimmer > aimCallRefreshtime) {
        IntelligentAiming();
        aimCallTimmer = 0;
    }
}

void ThirdPersonController::IntelligentAiming() {
    // A missing sensor is treated like an empty one: no target.
    const fc::TriggerSensor* s = sensor.get();
    fc::GameObject* nearest = s ? FindShortestDistance(s->DetectedObjects()) : nullptr;
    fc::MapMarker* marker = intelligentMapMarker.get();
    if (!nearest) {
        if (marker) {
            marker->ClearTarget();
            marker->Hide();
        }
        // Without this the beam would keep bending toward the last target.
        currentSphereHitObj.reset();
        return;
    }
    // Kept as a handle because the beam reads it on later steps, when the object may be gone.
    currentSphereHitObj = nearest->handle();
    if (marker) {
        marker->SetTarget(nearest);
        marker->Show();
    }
}

fc::GameObject*
ThirdPersonController::FindShortestDistance(const std::vector<fc::GameObject*>& list) const {
    fc::GameObject* best = nullptr;
    // Starting at infinity lets the first object that is not null win at once. An empty list
    // returns null.
    float bestDistance = std::numeric_limits<float>::infinity();
    for (fc::GameObject* o : list) {
        if (!o) continue;
        const float d = GetDistance(o->transform().position());
        if (d < bestDistance) { // strict: the first of equal ones stays
            bestDistance = d;
            best = o;
        }
    }
    return best;
}

// ---- punch hits ----------------------------------------------------------------------------

void ThirdPersonController::uppunch() {
    // The kick strikes from the right foot and, unlike the two arm punches, is not reported to the
    // tutorial.
    punchHit(fc::HumanBone::RightFoot, 2, false);
}

void ThirdPersonController::Rpunch() {
    // Lunges at speed 3, where the other two use 2.
    punchHit(fc::HumanBone::RightLowerArm, 3, true);
}

void ThirdPersonController::Lpunch() {
    punchHit(fc::HumanBone::LeftLowerArm, 2, true);
}

void ThirdPersonController::punchHit(fc::HumanBone bone, float speed, bool tutorialFighter) {
    IsAttacking = true;
    // Restarts the countdown in InputStep, so IsAttacking lasts 0.7 seconds from this moment and
    // not from the button press.
    currenttimetodisable_isattacking = 0;
    fc::Transform& self = transform();
    const fc::Vec3 forward = self.forward();
    // The lunge happens whether or not the ray meets anyone, and it replaces the vertical speed
    // too.
    if (fc::Rigidbody* body = rb.get()) body->setVelocity(forward * speed);
    fc::Animator* a = anim.get();
    const fc::Transform* from = a ? a->boneTransform(bone) : nullptr;
    // A rig without the bone punches from chest height.
    const fc::Vec3 bonePos = from ? from->position() : self.position() + fc::kUp;
    // Used only to orient the hit effect; the ray follows the hero's forward, not the bone's.
    const fc::Quat boneRot = from ? from->rotation() : self.rotation();
    fc::RaycastHit hit;
    if (!engine().service<fc::PhysicsWorld>().raycast(
            bonePos - forward * kPowerPunchBackOffset, forward, hit, kPowerPunchReach,
            static_cast<uint32_t>(WhatIsEnemy), fc::QueryTriggers::Ignore) ||
        !hit.gameObject)
        return;
    ++punchHits;
    fc::GameObject& o = *hit.gameObject;
    // The hero's own object is passed along as the source of the damage.
    if (fc::NpcAgent* agent = powerUpFind<fc::NpcAgent>(o))
        agent->Damage(kPowerPunchDamage, fc::AgentTargetType::Player, &gameObject(),
                      kPowerPunchRagdollForce, false);
    // Reported for any object the ray met, even one without an agent.
    if (tutorialFighter)
        if (TutorialReport* tutorial = tutorialreport::running()) tutorial->PunchHit(o);
    if (PunchCollisionParticle)
        if (fc::GameObject* effect =
                engine().instantiate(PunchCollisionParticle, hit.point, boneRot))
            engine().destroy(effect, kPowerPunchEffectSeconds);
}
