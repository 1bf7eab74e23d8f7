#pragma once
// The engine's clocks. Scaled ("game") time stops at time scale 0; unscaled time is real.
#include <cstdint>

namespace fc {

struct Time {
    double time = 0;              // game clock, seconds (stops while timeScale is 0)
    double unscaledTime = 0;      // real seconds since the engine started
    float deltaTime = 0;          // this frame's game time; inside a physics hook, the step
    float unscaledDeltaTime = 0;  // real duration of this frame, everywhere
    float timeScale = 1;          // 0 pauses physics, scaled waits and delayed calls
    float fixedDeltaTime = 0.02f; // physics step, seconds of game time (shorter in slow motion)
    uint64_t frameCount = 0;      // frames begun so far
    bool inPhysicsStep = false;   // true while physics hooks run
    int maxStepsPerFrame = 8;     // game time beyond this many steps a frame is dropped
};

} // namespace fc
