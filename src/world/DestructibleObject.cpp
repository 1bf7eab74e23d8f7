/*
 * Breaks an object into its fractured copy when a bullet or a fast enough body hits it. The
 * trigger and contact callbacks lead to Break, which starts breakSequence; the replacement and the
 * slow motion happen there. Several sequences can be under way at once, as contacts repeat while
 * bodies touch, and IsFractured lets only the first of them make the pieces.
 */
#include "world/DestructibleObject.h"

#include "level/HeroSlowMotion.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"

void DestructibleObject::describe(fc::ClassBuilder<DestructibleObject>& c) {
    using T = DestructibleObject;
    c.field("Strength", &T::Strength);
    c.field("FracturedObject", &T::FracturedObject);
    c.field("PositionOffset", &T::PositionOffset);
    c.field("TimeToDestroy", &T::TimeToDestroy);
    c.field("IsFractured", &T::IsFractured);
    c.field("DoSlowmotionWhenDestroy", &T::DoSlowmotionWhenDestroy);
    c.field("DoSlowmotionWhenPlayerIsJumping", &T::DoSlowmotionWhenPlayerIsJumping);
    c.op("Break", &T::Break);
}

void DestructibleObject::Break() {
    startSequence(breakSequence());
}

void DestructibleObject::onTriggerEnter(fc::Collider& other) {
    if (other.gameObject().compareTag("Bullet")) Break();
}

void DestructibleObject::onContactEnter(const fc::Contact& contact) {
    onContact(contact, true);
}

void DestructibleObject::onContactStay(const fc::Contact& contact) {
    onContact(contact, false);
}

void DestructibleObject::onContact(const fc::Contact& contact, bool entering) {
    // A bullet breaks the object at any speed, and is checked first because the rigidbody test
    // below would turn away one without a body.
    if (contact.gameObject && contact.gameObject->compareTag("Bullet")) {
        Break();
        return;
    }
    const fc::Rigidbody* other = contact.rigidbody;
    if (!other) return;
    // The other body's own speed. On the first touch the step has already slowed it, so
    // take its speed from before that step: this side's velocity minus the relative one.
    float speed = other->speed();
    if (entering) {
        const fc::Rigidbody* own = gameObject().getComponent<fc::Rigidbody>();
        const fc::Vec3 ownVelocity = own && !own->isKinematic ? own->velocity() : fc::Vec3(0);
        // The relative velocity is own minus other, so own minus relative gives the other's
        // velocity: for an object at rest and a relative velocity of (0, 0, -6), the other came at
        // 6 m/s, above the 5 needed.
        speed = glm::length(ownVelocity - contact.relativeVelocity);
    }
    if (speed > kBreakSpeed) Break();
}

fc::Sequence DestructibleObject::breakSequence() {
    co_await fc::WaitSeconds{kBreakWait};
    // Checked after the wait, since another sequence may have broken the object during it.
    if (IsFractured) co_return;
    if (FracturedObject) {
        fc::Transform& t = transform();
        // The offset is added along the world axes; it doesn't turn with the object.
        fc::GameObject* pieces =
            engine().instantiate(FracturedObject, t.position() + PositionOffset, t.rotation());
        // The object lives on for 0.1 s, so contacts can still start sequences until then;
        // IsFractured, set below, makes them end without new pieces.
        engine().destroy(&gameObject(), kRemoveDelay);
        if (pieces) engine().destroy(pieces, TimeToDestroy);
        IsFractured = true;
    } else {
        fc::logInfo("There is no 'Fractured Object' linked in " + gameObject().name);
    }
    HeroSlowMotion* camera = engine().findFirst<HeroSlowMotion>();
    if (camera &&
        (DoSlowmotionWhenDestroy || (DoSlowmotionWhenPlayerIsJumping && camera->heroIsJumping())))
        camera->DoSlowMotion(kSlowTimeScale, kSlowLength);
}
