#pragma once
// What the car and motorbike helpers share: the hero's parts they switch, the scene's
// switcher, the entry and exit points, the seat, and the glide that carries the hero into
// the seat or back out beside the vehicle.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/math/Math.h"

namespace fc {
class Animator;
class Collider;
class Ragdoll;
class Rigidbody;
} // namespace fc

class ThirdPersonController;
class VehicalSwitcher;

class SeatHelper : public fc::Component {
    FC_COMPONENT(SeatHelper, fc::Component)
public:
    using ObjectRef = fc::Handle<fc::GameObject>;
    fc::Handle<fc::Ragdoll> charRagdoll;
    fc::Handle<VehicalSwitcher> switcher;
    ObjectRef getOutPos, getInObj;
    fc::Handle<fc::Animator> anim;
    fc::Handle<ThirdPersonController> controller;
    fc::Handle<fc::Rigidbody> rb;
    ObjectRef sitPos;
    // The seat's height for the hero's car states: 0.5 is the usual seat, lower stretches the
    // legs forward (sports car, hover car), higher drops the feet to the floor.
    float seatHeight = 0.5f;
    bool startLerping = false;
    float lerpSpeed = 2;
    fc::Vec3 startPos{0}, endPos{0};
    fc::Quat startRotation{1, 0, 0, 0}, endRotation{1, 0, 0, 0};

    void StartLerping();
    void StopLerping();
    void EnableBones();

    void onStart() override;
    void onFrame() override;

protected:
    fc::GameObject* heroObject() const;
    fc::Rigidbody* heroBody() const;
    fc::Collider* heroCollider() const;
    void setHeroKinematic(bool on);
    void setHeroColliderOn(bool on);
    void setBonesOn(bool on);
    void setCarKinematic(bool on);
    // Places the hero on `getInObj`, parents it to the seat and glides from there to the seat.
    bool seatHero();
    // Unparents the hero and glides from where it sits to `getInObj`.
    void unseatHero();
    // The door-seat states: on entry "Left" says which side the entry point is on; on exit it
    // is cleared (the seated state of that side leads out). "SeatHeight" is this seat's.
    void setSeatPose(bool entering);
    // Whether the entry point stands on the vehicle's left (its local -x).
    bool doorOnLeft() const;
    void animBool(const char* name, bool v);
    void animFloat(const char* name, float v);
    // The view and controls: on entry the car camera rig takes over from the hero's rig at its
    // pose and `controls` replace the hero's; on leaving the reverse, from the rig's pose.
    void switchView(bool toVehicle, const ObjectRef& controls);
    // Scene data a step needs; false (logged with the object's name) when it is missing.
    bool need(const ObjectRef& ref, const char* field) const;
};
