/*
 * Computes a rig's pose: updateState seeds a fresh state from the object's transform, bodyAndAim
 * places and turns it, and noise and impulses go in as corrections, with extensions run after each
 * stage. The stored result is the history that damping starts from in the next update, and
 * hasHistory_ tells whether it may be used. Only the raw pose goes back to the transform, so shake
 * does not build up from one update to the next.
 */
#include "platform/camera/VirtualCamera.h"

#include "platform/camera/CameraExtension.h"
#include "platform/camera/CameraRigs.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <cmath>
#include <numbers>

namespace fc {

void FollowBody::describe(RecordBuilder<FollowBody>& b) {
    b.field("offset", &FollowBody::offset);
    b.field("bindingMode", &FollowBody::bindingMode);
    b.field("damping", &FollowBody::damping);
}
void FramingBody::describe(RecordBuilder<FramingBody>& b) {
    b.field("distance", &FramingBody::distance);
    b.field("trackedOffset", &FramingBody::trackedOffset);
    b.field("damping", &FramingBody::damping);
}
void DollyBody::describe(RecordBuilder<DollyBody>& b) {
    b.field("path", &DollyBody::path);
    b.field("pathPosition", &DollyBody::pathPosition);
    b.field("positionUnits", &DollyBody::positionUnits);
    b.field("pathOffset", &DollyBody::pathOffset);
}
void LookAtAim::describe(RecordBuilder<LookAtAim>& b) {
    b.field("trackedOffset", &LookAtAim::trackedOffset);
    b.field("damping", &LookAtAim::damping);
}
void PanTiltAim::describe(RecordBuilder<PanTiltAim>& b) {
    b.field("horizontal", &PanTiltAim::horizontal);
    b.field("vertical", &PanTiltAim::vertical);
}
void NoiseStage::describe(RecordBuilder<NoiseStage>& b) {
    b.field("amplitudeGain", &NoiseStage::amplitudeGain);
    b.field("frequencyGain", &NoiseStage::frequencyGain);
    b.field("positionAmplitude", &NoiseStage::positionAmplitude);
    b.field("rotationAmplitude", &NoiseStage::rotationAmplitude);
    b.field("frequency", &NoiseStage::frequency);
}

void VirtualCamera::describe(ClassBuilder<VirtualCamera>& c) {
    c.field("priority", &VirtualCamera::priority_);
    c.field("follow", &VirtualCamera::follow);
    c.field("lookAt", &VirtualCamera::lookAt);
    c.field("fieldOfView", &VirtualCamera::fieldOfView);
    c.field("body", &VirtualCamera::body);
    c.field("aim", &VirtualCamera::aim);
    c.field("followBody", &VirtualCamera::followBody);
    c.field("framing", &VirtualCamera::framing);
    c.field("dolly", &VirtualCamera::dolly);
    c.field("lookAtAim", &VirtualCamera::lookAtAim);
    c.field("panTilt", &VirtualCamera::panTilt);
    c.field("noise", &VirtualCamera::noise);
    c.field("listenToImpulses", &VirtualCamera::listenToImpulses);
}

namespace {
// Fraction of a gap closed in `dt` when `damping` seconds close 99% of it.
float dampFraction(float damping, float dt) {
    // Zero damping closes the whole gap at once, and the early return also avoids dividing by
    // zero.
    if (damping <= 0) return 1;
    // The exponential is the part of the gap left over. With damping 1, a step of 0.5 seconds
    // leaves 0.1 and closes 90%; two steps of 0.25 end at the same place, so easing toward a still
    // target does not depend on the frame rate.
    return 1 - std::exp(-std::log(100.0f) * dt / damping);
}

// Heading-only rotation of `q` (roll and pitch dropped).
Quat headingOf(const Quat& q) {
    Vec3 f = q * kForward;
    f.y = 0;
    // A target facing straight up or down has no heading; it gets the identity instead of a look
    // rotation along a zero vector.
    return glm::length(f) < 1e-5f ? Quat(1, 0, 0, 0) : lookRotation(f);
}

// Smooth value in [-1, 1] for axis `i` at time `t`: two detuned sines.
float wave(double t, int i) {
    constexpr double kTwoPi = 2 * std::numbers::pi;
    // The weights 0.6 and 0.4 bound the sum to 1. The phase differs by axis so that they do not
    // move in step, and the two sines line up again only every 100 units of `t`.
    const double phase = 0.37 * i;
    return static_cast<float>(0.6 * std::sin(kTwoPi * (t + phase)) +
                              0.4 * std::sin(kTwoPi * (1.73 * t + 2 * phase)));
}
} // namespace

void VirtualCamera::onEnable() {
    CameraRigs::of(engine()).add(*this);
    // The stored pose may be old by now, so the first update after enabling snaps to its target
    // instead of easing from there.
    hasHistory_ = false;
}

void VirtualCamera::onDisable() {
    CameraRigs::of(engine()).remove(*this);
}

void VirtualCamera::setPriority(int32_t value) {
    priority_ = value;
    // The stamp is renewed even when the value is unchanged, so setting the same priority again
    // wins a tie.
    CameraRigs::of(engine()).touch(*this);
}

float VirtualCamera::dollyMaxPosition() const {
    const DollyTrack* path = dolly.path.get();
    return path ? path->maxPosition(dolly.positionUnits) : 0.0f;
}

void VirtualCamera::bodyAndAim(CameraState& s, float dt) {
    const GameObject* followObj = follow.get();
    const GameObject* lookObj = lookAt.get();
    if (body == CameraBody::Follow && followObj) {
        const Transform& t = followObj->transform();
        const Vec3 offset = followBody.bindingMode == FollowBinding::World
                                ? followBody.offset
                                : headingOf(t.rotation()) * followBody.offset;
        const Vec3 target = t.position() + offset;
        // state_ holds the last position after the extensions had changed it, so a camera pushed
        // in by a collision eases back out from where it was pushed to.
        s.rawPosition =
            hasHistory_ ? glm::mix(state_.rawPosition, target, dampFraction(followBody.damping, dt))
                        : target;
    } else if (body == CameraBody::Framing && followObj) {
        // The aim stage has not run yet, so the camera backs away along the last update's view, or
        // along the object's own rotation on the first one.
        const Vec3 target =
            followObj->transform().position() + framing.trackedOffset -
            (hasHistory_ ? state_.rawOrientation : s.rawOrientation) * kForward * framing.distance;
        s.rawPosition =
            hasHistory_ ? glm::mix(state_.rawPosition, target, dampFraction(framing.damping, dt))
                        : target;
    } else if (body == CameraBody::Dolly && dolly.path) {
        // The dolly position is not damped, and pathOffset is added in world axes, after the
        // track's transform.
        s.rawPosition =
            dolly.path->evaluate(dolly.pathPosition, dolly.positionUnits) + dolly.pathOffset;
    }
    // Must come before the aim, which looks from the position the extensions leave here.
    runExtensions(CameraStage::Body, s, dt);

    if (aim == CameraAim::LookAt && (lookObj || followObj)) {
        const Vec3 target =
            (lookObj ? lookObj : followObj)->transform().position() + lookAtAim.trackedOffset;
        const Quat want = lookRotation(target - s.rawPosition);
        s.rawOrientation = hasHistory_ ? glm::slerp(state_.rawOrientation, want,
                                                    dampFraction(lookAtAim.damping, dt))
                                       : want;
    } else if (aim == CameraAim::PanTilt) {
        // These axes take input only while this aim runs, and their angles replace the orientation
        // outright, without damping.
        panTilt.horizontal.update(dt, engine().input());
        panTilt.vertical.update(dt, engine().input());
        s.rawOrientation = fromEuler({panTilt.vertical.value, panTilt.horizontal.value, 0});
    }
    runExtensions(CameraStage::Aim, s, dt);
}

void VirtualCamera::applyNoise(CameraState& s, float dt) {
    // Summing steps, rather than scaling the game time, lets a gain change alter the speed without
    // a jump in the wave. The clock also runs while the amplitude is 0.
    noiseTime_ += static_cast<double>(dt) * noise.frequencyGain * noise.frequency;
    if (noise.amplitudeGain != 0) {
        const Vec3 n(wave(noiseTime_, 0), wave(noiseTime_, 1), wave(noiseTime_, 2));
        const Vec3 r(wave(noiseTime_, 3), wave(noiseTime_, 4), wave(noiseTime_, 5));
        // Noise is turned into the camera's axes, so its x moves the view sideways whichever way
        // the rig faces.
        s.positionCorrection +=
            s.rawOrientation * (noise.positionAmplitude * n * noise.amplitudeGain);
        s.orientationCorrection =
            s.orientationCorrection * fromEuler(noise.rotationAmplitude * r * noise.amplitudeGain);
    }
    // Impulses are added in world axes, and also when the noise amplitude is 0.
    if (listenToImpulses)
        s.positionCorrection += CameraRigs::of(engine()).impulseAt(engine().time().time);
}

void VirtualCamera::runExtensions(CameraStage stage, CameraState& s, float dt) {
    for (CameraExtension* e : gameObject().getComponents<CameraExtension>())
        if (e->isActiveAndEnabled()) e->postPipelineStage(*this, stage, s, dt);
}

void VirtualCamera::updateState(float deltaTime) {
    CameraState s;
    s.fieldOfView = fieldOfView;
    // A stage that is none or lacks its target leaves this seed in place, so such a rig stays
    // where its object stands.
    s.rawPosition = transform().position();
    s.rawOrientation = transform().rotation();
    bodyAndAim(s, deltaTime);
    applyNoise(s, deltaTime);
    runExtensions(CameraStage::Noise, s, deltaTime);
    runExtensions(CameraStage::Finalize, s, deltaTime);
    // Stored after the last stage, so that the history includes what every extension changed.
    state_ = s;
    hasHistory_ = true;
    transform().setPositionAndRotation(s.rawPosition, s.rawOrientation);
}

} // namespace fc
