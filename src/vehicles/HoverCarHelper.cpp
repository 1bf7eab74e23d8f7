/*
 * Plays entry and exit through the door as timed calls on the FreeHoverSeat base. Both methods
 * leave at once when beginEntry() or beginExit() refuses.
 */
#include "vehicles/HoverCarHelper.h"

#include "platform/anim/Animator.h"
#include "platform/core/Reflection.h"

void HoverCarHelper::describe(fc::ClassBuilder<HoverCarHelper>& c) {
    using T = HoverCarHelper;
    c.field("leftDoor", &T::leftDoor);
    c.op("GetIn", &T::GetIn);
    c.op("GetOut", &T::GetOut);
}

void HoverCarHelper::GetIn() {
    if (!beginEntry()) return;
    seatHero();
    setCarKinematic(true);
    if (fc::Animator* door = leftDoor.get()) door->setTrigger("Open");
    animBool("GetIn", true);
    setSeatPose(true);
    // The delays all count from this call, not from one another: lerping runs from 0.4 to 1.1 s,
    // and the car is enabled 0.1 s after it stops.
    invoke("StartLerping", 0.4f);
    invoke("StopLerping", 1.1f);
    invoke("EnableCar", 1.2f);
}

void HoverCarHelper::GetOut() {
    if (!beginExit()) return;
    setCarKinematic(true);
    setHeroKinematic(false);
    unseatHero();
    if (fc::Animator* door = leftDoor.get()) door->setTrigger("Open");
    setSeatPose(false);
    invoke("StartGetOf", 0.1f);
    invoke("StartLerping", 0.1f);
    invoke("StopLerping", 0.7f);
    invoke("DisableCar", 1);
}
