#pragma once
// A ragdoll copy's slide toward where the hero stood when it was made: for `moveTime`
// seconds of physics steps the copy moves there and its hips are pushed along. The prop
// that made the copy switches it through the RagdollPull face (world/RagdollPull.h).
#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "world/RagdollPull.h"

namespace fc {
class Rigidbody;
}

class AddForceTowardPlayer : public fc::Component, public RagdollPull {
    FC_COMPONENT(AddForceTowardPlayer, fc::Component)
public:
    static constexpr float kMoveSpeed = 5; // units per second toward pos, at most
    static constexpr float kHipsPush = 20; // force per unit from the copy to pos
    static constexpr float kDisableBodyDelay = 2;

    float moveTime = 2.5f; // seconds of pull left
    fc::Handle<fc::GameObject> player;
    fc::Handle<fc::Rigidbody> rigidHips;
    bool IsForced = false;
    bool moveToward = true;  // held
    bool disableRig = false; // the copy switches itself off 2 s after it was made
    fc::Vec3 pos{0};         // where the hero stood

    void DisableBody();

    void setForced(bool forced) override { IsForced = forced; }
    fc::Rigidbody* hipsBody() override;

    void onStart() override;
    void onPhysicsStep() override;
};
