/*
 * Forwards the calls made on a handle to the shared tween state. Setters change the state only
 * while it is active and return the handle either way, so chains keep working on an empty or ended
 * tween. Calls that can run user code, from() and kill(), go through the owning service instead of
 * straight to the state.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Log.h"
#include "platform/tween/TweenState.h"
#include "platform/tween/Tweens.h"

#include <string>

namespace fc {

bool Tween::live() const {
    return state_ && state_->active;
}

Tween& Tween::setEase(Ease ease) {
    if (live()) state_->ease = ease;
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    if (!live()) return *this;
    if (state_->started) {
        // The delay has already been spent once the tween has started. The next test is negated so
        // that NaN is refused along with negative values.
        logError(std::string("tween '") + state_->kind + "': setDelay after the start is ignored");
    } else if (!(seconds >= 0)) {
        logError(std::string("tween '") + state_->kind + "': delay " + std::to_string(seconds) +
                 " is ignored");
    } else {
        state_->delay = seconds;
    }
    return *this;
}

Tween& Tween::setLoops(int count, LoopType type) {
    if (!live()) return *this;
    // Every negative count is stored as -1, and 0 becomes 1, so the rest of the engine sees either
    // -1 or at least 1.
    state_->loops = count < 0 ? -1 : std::max(1, count);
    state_->loopType = type;
    return *this;
}

Tween& Tween::setUnscaled(bool unscaled) {
    if (live()) state_->unscaled = unscaled;
    return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
    if (live()) state_->completion = std::move(fn);
    return *this;
}

Tween& Tween::setSnapping(bool snapping) {
    if (live()) state_->snapping = snapping;
    return *this;
}

Tween& Tween::from(float start) {
    // The service keeps its list from being pruned while the track's setter runs, and removes the
    // tween if that setter throws.
    if (live() && state_->owner) state_->owner->setStart(*state_, TweenValue(start));
    return *this;
}

Tween& Tween::from(const Vec3& start) {
    if (live() && state_->owner) state_->owner->setStart(*state_, TweenValue(start));
    return *this;
}

Tween& Tween::from(const Color& start) {
    if (live() && state_->owner) state_->owner->setStart(*state_, TweenValue(start));
    return *this;
}

void Tween::kill(bool complete) {
    if (live() && state_->owner) state_->owner->killOne(*state_, complete);
}

bool Tween::isActive() const {
    return live();
}

bool Tween::isPlaying() const {
    return live() && state_->started;
}

float Tween::elapsed() const {
    // Not tied to live(): a finished or killed tween still reports the time it had played.
    return state_ ? static_cast<float>(state_->elapsed) : 0.0f;
}

} // namespace fc
