/*
 * Walks a passenger to a taxi, seats it, lets it out and walks it away, reporting to the current
 * taxi mission once when seated and once when dropped. SetTarget starts the first walk, and
 * arriving leads to GetinCar, whose timers run GetInSitPosition and FreezePhysics.
 * LeaveCarPassanger starts the second walk through SetMovePassanger, and arriving again destroys
 * the object. The flags move, isSit and RideCompleted tell these stages apart, so their order of
 * change matters.
 */
#include "missions/Passenger.h"

#include "missions/TaxiHelper.h"
#include "missions/TaxiMission.h"
#include "missions/TaxiMissionManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"

#include <algorithm>

void Passenger::describe(fc::ClassBuilder<Passenger>& c) {
    using T = Passenger;
    c.field("move", &T::move);
    c.field("target", &T::target);
    c.field("rigid", &T::rigid);
    c.field("anim", &T::anim);
    c.field("taxi", &T::taxi);
    c.field("targetLeft", &T::targetLeft);
    c.field("targetRight", &T::targetRight);
    c.field("colider", &T::colider);
    c.field("RideCompleted", &T::RideCompleted);
    c.field("isSit", &T::isSit);
    c.op("GetinCar", &T::GetinCar);
    c.op("GetOutCar", &T::GetOutCar);
    c.op("SetMovePassanger", &T::SetMovePassanger);
    c.op("GetInSitPosition", &T::GetInSitPosition);
    c.op("FreezePhysics", &T::FreezePhysics);
    c.op("UpdateMissionStatus", &T::UpdateMissionStatus);
}

void Passenger::onStart() {
    fc::GameObject& o = gameObject();
    // Handles already set are kept; the empty ones are filled from this object, and the animator
    // may also sit on a child.
    if (!rigid)
        if (auto* r = o.getComponent<fc::Rigidbody>()) rigid = r->handleAs<fc::Rigidbody>();
    if (!anim)
        if (auto* a = o.getComponentInChildren<fc::Animator>()) anim = a->handleAs<fc::Animator>();
    if (!colider)
        if (auto* c = o.getComponent<fc::CapsuleCollider>())
            colider = c->handleAs<fc::CapsuleCollider>();
}

// ---- walking ------------------------------------------------------------------------------

void Passenger::onFrame() {
    if (move) walk();
}

// An empty target just ends the walk: arrive is not called, so the passenger neither boards nor is
// destroyed.
void Passenger::walk() {
    fc::GameObject* to = target.get();
    if (!to) {
        move = false;
        return;
    }
    fc::Transform& t = transform();
    fc::Vec3 d = to->transform().position() - t.position();
    d.y = 0; // the walk and the turn stay level
    const float dist = glm::length(d);
    // Tested before the division below; with kArrive at zero or more, a zero distance never
    // becomes a divisor.
    if (dist <= kArrive) return arrive();
    const fc::Vec3 dir = d / dist;
    const fc::Quat facing = fc::lookRotation(dir);
    // The clamp keeps a slow frame from turning past the target: a product of 1.4 becomes 1, which
    // faces it exactly.
    const float k = std::clamp(kTurnRate * engine().time().deltaTime, 0.0f, 1.0f);
    t.setRotation(glm::slerp(t.rotation(), facing, k));
    // Only the level speed is replaced; the body keeps its own vertical speed, so gravity still
    // acts during the walk.
    if (fc::Rigidbody* body = rigid.get())
        body->setVelocity(dir * kWalkSpeed + fc::Vec3(0, body->velocity().y, 0));
    if (fc::Animator* a = anim.get()) a->setFloat("vertical", 1);
}

// Serves both walks. On the first, isSit and RideCompleted are false, so the passenger boards and
// RideCompleted turns true. On the second, that flag leads to the destroy, and a report still due
// goes out first because its timer belongs to this object.
void Passenger::arrive() {
    move = false;
    if (!isSit && !RideCompleted) GetinCar();
    if (RideCompleted) {
        // The walk from the drop-off has ended; a short one ends before the report is due.
        if (reportDue_) UpdateMissionStatus();
        engine().destroy(&gameObject());
        return;
    }
    RideCompleted = true;
    if (fc::Animator* a = anim.get()) a->setFloat("vertical", 0);
    // After boarding the body is already kinematic and is left alone; this stops a body still
    // dynamic because GetinCar found no taxi.
    if (fc::Rigidbody* body = rigid.get())
        if (!body->isKinematic) body->setVelocity(fc::Vec3(0));
}

// ---- into the taxi ------------------------------------------------------------------------

void Passenger::GetinCar() {
    TaxiHelper* car = taxi.get();
    if (!car) {
        fc::logError(gameObject().name + ": Passenger has no taxi to get into");
        return;
    }
    if (fc::CapsuleCollider* c = colider.get()) c->setEnabled(false);
    if (fc::Animator* a = anim.get()) {
        a->applyRootMotion = true;
        a->setBool("Sit", true);
    }
    move = false;
    isSit = true;
    // Held still while it climbs in: with its collider off a falling body would drop through
    // the road.
    setKinematic(true);
    // Snaps to the exact pose of the walk's target, since the walk ends anywhere within kArrive of
    // it.
    if (fc::GameObject* to = target.get())
        transform().setPositionAndRotation(to->transform().position(), to->transform().rotation());
    // From here the passenger rides with the car; without a sitPos it hangs on the car itself.
    if (fc::GameObject* seat = car->sitPos.get())
        transform().setParent(&seat->transform());
    else
        transform().setParent(&car->transform());
    car->passangerIsPicked = true;
    car->pointSet = true;
    openDoor();
    invoke("GetInSitPosition", kSitDelay);
    invoke("FreezePhysics", kFreezeDelay);
}

// Slides the passenger to the back seat in the space of its parent, so the tween holds good while
// the car moves. With an unrotated parent at (10, 0, 0) and a seat at (10, 1, -1), the local goal
// is (0, 1, -1).
void Passenger::GetInSitPosition() {
    TaxiHelper* car = taxi.get();
    fc::GameObject* seat = car ? car->backSitPos.get() : nullptr;
    fc::Transform* parent = transform().parent();
    if (!seat || !parent) {
        fc::logError(gameObject().name + ": Passenger finds no back seat (TaxiHelper.backSitPos)");
        return;
    }
    const fc::Transform& s = seat->transform();
    const fc::Quat inv = glm::inverse(parent->rotation());
    const fc::Vec3 local = inv * (s.position() - parent->position());
    const fc::Vec3 localEuler = fc::toEuler(inv * s.rotation());
    fc::Tweens& tw = fc::Tweens::of(engine());
    tw.moveLocal(transform(), local, kSitTween);
    tw.rotateLocal(transform(), localEuler, kSitTween);
}

// Ends the boarding: root motion stops moving the body, and the mission hears that the passenger
// is seated.
void Passenger::FreezePhysics() {
    setKinematic(true);
    if (fc::Animator* a = anim.get()) a->applyRootMotion = false;
    if (TaxiMission* job = taxijobs::current())
        job->TaskisCompleted();
    else
        fc::logError(gameObject().name + ": Passenger seated with no taxi mission running");
}

// ---- out of the taxi ----------------------------------------------------------------------

void Passenger::LeaveCarPassanger(fc::GameObject* to) {
    invoke("SetMovePassanger", kWalkOffDelay);
    target = to ? to->handle() : fc::Handle<fc::GameObject>();
    GetOutCar();
}

void Passenger::GetOutCar() {
    if (fc::Animator* a = anim.get()) {
        a->applyRootMotion = true;
        a->setBool("Sit", false);
    }
    isSit = false;
    openDoor();
    // Detached before it is placed, so the passenger stays at the door if the car drives on.
    transform().setParent(nullptr);
    // Out by the door it came in at, beside the car: from the back seat it would walk
    // through the body.
    if (TaxiHelper* car = taxi.get()) {
        // Left wins if both sides are set, and the right point is used if neither is.
        fc::GameObject* door = targetLeft ? car->taxiPointLeft.get() : car->taxiPointRight.get();
        if (door) transform().setPosition(door->transform().position());
    }
    // Raised before the timer is set; the timer or the end of the walk, whichever comes first,
    // uses it up.
    reportDue_ = true;
    invoke("UpdateMissionStatus", kReportDelay);
}

// The body turns dynamic with its collider back, so it never falls without one.
void Passenger::SetMovePassanger() {
    move = true;
    if (fc::CapsuleCollider* c = colider.get()) c->setEnabled(true);
    setKinematic(false);
}

// Clearing the flag before the report makes the later of the two callers return, so one drop-off
// advances the mission once.
void Passenger::UpdateMissionStatus() {
    if (!reportDue_) return;
    reportDue_ = false;
    if (TaxiMission* job = taxijobs::current())
        job->TaskisCompleted();
    else
        fc::logError(gameObject().name + ": Passenger dropped with no taxi mission running");
}

// ---- set-up -------------------------------------------------------------------------------

void Passenger::InitializePasanger(fc::GameObject* to, bool left, bool right, TaxiHelper* car) {
    SetTarget(to, left, right, car);
}

// Also starts the walk, as move is set here; the side flags are kept for the doors and for the way
// out.
void Passenger::SetTarget(fc::GameObject* to, bool left, bool right, TaxiHelper* car) {
    move = true;
    target = to ? to->handle() : fc::Handle<fc::GameObject>();
    taxi = car ? car->handleAs<TaxiHelper>() : fc::Handle<TaxiHelper>();
    targetLeft = left;
    targetRight = right;
}

void Passenger::openDoor() {
    TaxiHelper* car = taxi.get();
    if (!car) return;
    if (targetLeft) car->OpenPassangerLeftDoor();
    if (targetRight) car->OpenPassangerRightDoor();
}

void Passenger::setKinematic(bool on) {
    if (fc::Rigidbody* body = rigid.get()) {
        // The walking speed is dropped on the way to kinematic, so none is left when the body
        // turns dynamic again.
        if (on) body->setVelocity(fc::Vec3(0));
        body->isKinematic = on;
    }
}
