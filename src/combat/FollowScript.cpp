/*
 * Sets `challenged` when an object tagged Player enters the trigger, and from then on moves toward
 * `Character` on each frame in which that handle resolves.
 */
#include "combat/FollowScript.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

void FollowScript::describe(fc::ClassBuilder<FollowScript>& c) {
    c.field("Character", &FollowScript::Character);
    c.field("speed", &FollowScript::speed);
    c.field("directionOfCharacter", &FollowScript::directionOfCharacter);
    c.field("challenged", &FollowScript::challenged);
}

void FollowScript::onTriggerEnter(fc::Collider& other) {
    if (other.gameObject().compareTag("Player")) challenged = true;
}

void FollowScript::onFrame() {
    const fc::GameObject* followed = Character.get();
    if (!challenged || !followed) return;
    fc::Transform& t = transform();
    // Only the direction comes from the offset, so the step measures `speed` whether `Character`
    // is 2 or 20 units away.
    directionOfCharacter = fc::normalizedOrZero(followed->transform().position() - t.position());
    t.setPosition(t.position() + directionOfCharacter * speed);
}
