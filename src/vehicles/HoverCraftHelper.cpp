/*
 * Runs a doorless entry and exit as timed calls on the FreeHoverSeat base. The glide's end points
 * are set here, as local poses under sitPos.
 */
#include "vehicles/HoverCraftHelper.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"

void HoverCraftHelper::describe(fc::ClassBuilder<HoverCraftHelper>& c) {
    using T = HoverCraftHelper;
    c.op("GetIn", &T::GetIn);
    c.op("GetOut", &T::GetOut);
}

void HoverCraftHelper::GetIn() {
    if (!beginEntry()) return;
    fc::GameObject* hero = heroObject();
    if (!need(sitPos, "sitPos")) return;
    // No placement: the glide starts where the hero stands, seen from the seat.
    hero->transform().setParent(&sitPos->transform(), true);
    // Read after the parenting, which keeps the world pose, so these are relative to the seat: a
    // hero one unit along the seat's x axis starts at (1, 0, 0) and ends at the origin, unrotated.
    startPos = hero->transform().localPosition();
    startRotation = hero->transform().localRotation();
    endPos = fc::Vec3(0);
    endRotation = fc::Quat(1, 0, 0, 0);
    setCarKinematic(true);
    animFloat("VehicleType", 6);
    animBool("GetIn", true);
    invoke("StartLerping", 0.4f);
    invoke("StopLerping", 1.1f);
    invoke("EnableCar", 1.5f);
}

void HoverCraftHelper::GetOut() {
    if (!beginExit()) return;
    unseatHero();
    setCarKinematic(true);
    invoke("StartGetOf", 0.05f);
    invoke("StartLerping", 0.8f);
    invoke("StopLerping", 1.5f);
    invoke("DisableCar", 1.6f);
}
