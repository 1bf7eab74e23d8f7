/*
 * Flies a rocket by force alone: one impulse when it starts, then an acceleration along a heading
 * worked out anew each physics step, until the distance check ends the flight with a single blast.
 * `hitPos` must be set before onStart runs, as the first push already uses it.
 */
#include "vehicles/Rocket.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "vehicles/ArmourDamage.h"

void Rocket::describe(fc::ClassBuilder<Rocket>& c) {
    using T = Rocket;
    c.field("rigid", &T::rigid);
    c.field("forceMultiply", &T::forceMultiply);
    c.field("explosion", &T::explosion);
    c.field("hitPos", &T::hitPos);
    c.field("distance", &T::distance);
    c.field("isBlasted", &T::isBlasted);
}

fc::Vec3 Rocket::Heading() const {
    const fc::Vec3 d = hitPos - transform().position();
    const float len = glm::length(d);
    // Dividing by a length near zero would give NaN or a wild direction, so a rocket already at
    // its target gets no push.
    return len < 0.00001f ? fc::Vec3{0} : d / len;
}

void Rocket::onStart() {
    if (!rigid)
        if (auto* b = gameObject().getComponent<fc::Rigidbody>())
            rigid = b->handleAs<fc::Rigidbody>();
    if (fc::Rigidbody* b = rigid.get())
        b->AddForce(Heading() * forceMultiply, fc::ForceMode::Impulse);
}

void Rocket::onPhysicsStep() {
    if (isBlasted) return;
    if (fc::Rigidbody* b = rigid.get())
        b->AddForce(Heading() * forceMultiply, fc::ForceMode::Acceleration);
    distance = glm::length(hitPos - transform().position());
    if (distance > kBlastDistance) return;
    isBlasted = true;
    if (explosion) engine().instantiate(explosion, transform().position(), transform().rotation());
    // The blast is centred on the aim point, though the rocket may still be up to 2 units from it.
    armour::blast(engine(), hitPos, kBlastRadius, kBlastDamage);
    gameObject().setActive(false);
    engine().destroy(&gameObject()); // each rocket is made for one shot
}
