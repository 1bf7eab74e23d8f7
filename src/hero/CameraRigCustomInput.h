#pragma once
// Feeds the player's look input into the third-person rig's pan-and-tilt aim, or holds the
// view at fixed input values while the tutorial freezes or presets it.
//
// Scene: put it on the third-person rig's object, next to a VirtualCamera with body
// "framing" (distance about 5, trackedOffset (0, 1.6, 0): it stands behind the hero along
// the view) and aim "panTilt", so that look input orbits the hero. The rig turns input
// values into degrees (value += input x maxSpeed x time); give panTilt.vertical a negative
// maxSpeed so that dragging up looks up. A "follow" body with a "lookAt" aim ignores it.
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Component.h"

#include <string>

class CameraRigCustomInput : public fc::Component {
    FC_COMPONENT(CameraRigCustomInput, fc::Component)
public:
    fc::Handle<fc::VirtualCamera> cam;
    float horizontalSmoothValue = 0.1f;
    float verticalSmoothValue = 0.1f;
    bool useCustomValue = false;
    float h = 0;
    float v = 0;
    // Axis names kept as settings; the look axes read are "RotateHorizontal"/"RotateVertical".
    std::string horizontal = "Mouse X";
    std::string verticle = "Mouse Y";

    // The rig's aim stage, or null without a rig.
    fc::PanTiltAim* pov() const;

    void SetStartPosition();
    void SetRotationAndStopRotation();
    void SetRopeThrowRotation();
    void StartRotation();

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

private:
    float heroHeading() const;
    void reportTutorialLook(float x, float y);
};
