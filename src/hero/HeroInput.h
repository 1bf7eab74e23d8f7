#pragma once
// The hero's reading of the input layer. The hero obeys the player controls whatever the
// device: while the gameplay screen hides its control set (the opening flight, a cut scene)
// the move axes read 0 and every button rests, for keys and a pad as for touch. Without a
// gameplay screen (a bare hero scene) the input layer reads as it is.
#include "platform/input/Input.h"

#include <string_view>

class HeroInput {
public:
    explicit HeroInput(const fc::Input& in);

    bool open() const { return open_; }
    float axis(std::string_view name) const { return open_ ? in_.axis(name) : 0.0f; }
    bool held(std::string_view name) const { return open_ && in_.held(name); }
    bool pressedThisFrame(std::string_view name) const {
        return open_ && in_.pressedThisFrame(name);
    }
    bool releasedThisFrame(std::string_view name) const {
        return open_ && in_.releasedThisFrame(name);
    }

private:
    const fc::Input& in_;
    bool open_;
};
