/*
 * Runs a car or motorcycle in two alternating passes that share state through the members. The
 * frame pass tests the floor, checks for overturning, sets `horizontal`, `vertical` and `_break`
 * from the player or the autopilot, and moves the wheel meshes. The physics pass turns those
 * values into steering, motor and brake torque, with anti-roll forces for a car and leaning for a
 * motorcycle. The floor normal and point found in the frame pass are what the motorcycle later
 * aligns itself to.
 */
#include "vehicles/Vehicle.h"

#include "hero/HeroInput.h"
#include "hero/ThirdPersonController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

// The body handle, the hero handle, the collision copy, the eased steering angle and the last
// floor hit are left out: they are worked out while running.
void Vehicle::describe(fc::ClassBuilder<Vehicle>& c) {
    using T = Vehicle;
    c.field("TypeOfVehicle", &T::TypeOfVehicle);
    c.field("horizontal", &T::horizontal);
    c.field("vertical", &T::vertical);
    c.field("_break", &T::_break);
    c.field("MaxVelocity", &T::MaxVelocity);
    c.field("TorqueForce", &T::TorqueForce);
    c.field("BreakForce", &T::BreakForce);
    c.field("Friction", &T::Friction);
    c.field("AntiRoll", &T::AntiRoll);
    c.field("WheelRotationVelocity", &T::WheelRotationVelocity);
    c.field("WheelAngleMax", &T::WheelAngleMax);
    c.field("MotocycleAngleMax", &T::MotocycleAngleMax);
    c.field("SteeringWheel", &T::SteeringWheel);
    c.field("MotorcycleBodyPivot", &T::MotorcycleBodyPivot);
    c.field("MotorcycleRotZ", &T::MotorcycleRotZ);
    c.field("RotZ", &T::RotZ);
    c.field("PlayerLocation", &T::PlayerLocation);
    c.field("LeftHandPositionIK", &T::LeftHandPositionIK);
    c.field("RightHandPositionIK", &T::RightHandPositionIK);
    c.field("LeftFootPositionIK", &T::LeftFootPositionIK);
    c.field("RightFootPositionIK", &T::RightFootPositionIK);
    c.field("AirControl", &T::AirControl);
    c.field("InAirForce", &T::InAirForce);
    c.field("WhatIsGround", &T::WhatIsGround);
    c.field("CenterOfMassPosition", &T::CenterOfMassPosition);
    c.field("WheelColliders", &T::WheelColliders);
    c.field("Wheels", &T::Wheels);
    c.field("KillPlayerWhenHitsTooHard", &T::KillPlayerWhenHitsTooHard);
    c.field("VelocityToKillPLayer", &T::VelocityToKillPLayer);
    c.field("CheckOverturned", &T::CheckOverturned);
    c.field("OverturnedCheckOfsset", &T::OverturnedCheckOfsset);
    c.field("OverturnedCheckScale", &T::OverturnedCheckScale);
    c.field("IsOverturned", &T::IsOverturned);
    c.field("IsOn", &T::IsOn);
    c.field("OnFloor", &T::OnFloor);
    c.field("ControllRotation", &T::ControllRotation);
    c.field("VehicleMesh", &T::VehicleMesh);
    c.field("GenerateOnStart", &T::GenerateOnStart);
    c.field("isAI", &T::isAI);
    c.field("wayPoints", &T::wayPoints);
    c.field("currentWaypoint", &T::currentWaypoint);
    c.field("currentIndex", &T::currentIndex);
    c.field("distance", &T::distance);
    c.field("destinationReached", &T::destinationReached);
}

// Null until onStart has run, or when the object has no Rigidbody, so callers check it.
fc::Rigidbody* Vehicle::body() const {
    return rb_.get();
}

fc::Transform* Vehicle::SeatLocation() {
    return PlayerLocation ? &PlayerLocation->transform() : nullptr;
}

fc::Vec3 Vehicle::SeatVelocity() const {
    const fc::Rigidbody* b = body();
    return b ? b->velocity() : fc::Vec3(0);
}

fc::Vec3 Vehicle::SeatPosition() const {
    return transform().position();
}

void Vehicle::onStart() {
    // Matches the starting `currentIndex` of 0; AutoPilot moves both on together.
    if (isAI && !wayPoints.empty()) currentWaypoint = wayPoints[0];
    if (auto* h = engine().findFirst<ThirdPersonController>())
        pl = h->handleAs<ThirdPersonController>();
    if (auto* b = gameObject().getComponent<fc::Rigidbody>()) {
        rb_ = b->handleAs<fc::Rigidbody>();
        // The marker's local position is used as the centre of mass, so it is expected to sit
        // directly under the vehicle object. floorTest also casts its ray from this marker.
        if (fc::GameObject* com = CenterOfMassPosition.get())
            b->setCenterOfMass(com->transform().localPosition());
    }
    // The pivot is detached so that the body's own turning does not carry it along. MotorcycleLean
    // gives it a world position and rotation each step instead.
    if (TypeOfVehicle == VehicleType::Motorcycle)
        if (fc::GameObject* pivot = MotorcycleBodyPivot.get())
            pivot->transform().setParent(nullptr, true);
    if (GenerateOnStart) makeCollisionCopy();
}

// The mesh's collision stand-in, on its own layer, kept on the mesh every physics step. The
// meshes are primitives, so a box of the mesh's size stands for the triangle copy.
void Vehicle::makeCollisionCopy() {
    fc::GameObject* mesh = VehicleMesh.get();
    if (!mesh) {
        fc::logError("Mesh Collider Correct Generate: need a linked mesh");
        return;
    }
    fc::GameObject* copy = engine().createObject("[Mesh Collider Correct]");
    copy->setLayer(12);
    copy->transform().setPositionAndRotation(mesh->transform().position(),
                                             mesh->transform().rotation());
    // The copy is not parented to the mesh, so the mesh's world scale becomes its local scale.
    copy->transform().setLocalScale(mesh->transform().lossyScale());
    copy->addComponent<fc::BoxCollider>();
    collisionCopy_ = copy->handle();
}

// ---- each frame --------------------------------------------------------------------------

void Vehicle::onFrame() {
    const float dt = time().deltaTime;
    // Runs before the input is read and refreshes OnFloor, ControllRotation and the floor hit,
    // which the motorcycle's lean relies on in the physics steps that follow.
    floorTest(dt);
    if (CheckOverturned) overturnTest(dt);
    HeroInput in(engine().input());
    if (isAI) {
        AutoPilot();
        // AutoPilot leaves `vertical` at 1 even on the call that reaches the last waypoint, so the
        // throttle is settled here, after it.
        vertical = destinationReached ? 0.0f : 1.0f;
    } else {
        horizontal = engine().input().axis("MoveHorizontal");
        vertical = engine().input().axis("MoveVertical");
    }
    // Holding jump forces full throttle over whatever the axis or the autopilot chose, so this has
    // to come after both.
    if (engine().input().held("JumpButton")) vertical = 1;
    _break = engine().input().held("NextWeaponButton") || engine().input().held("CarBrake");
    // Colliders and meshes are paired by index; extra entries in the longer list are ignored.
    for (size_t i = 0; i < WheelColliders.size() && i < Wheels.size(); ++i) {
        fc::WheelCollider* w = WheelColliders[i].get();
        fc::GameObject* m = Wheels[i].get();
        if (!w || !m) continue;
        fc::Vec3 p;
        fc::Quat q;
        w->GetWorldPose(p, q);
        m->transform().setPositionAndRotation(p, q);
    }
}

// Turns part of the way to a pose with the same heading but no pitch or roll. Callers pass a rate
// times dt, so at 0.2 and a 0.02 s frame only 0.004 of the remaining tilt goes each time.
void Vehicle::uprightBy(float fraction) {
    const fc::Quat q = transform().rotation();
    fc::Vec3 e = fc::toEuler(q);
    const fc::Quat upright = fc::fromEuler({0, e.y, 0});
    transform().setRotation(glm::slerp(q, upright, std::clamp(fraction, 0.0f, 1.0f)));
}

void Vehicle::floorTest(float dt) {
    fc::GameObject* origin = CenterOfMassPosition.get();
    const fc::Vec3 from = origin ? origin->transform().position() : transform().position();
    fc::RaycastHit hit;
    auto& physics = engine().service<fc::PhysicsWorld>();
    // The ray follows the vehicle's own down, not the world's, so a track is still found while the
    // vehicle is on its side or upside down in a loop.
    const fc::Vec3 down = -transform().up();
    // With a body, its own colliders are left out of the cast, since the ray starts within the
    // vehicle.
    const bool found =
        body() ? physics.raycastIgnoring(*body(), from, down, hit, kFloorRay,
                                         static_cast<uint32_t>(WhatIsGround),
                                         fc::QueryTriggers::Ignore)
               : physics.raycast(from, down, hit, kFloorRay, static_cast<uint32_t>(WhatIsGround),
                                 fc::QueryTriggers::Ignore);
    if (found) {
        OnFloor = true;
        // On a floor tagged "Loop" this goes false, and MotorcycleLean then holds the lean at 0.
        ControllRotation = !(hit.gameObject && hit.gameObject->compareTag("Loop"));
        floorNormal_ = hit.normal;
        floorPoint_ = hit.point;
        return;
    }
    // In the air the last floor normal and point stay stored, but MotorcycleLean uses them only
    // while OnFloor is true.
    ControllRotation = true;
    OnFloor = false;
    uprightBy(0.2f * dt);
}

void Vehicle::overturnTest(float dt) {
    // Brings the roll into a signed range, so 350 degrees counts as -10 and not as a large tilt.
    const float roll = fc::deltaAngle(0, transform().eulerAngles().z);
    if (std::abs(roll) <= 45) {
        IsOverturned = false;
        return;
    }
    const fc::Transform& t = transform();
    const fc::Vec3 centre = t.position() + t.right() * OverturnedCheckOfsset.x +
                            t.up() * OverturnedCheckOfsset.y +
                            t.forward() * OverturnedCheckOfsset.z;
    auto hits = engine().service<fc::PhysicsWorld>().overlapBox(
        centre, OverturnedCheckScale, t.rotation(), static_cast<uint32_t>(WhatIsGround),
        fc::QueryTriggers::Ignore);
    // Skips colliders belonging to the vehicle, which the box would otherwise find at once. Once
    // set, the flag stays on, even if a later box finds nothing, until the roll is back within 45
    // degrees.
    for (fc::Collider* c : hits)
        if (!c->gameObject().transform().isChildOf(transform()) &&
            &c->gameObject() != &gameObject())
            IsOverturned = true;
    if (IsOverturned) uprightBy(0.3f * dt);
}

// Steers towards the current waypoint and steps to the next one on arrival. A missing waypoint
// ends the trip just as running out of them does.
void Vehicle::AutoPilot() {
    if (destinationReached) return;
    fc::GameObject* target = currentWaypoint.get();
    if (!target) {
        destinationReached = true;
        return;
    }
    // In the vehicle's frame x is the sideways offset. At unit scale, a waypoint 6 to the right
    // and 8 ahead is 10 away, giving a steering input of 0.6, which Drive turns into a target of
    // 27 degrees at the default 45 degree maximum.
    const fc::Vec3 local = transform().inverseTransformPoint(target->transform().position());
    distance = glm::length(target->transform().position() - transform().position());
    // The sine of the bearing; a waypoint on the vehicle itself steers straight.
    horizontal = distance > 1e-4f ? local.x / distance : 0.0f;
    vertical = 1;
    if (distance >= kWaypointReach) return;
    // The index moves first and is checked before use, so passing the end sets destinationReached
    // and leaves `currentWaypoint` on the last one.
    ++currentIndex;
    if (currentIndex < 0 || static_cast<size_t>(currentIndex) >= wayPoints.size()) {
        destinationReached = true;
        return;
    }
    currentWaypoint = wayPoints[static_cast<size_t>(currentIndex)];
}

// ---- each physics step -------------------------------------------------------------------

void Vehicle::onPhysicsStep() {
    const float dt = time().deltaTime;
    // The copy is a separate object, so it has to be put back on the mesh by hand each step.
    if (collisionCopy_)
        if (fc::GameObject* mesh = VehicleMesh.get())
            collisionCopy_->transform().setPositionAndRotation(mesh->transform().position(),
                                                               mesh->transform().rotation());
    // A car gets its step whether or not somebody is in it, so its brakes and anti-roll keep
    // working while parked. A motorcycle does so only when ridden or on autopilot.
    if (TypeOfVehicle == VehicleType::Car) {
        AntiRollStep();
        Drive(dt);
        return;
    }
    // A ridden motorcycle runs under the player's input as it does on autopilot.
    if (isAI || IsOn) {
        MotorcycleLean(dt);
        Drive(dt);
    }
}

// Closes a share of the remaining gap. With rate 5 and dt 0.02 the share is 0.1, so 0 towards 45
// gives 4.5 on the first step. The cap of 1 stops a long step from overshooting.
static float turnToward(float current, float target, float rate, float dt) {
    return current + (target - current) * std::min(1.0f, rate * dt);
}

void Vehicle::Drive(float dt) {
    fc::Rigidbody* b = body();
    // Scales the velocity back to the limit and keeps its direction.
    if (b && b->speed() > MaxVelocity) b->setVelocity(glm::normalize(b->velocity()) * MaxVelocity);
    const bool car = TypeOfVehicle == VehicleType::Car;
    // Little or no steering input makes a car's wheels swing back faster: at the default rate and
    // dt 0.02 the share of the gap closed goes from 0.1 to 0.4.
    const float fast = std::abs(horizontal) <= kStraightenBelow ? 4.0f : 1.0f;
    const float rate = WheelRotationVelocity * (car ? fast : 1.0f);
    steerAngle_ = turnToward(steerAngle_, WheelAngleMax * horizontal, rate, dt);
    // With a driver and no brake held, the brake torque fades as throttle rises: with Friction 200
    // it is 200 at no throttle, 100 at half and 0 at full, in reverse too.
    for (size_t i = 0; i < WheelColliders.size(); ++i) {
        fc::WheelCollider* w = WheelColliders[i].get();
        if (!w) continue;
        // Nobody in: it holds a quarter brake (the autopilot still steers and drives).
        w->brakeTorque = !IsOn    ? BreakForce * 0.25f
                         : _break ? BreakForce
                                  : Friction * (1 - std::abs(vertical));
        if (car) {
            // The order of WheelColliders matters: a car steers with the first two entries, a
            // motorcycle with the first alone.
            if (i < 2) w->steerAngle = steerAngle_;
            if (vertical != 0) w->motorTorque = vertical * TorqueForce;
        } else {
            if (i == 0) w->steerAngle = steerAngle_;
            w->motorTorque = TorqueForce * vertical;
        }
    }
    if (fc::GameObject* sw = SteeringWheel.get()) {
        fc::Vec3 e = sw->transform().localEulerAngles();
        // The stored angle is made signed before easing, so a wheel at 350 degrees moves from -10
        // and does not spin the long way round.
        e.y = turnToward(fc::deltaAngle(0, e.y), steerAngle_, WheelRotationVelocity, dt);
        sw->transform().setLocalEulerAngles(e);
    }
    if (AirControl && IsOn && b) {
        // Sideways input yaws about the up axis with a quarter of the strength that throttle
        // pitches about the right axis: with InAirForce 10, 250 against 1000 at full input.
        b->AddTorque(transform().up() * (InAirForce * 100 * horizontal * 0.25f));
        b->AddTorque(transform().right() * (InAirForce * 100 * vertical));
    }
}

// How far a wheel's spring is stretched: 1 off the ground.
static float suspensionTravel(const fc::WheelCollider& w) {
    fc::WheelHit hit;
    // A suspension distance of 0 also counts as fully stretched, which keeps the division below
    // from failing.
    if (!w.GetGroundHit(hit) || w.suspensionDistance <= 0) return 1;
    const fc::Vec3 local = w.transform().inverseTransformPoint(hit.point);
    // With radius 0.4 and suspension distance 0.2, a contact 0.5 below the collider's origin gives
    // (0.5 - 0.4) / 0.2 = 0.5.
    return (-local.y - w.radius) / w.suspensionDistance;
}

// Treats the first two colliders as one axle and resists the difference in their spring travel.
void Vehicle::AntiRollStep() {
    fc::Rigidbody* b = body();
    if (!b || WheelColliders.size() < 2) return;
    fc::WheelCollider* w0 = WheelColliders[0].get();
    fc::WheelCollider* w1 = WheelColliders[1].get();
    if (!w0 || !w1) return;
    // If wheel 1 is off the ground (1) and wheel 0 is at 0.5, the force is 0.5 * 50000 = 25000.
    // Wheel 0's side is pushed up, and wheel 1 gets nothing because only grounded wheels are
    // pushed.
    const float force = (suspensionTravel(*w1) - suspensionTravel(*w0)) * AntiRoll;
    if (w1->isGrounded())
        b->AddForceAtPosition(w1->transform().up() * -force, w1->transform().position());
    if (w0->isGrounded())
        b->AddForceAtPosition(w0->transform().up() * force, w0->transform().position());
}

// Like turnToward but takes the shorter way round the circle: from 350 to 10 is a turn of +20.
static float easeAngle(float current, float target, float rate, float dt) {
    return current + fc::deltaAngle(current, target) * std::min(1.0f, rate * dt);
}

void Vehicle::MotorcycleLean(float dt) {
    fc::Rigidbody* b = body();
    if (ControllRotation) {
        // Comes out as 1 while the body moves and 0 at a standstill, so speed does not scale the
        // lean but a stopped motorcycle stays upright.
        const float moving = b ? glm::length(fc::normalizedOrZero(b->velocity())) : 0.0f;
        // Full right input under throttle aims for -30 degrees at the default maximum. With
        // negative throttle the target is half that, -15, and is approached more slowly; with
        // neither it returns to 0.
        if (vertical > 0 && horizontal != 0)
            RotZ = easeAngle(RotZ, -horizontal * MotocycleAngleMax * moving, 8, dt);
        else if (vertical < 0)
            RotZ = easeAngle(RotZ, -0.5f * horizontal * MotocycleAngleMax * moving, 3, dt);
        else
            RotZ = easeAngle(RotZ, 0, 6, dt);
    } else {
        RotZ = 0;
    }
    // The lean is written here before the body turns towards this object's world rotation further
    // down; the other way round the body would follow the previous step's lean.
    fc::GameObject* lean = MotorcycleRotZ.get();
    if (lean) {
        fc::Vec3 e = lean->transform().localEulerAngles();
        e.z = RotZ;
        lean->transform().setLocalEulerAngles(e);
    }
    if (fc::GameObject* pivot = MotorcycleBodyPivot.get()) {
        fc::Transform& p = pivot->transform();
        const fc::Vec3 up = OnFloor ? floorNormal_ : fc::kUp;
        // The turn that takes the pivot's up to the wanted up is applied on top of its present
        // rotation. It is then followed gradually, faster on the floor (5) than in the air (0.8).
        const fc::Quat align = fc::fromToRotation(p.up(), up) * p.rotation();
        const fc::Quat aligned =
            glm::slerp(p.rotation(), align, std::min(1.0f, (OnFloor ? 5 : 0.8f) * dt));
        const fc::Vec3 e = fc::toEuler(aligned);
        // Pitch and roll come from the alignment, but the heading is always the vehicle's, so the
        // pivot never steers by itself.
        p.setPositionAndRotation(OnFloor ? floorPoint_ : transform().position(),
                                 fc::fromEuler({e.x, transform().eulerAngles().y, e.z}));
    }
    if (lean)
        transform().setRotation(glm::slerp(transform().rotation(), lean->transform().rotation(),
                                           std::min(1.0f, 3 * dt)));
    if (b) {
        // On the floor, strong angular drag and a frozen z rotation keep physics from tipping the
        // motorcycle, leaving its roll to the lean above. In the air both are relaxed.
        b->angularDrag = OnFloor ? 5.0f : 1.0f;
        b->constraints = OnFloor ? fc::FreezeRotationZ : fc::FreezeNone;
    }
}

void Vehicle::onContactEnter(const fc::Contact& contact) {
    // Only a vehicle with a driver in it can kill, and only if the option is on.
    if (!IsOn || !KillPlayerWhenHitsTooHard) return;
    // The speed it came in at: the impact step has already slowed the body.
    const float forward = glm::dot(contact.relativeVelocity, transform().forward());
    // Only the part along the vehicle's forward counts: a relative velocity of 40 at 60 degrees to
    // it gives 20, below the default limit of 30.
    if (forward > VelocityToKillPLayer)
        if (ThirdPersonController* hero = pl.get()) hero->Health = 0;
}
