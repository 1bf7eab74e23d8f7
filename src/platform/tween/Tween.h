#pragma once
// A handle to one running tween, for chaining settings after creation and for asking about
// it later. Copies share the tween; a handle outlives it safely (calls on a finished or
// killed tween do nothing, and isActive() reads false). Made by Tweens (Tweens.h).
#include "platform/math/Math.h"
#include "platform/tween/Ease.h"

#include <functional>
#include <memory>

namespace fc {

class TweenState;

enum class LoopType {
    Restart,     // every cycle runs start -> target
    Yoyo,        // odd cycles run back, target -> start (the ease mirrored in time)
    Incremental, // every cycle adds another start-to-target step
};

class Tween {
public:
    Tween() = default; // an empty handle: every call is a no-op

    // Defaults to kDefaultEase (OutQuad); shakes default to Linear.
    Tween& setEase(Ease ease);
    // Seconds before the tween starts and reads its start value; only before it starts.
    Tween& setDelay(float seconds);
    // `count` cycles in all (1 = play once); -1 (any negative) loops forever, 0 plays once.
    // The delay comes only before the first cycle.
    Tween& setLoops(int count, LoopType type = LoopType::Restart);
    // Unscaled tweens run on real time and keep playing while the game is paused.
    Tween& setUnscaled(bool unscaled = true);
    // Runs once when the last cycle ends, or on kill(true); never for a tween that loops
    // forever unless it is completed by a kill. Replaces any earlier callback.
    Tween& onComplete(std::function<void()> fn);
    // Rounds the written values to whole numbers (a shake rounds its offsets).
    Tween& setSnapping(bool snapping = true);
    // An explicit start, shown at once; the tween then ignores the current value. The type
    // must match the tween's value (Vec3 Euler degrees for rotations); otherwise logged.
    Tween& from(float start);
    Tween& from(const Vec3& start);
    Tween& from(const Color& start);

    // Stops the tween. With `complete` it first jumps to its end (for endless loops, the end
    // of the current cycle) and runs the completion callback.
    void kill(bool complete = false);
    bool isActive() const;  // neither finished nor killed
    bool isPlaying() const; // active and past its delay
    // Seconds played since the delay ended, all cycles included.
    float elapsed() const;

private:
    friend class Tweens;
    explicit Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}
    bool live() const;

    std::shared_ptr<TweenState> state_;
};

} // namespace fc
