#pragma once
// One tween's settings and progress, shared by the engine service and every Tween handle.
// Internal to the tween engine: game code uses Tween and Tweens.
#include "platform/core/Handle.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTrack.h"

#include <functional>
#include <memory>

namespace fc {

class GameObject;
class Tweens;

class TweenState {
public:
    TweenState(std::unique_ptr<TweenTrack> track, const char* kind, float duration);

    // Whether the tweened thing still exists (its object, its owner's token).
    bool targetAlive() const;
    // Advances by `dt` seconds of this tween's clock; may finish it and run its completion.
    void step(double dt);
    // See Tween::kill.
    void kill(bool complete);
    void setStart(const TweenValue& value);
    // Drops the track and the callback once the service has let go of a finished tween.
    void release();

    // ---- settings ----------------------------------------------------------------------
    Tweens* owner = nullptr;
    const char* kind;                // "move", "fade", ... for log lines
    const void* target = nullptr;    // kill-by-target key
    Handle<GameObject> object;       // transform tweens stop once it is destroyed
    std::shared_ptr<LifeToken> life; // optional owner token, same rule
    std::function<void()> completion;
    float duration;  // seconds per cycle
    float delay = 0; // seconds before the start
    Ease ease = kDefaultEase;
    int loops = 1; // cycles in all; -1 forever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool snapping = false;

    // ---- progress ----------------------------------------------------------------------
    double delayElapsed = 0;
    double elapsed = 0; // seconds since the start, all cycles
    bool started = false;
    bool active = true;

private:
    void begin();
    TweenPoint pointAt(double seconds) const;
    // The end of the last cycle, or of the current one when looping forever.
    TweenPoint endPoint() const;
    TweenPoint point(long long cycle, float progress) const;
    bool hasEnd() const;
    void finish(bool runCompletion);

    std::unique_ptr<TweenTrack> track_;
};

} // namespace fc
