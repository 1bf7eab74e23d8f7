/*
 * Runs one tween's clock from its delay through its cycles to its end. step() waits out the delay,
 * begins the track, then turns the elapsed seconds into a cycle and a progress and has the track
 * write that point. Track calls and the completion callback run inside guarded(), which logs an
 * exception instead of passing it on. step() and kill() end a tween through finish(), which clears
 * active; the track itself stays until release().
 */
#include "platform/tween/TweenState.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

namespace fc {
namespace {

// Frame times summed in floating point land a hair short of round durations (50 x 0.02f);
// this much short still counts as arrived.
constexpr double kArrivalSlack = 1e-6;

template <class F>
bool guarded(const char* kind, const char* what, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        logError(std::string("tween '") + kind + "': " + what + " threw: " + e.what() +
                 "; tween stopped");
    } catch (...) {
        logError(std::string("tween '") + kind + "': " + what + " threw; tween stopped");
    }
    return false;
}

} // namespace

TweenState::TweenState(std::unique_ptr<TweenTrack> track, const char* kindName, float seconds)
    : kind(kindName), duration(seconds), track_(std::move(track)) {}

bool TweenState::targetAlive() const {
    if (life && !life->alive) return false;
    // Without a token no object was bound, so the check is skipped and such a tween depends only
    // on its life token and track.
    if (object.token()) {
        const GameObject* o = object.get();
        if (!o || o->isBeingDestroyed()) return false;
    }
    return track_ != nullptr;
}

bool TweenState::hasEnd() const {
    return loops >= 0 || duration <= 0;
}

TweenPoint TweenState::point(long long cycle, float progress) const {
    TweenPoint p;
    p.snapping = snapping;
    const bool backward = loopType == LoopType::Yoyo && cycle % 2 == 1;
    // On a backward yoyo cycle, progress 0.25 reads the ease at 0.75, which retraces the forward
    // curve.
    p.eased = evaluate(ease, backward ? 1 - progress : progress);
    if (loopType == LoopType::Incremental) p.increments = static_cast<int>(cycle);
    return p;
}

TweenPoint TweenState::pointAt(double seconds) const {
    if (duration <= 0) return endPoint();
    // With a duration of 2, 5 seconds give cycle 2, 1 second into it, and progress 0.5.
    const long long cycle = static_cast<long long>(std::floor(seconds / duration));
    const double into = seconds - static_cast<double>(cycle) * duration;
    return point(cycle, static_cast<float>(into / duration));
}

TweenPoint TweenState::endPoint() const {
    long long cycle = 0;
    if (loops > 0)
        cycle = loops - 1;
    else if (duration > 0)
        cycle = static_cast<long long>(std::floor(elapsed / duration));
    // Progress 1 is still mirrored for yoyo: with 2 loops the last cycle is 1, a backward one, so
    // the tween ends at its start value.
    return point(cycle, 1);
}

void TweenState::begin() {
    started = true;
    track_->begin();
}

void TweenState::step(double dt) {
    if (!active) return;
    if (!targetAlive()) {
        finish(false);
        return;
    }
    const bool ok = guarded(kind, "update", [&] {
        if (!started) {
            if (delayElapsed + dt < delay - kArrivalSlack) {
                delayElapsed += dt;
                return;
            }
            // Time beyond the delay is played in the same step: with a delay of 0.5, 0.4 already
            // waited and dt 0.3, the tween starts 0.2 seconds in. The slack above can leave dt
            // slightly negative, hence the max(0, dt) below.
            dt -= delay - delayElapsed;
            delayElapsed = delay;
            begin();
        }
        elapsed += std::max(0.0, dt);
        if (duration <= 0 && loops < 0)
            logError(std::string("tween '") + kind +
                     "' loops forever with no duration; played once");
        // max(1, loops) matters for an endless tween of zero duration, which counts as having an
        // end and must finish in this step.
        const bool done = hasEnd() && elapsed >= duration * std::max(1, loops) - kArrivalSlack;
        track_->apply(done ? endPoint() : pointAt(elapsed));
        // The setter may already have killed this tween during apply(); completion is empty by
        // then, so it cannot run twice.
        if (done) finish(true);
    });
    if (!ok) finish(false);
}

void TweenState::kill(bool complete) {
    if (!active) return;
    const bool alive = targetAlive();
    bool ok = true;
    if (complete && alive) {
        ok = guarded(kind, "completing", [&] {
            // A tween completed during its delay has not read its start value or drawn its path
            // yet, and apply() relies on both.
            if (!started) begin();
            track_->apply(endPoint());
        });
    }
    finish(complete && alive && ok);
}

void TweenState::setStart(const TweenValue& value) {
    if (!active || !targetAlive()) return;
    if (started) {
        logError(std::string("tween '") + kind + "': from() after the tween started is ignored");
        return;
    }
    bool taken = false;
    // A successful call leaves started false, so the delay still runs and begin() is still called
    // later.
    if (!guarded(kind, "from()", [&] { taken = track_->setStart(value); })) {
        finish(false);
        return;
    }
    if (!taken)
        logError(std::string("tween '") + kind +
                 "': from() with a value of the wrong kind is ignored");
}

void TweenState::finish(bool runCompletion) {
    active = false;
    // Moved out first: the callback may start, kill or complete tweens, this one included.
    std::function<void()> fn = std::move(completion);
    completion = nullptr;
    if (runCompletion && fn) guarded(kind, "completion callback", fn);
}

void TweenState::release() {
    // Handles may keep this object alive much longer, so what the track and callback captured is
    // let go now, while the settings and elapsed time stay readable.
    track_.reset();
    completion = nullptr;
    life.reset();
    object.reset();
}

} // namespace fc
