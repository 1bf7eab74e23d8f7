#pragma once
// What a ragdoll copy offers the prop that spawned it: the pull toward the hero can be
// switched off and its hips pushed. Declared here so that world/ never includes the walkers'
// folder; their AddForceTowardPlayer implements it.
namespace fc {
class Rigidbody;
}

class RagdollPull {
public:
    virtual void setForced(bool forced) = 0; // the component's IsForced
    virtual fc::Rigidbody* hipsBody() = 0;   // its rigidHips; null when unset

protected:
    ~RagdollPull() = default;
};
