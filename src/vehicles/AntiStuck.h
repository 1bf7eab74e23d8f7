#pragma once
// Grows a wheel's radius while an obstacle presses into the front half of the wheel, so the
// wheel climbs a kerb instead of jamming, and shrinks it back once clear. The vehicle and
// tank variants differ only in the owner whose own colliders the rays ignore.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <cstdint>

namespace fc {
class Rigidbody;
class WheelCollider;
} // namespace fc

class AntiStuck : public fc::Component {
    FC_COMPONENT(AntiStuck, fc::Component)
public:
    bool enable = true;
    fc::Handle<fc::GameObject> wheelModel;
    int32_t raysNumber = 36;
    float raysMaxAngle = 180;
    float wheelWidth = 0.3f;
    float correctionSpeed = 10;
    float orgRadius = 0;

    // The deepest press of an obstacle into the wheel now (0 when clear).
    float Push();
    void onCreate() override;
    void onFrame() override;

protected:
    // The owner's body, whose colliders are not obstacles; null counts every hit.
    virtual fc::Rigidbody* ownerBody() = 0;

private:
    fc::WheelCollider* wheel();
    fc::Handle<fc::WheelCollider> wheel_;
};
