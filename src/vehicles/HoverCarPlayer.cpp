/*
 * Moves a rider between a car's door and its seat in delayed stages. DriveHoverCar() parents the
 * rider to the seat and StartDriving() completes the entry; GetOutFromCar() stops the car,
 * MoveToDoorPosition() raises IsExitButtonClick, and onFrame() then walks the rider out and
 * finishes. TakeHoverCar() supplies the car's parts, which the later stages read again through the
 * handles.
 */
#include "vehicles/HoverCarPlayer.h"

#include "level/LevelManager.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "vehicles/HoverCar.h"
#include "vehicles/HoverRiding.h"

fc::Handle<HoverCarPlayer> HoverCarPlayer::instance_;

void HoverCarPlayer::describe(fc::ClassBuilder<HoverCarPlayer>& c) {
    using T = HoverCarPlayer;
    c.field("HoverBody", &T::HoverBody);
    c.field("PlayerGetInCarPosition", &T::PlayerGetInCarPosition);
    c.field("PlayerDrivingPositionOnCar", &T::PlayerDrivingPositionOnCar);
    c.field("HoverCarRigidBody", &T::HoverCarRigidBody);
    c.field("HoverControls", &T::HoverControls);
    c.field("PlayerControls", &T::PlayerControls);
    c.field("SnowBeam", &T::SnowBeam);
    c.field("Trails", &T::Trails);
    c.field("PlayerAnimator", &T::PlayerAnimator);
    c.field("HoverCarAnimator", &T::HoverCarAnimator);
    c.field("IsExitButtonClick", &T::IsExitButtonClick);
    c.field("hovericon", &T::hovericon);
    c.op("DriveHoverCar", &T::DriveHoverCar);
    c.op("GetOutFromCar", &T::GetOutFromCar);
    c.op("FireSnowBeam", &T::FireSnowBeam);
    c.op("StopSnowBeam", &T::StopSnowBeam);
    c.op("StartDriving", &T::StartDriving);
    c.op("MoveToDoorPosition", &T::MoveToDoorPosition);
}

void HoverCarPlayer::onCreate() {
    // Each new rider overwrites the handle, so Instance() gives the one created last.
    instance_ = handleAs<HoverCarPlayer>();
}

void HoverCarPlayer::TakeHoverCar(fc::GameObject& car) {
    const HoverCar* parts = car.getComponent<HoverCar>();
    if (!parts) {
        fc::logError(car.name + " has no HoverCar; " + gameObject().name + " keeps its car");
        return;
    }
    PlayerGetInCarPosition = parts->PlayerGetInCarPosition;
    PlayerDrivingPositionOnCar = parts->PlayerDrivingPositionOnCar;
    SnowBeam = parts->snowBeam;
    HoverCarAnimator = parts->HoverCarAnimator;
    hovericon = parts->hovericon;
    HoverBody = parts->hoverBody;
    // A car without a rigid body leaves the earlier handle in place. HoverControls and
    // PlayerControls are not taken from the car at all.
    if (auto* body = car.getComponent<fc::Rigidbody>())
        HoverCarRigidBody = body->handleAs<fc::Rigidbody>();
    hover::show(parts->carDoorIndicator, false);
}

void HoverCarPlayer::DriveHoverCar() {
    hover::show(hovericon, false);
    fc::GameObject* seat = PlayerDrivingPositionOnCar.get();
    if (!seat) {
        fc::logError(gameObject().name +
                     ": PlayerDrivingPositionOnCar is missing; the rider cannot get in");
        return;
    }
    transform().setParent(&seat->transform());
    // Snapping after the parenting sets the world pose at the door, whatever the new parent did to
    // it. StartDriving() later zeroes the local pose, which puts the rider exactly on the seat.
    hover::snapTo(transform(), PlayerGetInCarPosition, gameObject(), "PlayerGetInCarPosition");
    hover::setBool(PlayerAnimator, "DriveCar", true);
    // "Driving" is true during the two door waits, here and in GetOutFromCar(), and goes back to
    // false when the ride itself begins.
    hover::setBool(HoverCarAnimator, "Driving", true);
    invoke("StartDriving", kDoorTime);
}

void HoverCarPlayer::StartDriving() {
    transform().setLocalPosition(fc::Vec3(0));
    transform().setLocalRotation(fc::Quat(1, 0, 0, 0));
    hover::showControls(HoverControls, true);
    hover::setBool(HoverCarAnimator, "Driving", false);
    hover::setDriven(HoverCarRigidBody, true);
}

void HoverCarPlayer::GetOutFromCar() {
    hover::show(hovericon, true);
    // The body is held kinematic for the whole exit, so physics can't push the car while the rider
    // walks; onFrame() releases it on arrival.
    hover::setKinematic(HoverCarRigidBody, true);
    hover::setDriven(HoverCarRigidBody, false);
    hover::showControls(HoverControls, false);
    // Leaving with the fire button still held must not keep the beam on.
    hover::show(SnowBeam, false);
    hover::setBool(PlayerAnimator, "DriveCar", false);
    hover::setBool(HoverCarAnimator, "Driving", true);
    invoke("MoveToDoorPosition", kDoorTime);
}

void HoverCarPlayer::MoveToDoorPosition() {
    IsExitButtonClick = true;
    hover::setBool(HoverCarAnimator, "Driving", false);
}

void HoverCarPlayer::onFrame() {
    if (!IsExitButtonClick) return;
    fc::GameObject* door = PlayerGetInCarPosition.get();
    // With no door object the walk is skipped and the exit finishes in this frame. Otherwise this
    // returns each frame until stepToward() reports arrival.
    if (door && !hover::stepToward(transform(), door->transform().position(), time().deltaTime))
        return;
    // Clearing the flag first makes the steps below run once per exit.
    IsExitButtonClick = false;
    hover::setKinematic(HoverCarRigidBody, false);
    hover::showControls(PlayerControls, true);
    transform().setParent(nullptr);
    if (LevelManager* lm = hover::level(gameObject())) lm->SetIceHeroPlayerOnExitFromHoverCar();
    fc::logInfo("Exit");
}

void HoverCarPlayer::FireSnowBeam() {
    hover::show(SnowBeam, true);
}
void HoverCarPlayer::StopSnowBeam() {
    hover::show(SnowBeam, false);
}
