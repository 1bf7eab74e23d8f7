/*
 * Scales a velocity by the definition's amplitude gain and hands it to the engine's rig list as a
 * fading impulse, felt by rigs that listen while it runs.
 */
#include "platform/camera/ImpulseSource.h"

#include "platform/camera/CameraRigs.h"
#include "platform/core/Engine.h"

namespace fc {

void ImpulseDefinition::describe(RecordBuilder<ImpulseDefinition>& b) {
    b.field("amplitudeGain", &ImpulseDefinition::amplitudeGain);
    b.field("frequencyGain", &ImpulseDefinition::frequencyGain);
    b.field("duration", &ImpulseDefinition::duration);
}

void ImpulseSource::describe(ClassBuilder<ImpulseSource>& c) {
    c.field("definition", &ImpulseSource::definition);
    c.field("defaultVelocity", &ImpulseSource::defaultVelocity);
    c.op("GenerateImpulse", &ImpulseSource::GenerateImpulse);
}

void ImpulseSource::generateImpulse(const Vec3& velocity) {
    // At gain 1 this is 4 cycles per second, so the default 0.2 seconds spans 0.8 of a cycle.
    CameraRigs::of(engine()).addImpulse(velocity * definition.amplitudeGain, definition.duration,
                                        4 * definition.frequencyGain);
}

} // namespace fc
