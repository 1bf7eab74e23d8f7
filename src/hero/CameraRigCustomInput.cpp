/*
 * Writes look input into the pan-and-tilt aim of the rig on the same object, either from the
 * player's axes or from the fixed values h and v. useCustomValue picks the source: the
 * Set...Rotation methods preset the view and switch to the fixed values, and StartRotation hands
 * it back to the player. onCreate must have found the rig first, since each access goes through
 * pov().
 */
#include "hero/CameraRigCustomInput.h"

#include "level/TutorialReport.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void CameraRigCustomInput::describe(fc::ClassBuilder<CameraRigCustomInput>& c) {
    using T = CameraRigCustomInput;
    c.field("cam", &T::cam);
    c.field("horizontalSmoothValue", &T::horizontalSmoothValue);
    c.field("verticalSmoothValue", &T::verticalSmoothValue);
    c.field("useCustomValue", &T::useCustomValue);
    c.field("h", &T::h);
    c.field("v", &T::v);
    c.field("horizontal", &T::horizontal);
    c.field("verticle", &T::verticle);
    c.op("SetStartPosition", &T::SetStartPosition);
    c.op("SetRotationAndStopRotation", &T::SetRotationAndStopRotation);
    c.op("SetRopeThrowRotation", &T::SetRopeThrowRotation);
    c.op("StartRotation", &T::StartRotation);
}

fc::PanTiltAim* CameraRigCustomInput::pov() const {
    fc::VirtualCamera* rig = cam.get();
    return rig ? &rig->panTilt : nullptr;
}

// The aim's horizontal values count from the heading of the rig's follow target, so the
// start view and the fixed views sit behind the hero whichever way its start pose faces.
float CameraRigCustomInput::heroHeading() const {
    // Without a rig or a follow target the heading is 0, so the presets become world angles.
    const fc::VirtualCamera* rig = cam.get();
    const fc::GameObject* target = rig ? rig->follow.get() : nullptr;
    return target ? target->transform().eulerAngles().y : 0.0f;
}

void CameraRigCustomInput::onCreate() {
    if (auto* rig = gameObject().getComponent<fc::VirtualCamera>())
        cam = rig->handleAs<fc::VirtualCamera>();
    else
        fc::logError("CameraRigCustomInput on '" + gameObject().name +
                     "': no camera rig on the object; look input goes nowhere");
}

void CameraRigCustomInput::onStart() {
    SetStartPosition();
    // The second call takes up a heading that the hero was given in the first 0.1 s.
    invoke("SetStartPosition", 0.1f);
}

void CameraRigCustomInput::SetStartPosition() {
    if (fc::PanTiltAim* p = pov()) {
        p->vertical.value = 15;
        p->horizontal.value = heroHeading();
    }
    // This also ends a hold that was set in the meantime, because StartRotation clears
    // useCustomValue whoever set it.
    invoke("StartRotation", 1);
}

void CameraRigCustomInput::SetRotationAndStopRotation() {
    // h and v are 0 unless something sets them, so the view then stands still at the preset.
    useCustomValue = true;
    if (fc::PanTiltAim* p = pov()) {
        p->vertical.value = 15;
        p->horizontal.value = heroHeading();
    }
}

void CameraRigCustomInput::SetRopeThrowRotation() {
    useCustomValue = true;
    if (fc::PanTiltAim* p = pov()) {
        p->vertical.value = -24;
        // A hero heading of 90 gives a view at 114, turned 24 degrees off its back.
        p->horizontal.value = heroHeading() + 24;
    }
}

void CameraRigCustomInput::StartRotation() {
    useCustomValue = false;
}

// Both branches write both inputs each frame, so no stale value keeps turning the rig. Held frames
// return before the tutorial report, so just the player's own input counts as looking.
void CameraRigCustomInput::onFrame() {
    fc::PanTiltAim* p = pov();
    if (!p) return;
    if (useCustomValue) {
        p->horizontal.inputValue = h * horizontalSmoothValue;
        p->vertical.inputValue = v * verticalSmoothValue;
        return;
    }
    const fc::Input& in = engine().input();
    const float x = in.axis("RotateHorizontal"), y = in.axis("RotateVertical");
    p->horizontal.inputValue = x * horizontalSmoothValue;
    p->vertical.inputValue = y * verticalSmoothValue;
    reportTutorialLook(x, y);
}

// The tutorial's look lesson: any look input reports; the tutorial takes only the first.
void CameraRigCustomInput::reportTutorialLook(float x, float y) {
    if (x == 0 && y == 0) return;
    if (TutorialReport* tutorial = tutorialreport::running()) tutorial->LookInput();
}
