#pragma once
// Runs every live animator once per frame in the engine's animation phase.
#include "platform/core/Handle.h"

#include <vector>

namespace fc {

class Animator;
class Engine;

class AnimationSystem {
public:
    explicit AnimationSystem(Engine& engine);
    ~AnimationSystem();
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;
    static AnimationSystem& of(Engine& engine);

    void add(Animator& animator);
    void remove(Animator& animator);
    void update();

private:
    Engine& engine_;
    int systemId_;
    std::vector<Handle<Animator>> animators_;
    std::vector<Handle<Animator>> live_; // update's copy of animators_, kept for its capacity
};

} // namespace fc
