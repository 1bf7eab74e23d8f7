/*
 * Moves the camera rig on this object along its track. onStart looks the rig up and logs an
 * unsuitable one, and onPhysicsStep advances it until the end.
 */
#include "missions/DollyTrackAnimator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <algorithm>

void DollyTrackAnimator::describe(fc::ClassBuilder<DollyTrackAnimator>& c) {
    c.field("animateVal", &DollyTrackAnimator::animateVal);
}

void DollyTrackAnimator::onStart() {
    fc::VirtualCamera* cam = gameObject().getComponent<fc::VirtualCamera>();
    rig = cam ? cam->handleAs<fc::VirtualCamera>() : fc::Handle<fc::VirtualCamera>();
    if (!cam || cam->body != fc::CameraBody::Dolly || !cam->dolly.path)
        fc::logError("DollyTrackAnimator on \"" + gameObject().name +
                     "\": no dolly camera rig with a track on this object");
}

void DollyTrackAnimator::onPhysicsStep() {
    fc::VirtualCamera* cam = rig.get();
    if (!cam || !cam->dolly.path) return;
    const float end = cam->dollyMaxPosition();
    // The step is a fixed amount, not scaled by time. The min stops an overshoot: from 9.95 with
    // an end of 10, a step of 0.1 lands on 10.
    if (cam->dolly.pathPosition < end)
        cam->dolly.pathPosition = std::min(end, cam->dolly.pathPosition + animateVal);
}
