#pragma once
// A value eased from a start to an end over a duration, stepped by its owner each frame.
// Combat runs its flights, turns, time-scale and gain changes on these instead of the tween
// engine, so an attack allocates nothing; the ease is the tween engine's default.
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cstdint>

struct CombatRamp {
    bool on = false;
    bool unscaled = false; // runs on real time
    float duration = 0, elapsed = 0;

    void start(float seconds, bool realTime = false) {
        on = true;
        unscaled = realTime;
        duration = seconds;
        elapsed = 0;
    }
    void stop() { on = false; }
    // Advances by the frame's time; the eased progress 0..1, and `on` turns false at 1.
    float step(float scaledDt, float realDt) {
        elapsed += unscaled ? realDt : scaledDt;
        const float t = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
        if (t >= 1) on = false;
        return fc::evaluate(fc::kDefaultEase, t);
    }
};

// A timed sequence of a few stages: the stage running and the time left before the next.
struct CombatTimer {
    bool running = false;
    int stage = 0;
    float left = 0;
    bool realTime = false;
    uint64_t id = 0; // rises with each start: the handle the watches read

    void start(int firstStage, float wait, bool real = false) {
        running = true;
        stage = firstStage;
        left = wait;
        realTime = real;
        ++id;
    }
    void stop() { running = false; }
    // True once the current wait is over (the owner then runs the stage and sets the next).
    bool due(float scaledDt, float realDt) {
        if (!running) return false;
        left -= realTime ? realDt : scaledDt;
        return left <= 0;
    }
};
