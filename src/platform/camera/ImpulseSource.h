#pragma once
// Sends camera shakes to the rigs that listen. The definition's gains scale every impulse.
#include "platform/core/Component.h"

namespace fc {

struct ImpulseDefinition {
    float amplitudeGain = 1;
    float frequencyGain = 1;
    float duration = 0.2f;
    static void describe(RecordBuilder<ImpulseDefinition>& b);
};

class ImpulseSource : public Component {
    FC_COMPONENT(ImpulseSource, Component)
public:
    ImpulseDefinition definition;
    Vec3 defaultVelocity{0, -1, 0};

    void generateImpulse(const Vec3& velocity);
    void GenerateImpulse() { generateImpulse(defaultVelocity); }
};

} // namespace fc
