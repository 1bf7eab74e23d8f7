#pragma once
// A follower: once the hero enters its trigger it homes in on `Character` for ever, by a
// fixed step each frame (not each second: it is twice as fast at 60 frames a second as at 30).
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace fc {
class Collider;
}

class FollowScript : public fc::Component {
    FC_COMPONENT(FollowScript, fc::Component)
public:
    fc::Handle<fc::GameObject> Character; // followed
    float speed = 0.1f;                   // units per frame
    fc::Vec3 directionOfCharacter{0};
    bool challenged = false; // the hero came close: it follows

    void onFrame() override;
    void onTriggerEnter(fc::Collider& other) override;
};
