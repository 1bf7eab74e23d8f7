#pragma once
// A hover vehicle on its rigid body: each physics step a damped spring at each of four
// corners holds it up near `hoverHeight` over the ground below (a spring without preload,
// so at rest it sags by g / springRate: 0.33 m at 30), and while controllable the thrust
// pushes it along its flat heading and the turn sets its yaw rate; sideways slip is eased
// out. Input comes from the move axes and four touch buttons (accelerate, reverse, left,
// right), or from `throttleInput` / `turnInput` written by code. `ClearButtons` lets go of
// the touch buttons and zeroes the inputs, so nothing held carries over a seat change.
// An optional `engineSound` plays while controllable, its pitch following the speed.
#include "platform/core/Component.h"

#include <array>
#include <string>

namespace fc {

class AudioSource;
class Rigidbody;

class HoverCraft : public Component {
    FC_COMPONENT(HoverCraft, fc::Component)
public:
    Vec2 halfSize{0.8f, 1.6f}; // corners at (±x, 0, ±y) in the object's space
    float hoverHeight = 1.0f;  // the corner springs' free length over the ground
    float springRate = 30;     // 1/s²: lift acceleration per unit below hoverHeight
    float springDamping = 6;   // 1/s: against the corner's vertical speed
    float thrust = 14;         // m/s² at full throttle
    float reverseThrust = 7;   // m/s² backwards
    float maxSpeed = 24;       // m/s: no thrust beyond it
    float turnRate = 1.8f;     // rad/s at full turn
    float grip = 3;            // 1/s: how fast sideways slip is taken out
    bool canControl = false;
    float throttleInput = 0; // -1..1, added to the axis and buttons
    float turnInput = 0;     // -1..1
    std::string throttleAxis = "MoveVertical";
    std::string turnAxis = "MoveHorizontal";
    std::string accelerateButton = "HoverAccelerate";
    std::string reverseButton = "HoverReverse";
    std::string leftButton = "HoverLeft";
    std::string rightButton = "HoverRight";
    Handle<AudioSource> engineSound;

    // The inputs this step would use (axis + buttons + code), each clamped to -1..1.
    float Throttle() const;
    float Turn() const;
    // Corners over ground at the last step (0..4).
    int GroundedCorners() const { return grounded_; }
    // 1 at rest, up to 2 at maxSpeed: the engine sound's pitch.
    float EnginePitch() const;
    void ClearButtons();

    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;

private:
    Rigidbody* body();
    float sum(const std::string& axis, const std::string& plus, const std::string& minus,
              float code) const;
    Handle<Rigidbody> body_;
    int grounded_ = 0;
};

} // namespace fc
