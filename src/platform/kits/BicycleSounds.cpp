/*
 * Each frame derives the rolling loop's volume and pitch from the rider's speed and switches both
 * sounds on or off by threshold. Without a rider the speed counts as 0, so both stop.
 */
#include "platform/kits/BicycleSounds.h"

#include "platform/audio/AudioSource.h"
#include "platform/kits/BicycleRider.h"

#include <algorithm>
#include <cmath>

namespace fc {

void BicycleSounds::describe(ClassBuilder<BicycleSounds>& c) {
    using T = BicycleSounds;
    c.field("rider", &T::rider);
    c.field("rollSound", &T::rollSound);
    c.field("skidSound", &T::skidSound);
    c.field("fullSpeed", &T::fullSpeed);
    c.field("skidAbove", &T::skidAbove);
}

// Acts only when the state has to change, so a sound already playing is not restarted every frame.
static void playIf(AudioSource* s, bool on) {
    if (!s) return;
    if (on && !s->isPlaying()) s->play();
    if (!on && s->isPlaying()) s->stop();
}

void BicycleSounds::onDisable() {
    playIf(rollSound.get(), false);
    playIf(skidSound.get(), false);
}

void BicycleSounds::onFrame() {
    const BicycleRider* r = rider.get();
    const float speed = r ? std::abs(r->forwardSpeed()) : 0.0f;
    // The floor of 0.1 avoids dividing by zero. At 4.5 with fullSpeed 9, k is 0.5, giving volume
    // 0.6 and pitch 1.05.
    const float k = std::min(1.0f, speed / std::max(0.1f, fullSpeed));
    AudioSource* roll = rollSound.get();
    playIf(roll, speed > 0.3f);
    if (roll) {
        roll->volume = 0.2f + 0.8f * k;
        roll->pitch = 0.8f + 0.5f * k;
    }
    playIf(skidSound.get(), r && r->braking && speed > skidAbove);
}

} // namespace fc
