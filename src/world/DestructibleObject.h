#pragma once
// A fracturing object (glass kiosk, crate stack): a bullet, or a body that moves faster
// than 5 m/s, breaks it into its fractured copy, which is removed `TimeToDestroy` seconds
// later. Optionally slows time through the hero camera when it breaks.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

class DestructibleObject : public fc::Component {
    FC_COMPONENT(DestructibleObject, fc::Component)
public:
    float Strength = 0; // held
    fc::TemplateRef FracturedObject;
    fc::Vec3 PositionOffset{0};
    float TimeToDestroy = 15; // seconds the pieces stay
    bool IsFractured = false;
    bool DoSlowmotionWhenDestroy = false;
    bool DoSlowmotionWhenPlayerIsJumping = false;

    static constexpr float kBreakSpeed = 5; // m/s of the other body, strictly more breaks
    static constexpr float kBreakWait = 0.01f;
    static constexpr float kRemoveDelay = 0.1f;
    static constexpr float kSlowTimeScale = 0.1f;
    static constexpr float kSlowLength = 5;

    // Starts the break sequence (what a hit does).
    void Break();

    void onTriggerEnter(fc::Collider& other) override;
    void onContactEnter(const fc::Contact& contact) override;
    void onContactStay(const fc::Contact& contact) override;

private:
    fc::Sequence breakSequence();
    void onContact(const fc::Contact& contact, bool entering);
};
