/*
 * Keeps handles to the enabled animators and updates them in the engine's Animation phase; the
 * constructor hooks update in and the destructor takes it out again.
 */
#include "platform/anim/AnimationSystem.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

#include <algorithm>

namespace fc {

AnimationSystem::AnimationSystem(Engine& engine)
    : engine_(engine), systemId_(engine.addSystem(Phase::Animation, [this] { update(); })) {}

AnimationSystem::~AnimationSystem() {
    engine_.removeSystem(systemId_);
}

AnimationSystem& AnimationSystem::of(Engine& engine) {
    return engine.service<AnimationSystem>();
}

void AnimationSystem::add(Animator& animator) {
    // Removing first keeps an animator from being listed, and so updated, twice.
    remove(animator);
    animators_.push_back(animator.handleAs<Animator>());
}

void AnimationSystem::remove(Animator& animator) {
    // Handles to destroyed animators are swept out on the way.
    std::erase_if(animators_,
                  [&animator](const Handle<Animator>& h) { return !h || h.get() == &animator; });
}

void AnimationSystem::update() {
    // Animators enabled by an event or behaviour wait for the next frame.
    live_.assign(animators_.begin(), animators_.end());
    const float dt = engine_.time().deltaTime;
    // Tested for each animator in turn, as an earlier one's events may have disabled or destroyed
    // it.
    for (const auto& h : live_)
        if (Animator* a = h.get(); a && a->isActiveAndEnabled() && !a->isBeingDestroyed())
            a->update(dt);
    live_.clear();
}

} // namespace fc
