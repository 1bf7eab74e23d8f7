#pragma once
// The armed vehicles' orbit camera, on the camera object under a pivot: the pivot sits on the
// target and turns with the look drag (pitch clamped), the camera stands behind it at the
// orbit distance; holding "RunButton" with `stabilizeWeapons` zooms in to aim.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace fc {
class VirtualCamera;
}

class CameraOrbit : public fc::Component {
    FC_COMPONENT(CameraOrbit, fc::Component)
public:
    fc::Handle<fc::GameObject> target;
    float aimingTime = 5; // blend rate of distance and view, per second
    float cameraDistance = 10;
    float cameraFOV = 75;
    float aimingCameraFOV = 45;
    float aimingCameraDistance = 4;
    float MouseSensitivity = 4;
    float ScrollSensitvity = 2; // kept for the scene; nothing reads it
    float OrbitDampening = 10;
    float minRotation = -30, maxRotation = 90; // pitch limits, degrees
    bool stabilizeWeapons = false;
    bool CameraDisabled = false;
    fc::Handle<fc::VirtualCamera> cam; // the camera on this object, taken at start
    fc::Vec2 _LocalRotation{0, 0};     // yaw, pitch in degrees
    float _CameraDistance = 10;
    float _CameraFov = 75;

    // Starts the orbit from a view: its yaw and pitch, and its distance from the target.
    void StartFrom(const fc::Vec3& position, const fc::Quat& rotation);
    void Orbit(float dt);

    void onStart() override;
    void onPhysicsStep() override;

private:
    fc::Transform* pivot() const;
};
