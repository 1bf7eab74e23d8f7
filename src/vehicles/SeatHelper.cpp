/*
 * Gives the vehicle helpers the steps of getting in and out, while the order of those steps is
 * left to the caller. onStart gathers the hero's parts through the switcher, and the small setters
 * then act on whichever parts were found. seatHero and unseatHero set the ends of a glide in
 * `startPos`, `endPos` and the two rotations. The glide itself runs in onFrame, between
 * StartLerping and StopLerping.
 */
#include "vehicles/SeatHelper.h"

#include "vehicles/DriveView.h"

#include "hero/ThirdPersonController.h"
#include "level/LevelSetupHelpers.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/kits/Ragdoll.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "vehicles/VehicalSwitcher.h"

#include <algorithm>

void SeatHelper::describe(fc::ClassBuilder<SeatHelper>& c) {
    using T = SeatHelper;
    c.field("charRagdoll", &T::charRagdoll);
    c.field("switcher", &T::switcher);
    c.field("getOutPos", &T::getOutPos);
    c.field("getInObj", &T::getInObj);
    c.field("anim", &T::anim);
    c.field("controller", &T::controller);
    c.field("rb", &T::rb);
    c.field("sitPos", &T::sitPos);
    c.field("seatHeight", &T::seatHeight);
    c.field("startLerping", &T::startLerping);
    c.field("lerpSpeed", &T::lerpSpeed);
    c.field("startPos", &T::startPos);
    c.field("startRotation", &T::startRotation);
    c.field("endPos", &T::endPos);
    c.field("endRotation", &T::endRotation);
    c.op("StartLerping", &T::StartLerping);
    c.op("StopLerping", &T::StopLerping);
    c.op("EnableBones", &T::EnableBones);
}

// References set in the scene are kept, and the empty ones are looked up here. The hero's parts
// all come from the switcher's `character`, so the switcher has to be found first.
void SeatHelper::onStart() {
    if (!switcher)
        if (auto* s = engine().findFirst<VehicalSwitcher>())
            switcher = s->handleAs<VehicalSwitcher>();
    if (!rb)
        if (auto* body = gameObject().getComponentInParent<fc::Rigidbody>())
            rb = body->handleAs<fc::Rigidbody>();
    fc::GameObject* hero = nullptr;
    if (VehicalSwitcher* s = switcher.get()) hero = s->character.get();
    if (!hero) {
        fc::logError(gameObject().name + ": " + classInfo().name +
                     ": no VehicalSwitcher with a character in the scene");
        // The hero's parts that the scene did not set stay empty from here on, and the methods
        // that use them then do nothing.
        return;
    }
    if (!controller)
        if (auto* c = hero->getComponent<ThirdPersonController>())
            controller = c->handleAs<ThirdPersonController>();
    if (!anim)
        if (auto* a = hero->getComponent<fc::Animator>()) anim = a->handleAs<fc::Animator>();
    if (!charRagdoll)
        if (auto* r = hero->getComponent<fc::Ragdoll>()) charRagdoll = r->handleAs<fc::Ragdoll>();
}

// Glides by easing: `startPos` and `startRotation` hold the present pose, and each frame moves
// them a share of what is left. With `lerpSpeed` 2 and a frame of 0.02 s the share is 0.04, so 1 m
// to go becomes 0.96 m. The steps shrink near the end and the glide does not end itself;
// StopLerping does that.
void SeatHelper::onFrame() {
    if (!startLerping) return;
    fc::GameObject* hero = heroObject();
    if (!hero) return;
    const float dt = time().deltaTime;
    // The clamp keeps a long frame from overshooting: at 0.6 s and speed 2 the product is 1.2, and
    // the hero lands exactly on the end pose.
    const float t = std::clamp(dt * lerpSpeed, 0.0f, 1.0f);
    startPos = glm::mix(startPos, endPos, t);
    startRotation = glm::slerp(startRotation, endRotation, std::clamp(dt * lerpSpeed, 0.0f, 1.0f));
    // The pose is written as local, which fits both uses: seatHero gives it in the seat's frame,
    // and unseatHero leaves the hero without a parent, where local and world are the same.
    hero->transform().setLocalRotation(startRotation);
    hero->transform().setLocalPosition(startPos);
}

// The hero's body is made kinematic so that physics does not pull against the glide.
void SeatHelper::StartLerping() {
    startLerping = true;
    setHeroKinematic(true);
}

// The hero stays kinematic after this; setHeroKinematic(false) is what gives him back to physics.
void SeatHelper::StopLerping() {
    startLerping = false;
}

void SeatHelper::EnableBones() {
    setBonesOn(true);
}

// The hero is reached through his controller, so without one the glide, seatHero and unseatHero
// leave him alone.
fc::GameObject* SeatHelper::heroObject() const {
    ThirdPersonController* c = controller.get();
    return c ? &c->gameObject() : nullptr;
}

fc::Rigidbody* SeatHelper::heroBody() const {
    ThirdPersonController* c = controller.get();
    return c ? c->rb.get() : nullptr;
}

// Takes the first collider on the hero's own object that is not a trigger, so his trigger zones
// are not switched along with his solid shape. The result is null when he has none.
fc::Collider* SeatHelper::heroCollider() const {
    if (fc::GameObject* hero = heroObject())
        for (fc::Collider* col : hero->getComponents<fc::Collider>())
            if (!col->isTrigger) return col;
    return nullptr;
}

void SeatHelper::setHeroKinematic(bool on) {
    if (fc::Rigidbody* b = heroBody()) b->isKinematic = on;
}

void SeatHelper::setHeroColliderOn(bool on) {
    if (fc::Collider* col = heroCollider()) col->setEnabled(on);
}

void SeatHelper::setBonesOn(bool on) {
    if (fc::Ragdoll* r = charRagdoll.get()) r->SetAllBones(on);
}

void SeatHelper::setCarKinematic(bool on) {
    if (fc::Rigidbody* b = rb.get()) b->isKinematic = on;
}

bool SeatHelper::need(const ObjectRef& ref, const char* field) const {
    if (ref) return true;
    fc::logError(gameObject().name + ": " + classInfo().name + "." + field +
                 " is missing; the step is skipped");
    return false;
}

bool SeatHelper::doorOnLeft() const {
    const fc::GameObject* entry = getInObj.get();
    // With no entry point the left side is assumed.
    if (!entry) return true;
    // In the vehicle's own frame the side does not depend on where the vehicle faces: an entry
    // point at x = -1.2 is on the left, one at 0.8 on the right, and 0 counts as left.
    return transform().inverseTransformPoint(entry->transform().position()).x <= 0;
}

void SeatHelper::setSeatPose(bool entering) {
    animBool("Left", entering && doorOnLeft());
    animFloat("VehicleType", 0);
    animFloat("SeatHeight", seatHeight);
}

// Everything is checked before the hero is touched, so a false result leaves him where he was. The
// caller still has to call StartLerping to make him move.
bool SeatHelper::seatHero() {
    fc::GameObject* hero = heroObject();
    if (!hero || !need(getInObj, "getInObj") || !need(sitPos, "sitPos")) return false;
    fc::Transform& entry = getInObj->transform();
    fc::Transform& seat = sitPos->transform();
    hero->transform().setPositionAndRotation(entry.position(), entry.rotation());
    // Passing true keeps his world pose while he changes parent, so he stays at the entry point
    // until the glide moves him.
    hero->transform().setParent(&seat, true);
    // The seat carries him: a hero left "in the air" would sink out of it, as his physics
    // step pulls an airborne hero down while he sits.
    if (ThirdPersonController* c = controller.get()) c->IsGrounded = true;
    // The glide starts where the hero stands, in the seat's frame, so nothing jumps.
    startPos = hero->transform().localPosition();
    startRotation = hero->transform().localRotation();
    // A zero position and an identity rotation in the seat's frame are the seat's own pose, so the
    // glide still ends in the seat if the vehicle moves meanwhile.
    endPos = fc::Vec3(0);
    endRotation = fc::Quat(1, 0, 0, 0);
    return true;
}

void SeatHelper::unseatHero() {
    fc::GameObject* hero = heroObject();
    if (!hero) return;
    // Both ends are taken in world space, because the hero has no parent once this method is done.
    startPos = hero->transform().position();
    startRotation = hero->transform().rotation();
    if (fc::GameObject* entry = getInObj.get()) {
        endPos = entry->transform().position();
        endRotation = entry->transform().rotation();
    } else {
        // Without an entry point the glide ends where it starts, and the hero stays in place.
        endPos = startPos;
        endRotation = startRotation;
    }
    hero->transform().setParent(nullptr, true);
}

void SeatHelper::animBool(const char* name, bool v) {
    if (fc::Animator* a = anim.get()) a->setBool(name, v);
}

void SeatHelper::animFloat(const char* name, float v) {
    if (fc::Animator* a = anim.get()) a->setFloat(name, v);
}

void SeatHelper::switchView(bool toCar, const ObjectRef& controls) {
    if (toCar)
        driveview::toVehicle(switcher.get(), gameObject(), getInObj, controls, nullptr);
    else
        driveview::toHero(switcher.get(), gameObject(), controls);
}
