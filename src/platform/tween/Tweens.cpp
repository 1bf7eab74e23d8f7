/*
 * Creates tweens and advances them in the engine's animation phase. Each factory builds a track,
 * and add() wraps it in a state, lists it and returns a handle that shares it. update() and the
 * kill and setStart calls may run user code, which can add, kill or complete tweens, so they raise
 * busy_ meanwhile: the list may grow, but ended tweens leave it in prune() only when no such call
 * is running. Tweens of a transform hold it by reference and are bound to its game object, so they
 * stop once that is destroyed.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween/RotationTrack.h"
#include "platform/tween/ShakeTrack.h"
#include "platform/tween/TextTrack.h"
#include "platform/tween/TweenState.h"
#include "platform/tween/ValueTrack.h"

#include <algorithm>
#include <string>

namespace fc {
namespace {

// Marks the tween list in use while user code may run; prune() waits until it is free.
struct BusyGuard {
    // A count rather than a flag: a callback may call kill() during update(), and the end of the
    // inner guard must not free the list for the outer loop.
    int& busy;
    explicit BusyGuard(int& b) : busy(b) { ++busy; }
    ~BusyGuard() { --busy; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;
};

float checkedDuration(const char* kind, float duration) {
    // NaN fails this test too and becomes 0. A duration of 0 makes the tween jump to its end in
    // the step that starts it.
    if (duration >= 0) return duration;
    logError(std::string("tween '") + kind + "': duration " + std::to_string(duration) +
             " is not a number of seconds >= 0; 0 used");
    return 0;
}

// These wrappers give the transform's accessors one common signature, so addTransformValue can
// take them as plain function pointers.
Vec3 worldPosition(const Transform& t) {
    return t.position();
}
void setWorldPosition(Transform& t, const Vec3& v) {
    t.setPosition(v);
}
Vec3 localPosition(const Transform& t) {
    return t.localPosition();
}
void setLocalPosition(Transform& t, const Vec3& v) {
    t.setLocalPosition(v);
}
Vec3 localScale(const Transform& t) {
    return t.localScale();
}
void setLocalScale(Transform& t, const Vec3& v) {
    t.setLocalScale(v);
}

// Indexed by axis number, 0 to 2. TweenState keeps the kind as a bare pointer, so the names need
// static storage.
constexpr const char* kAxisKinds[] = {"moveLocalX", "moveLocalY", "moveLocalZ"};

} // namespace

Tweens::Tweens(Engine& engine) : engine_(engine) {
    // The system keeps a plain this pointer, so it must not run after this object is destroyed.
    engine_.addSystem(Phase::Animation, [this] {
        const Time& time = engine_.time();
        update(time.deltaTime, time.unscaledDeltaTime);
    });
}

Tweens::~Tweens() {
    // The engine is being torn down: no callbacks, no calls back into it.
    for (auto& s : tweens_) {
        // Handles can outlive this service. Clearing active turns their calls into no-ops, and
        // clearing owner leaves them no way back into it.
        s->active = false;
        s->owner = nullptr;
        s->release();
    }
}

Tweens& Tweens::of(Engine& engine) {
    return engine.service<Tweens>();
}

Tween Tweens::add(std::unique_ptr<TweenTrack> track, Setup setup) {
    auto s = std::make_shared<TweenState>(std::move(track), setup.kind,
                                          checkedDuration(setup.kind, setup.duration));
    s->owner = this;
    // An opaque key: kill() compares the address and never reads through it.
    s->target = setup.target;
    s->life = std::move(setup.owner);
    if (setup.transform) s->object = setup.transform->gameObject().handle();
    // The list holds its own share, so a tween plays on even when the caller drops the handle.
    tweens_.push_back(s);
    return Tween(std::move(s));
}

Tween Tweens::value(float from, float to, float duration, std::function<void(float)> set,
                    TweenOwner owner) {
    if (!set) {
        logError("tween 'value': no setter; nothing tweened");
        return {};
    }
    auto track = std::make_unique<ValueTrack<float>>(nullptr, std::move(set), to);
    // There is no getter to read a start from, so the start is fixed here rather than when the
    // delay ends.
    track->presetStart(from);
    // With a null target this tween cannot be found by kill(target); its handle, its owner token
    // or killAll() stops it.
    return add(std::move(track), {"value", duration, nullptr, nullptr, std::move(owner)});
}

Tween Tweens::addTransformValue(Transform& t, const char* kind, const Vec3& to, float duration,
                                Vec3 (*get)(const Transform&),
                                void (*set)(Transform&, const Vec3&)) {
    // Both lambdas refer to t itself. Passing &t as the transform to add() is what covers this:
    // the state checks the game object before each use of the track.
    auto track = std::make_unique<ValueTrack<Vec3>>([&t, get] { return get(t); },
                                                    [&t, set](Vec3 v) { set(t, v); }, to);
    return add(std::move(track), {kind, duration, &t, &t, {}});
}

Tween Tweens::move(Transform& t, const Vec3& to, float duration) {
    return addTransformValue(t, "move", to, duration, worldPosition, setWorldPosition);
}

Tween Tweens::moveLocal(Transform& t, const Vec3& to, float duration) {
    return addTransformValue(t, "moveLocal", to, duration, localPosition, setLocalPosition);
}

Tween Tweens::scale(Transform& t, const Vec3& to, float duration) {
    return addTransformValue(t, "scale", to, duration, localScale, setLocalScale);
}

Tween Tweens::addAxisMove(Transform& t, int axis, float to, float duration) {
    // Writes only its own axis each time, so tweens of the other axes compose with it.
    auto track = std::make_unique<ValueTrack<float>>([&t, axis] { return t.localPosition()[axis]; },
                                                     [&t, axis](float v) {
                                                         // The position is read anew for each write: at (1,
                                                         // 2, 3), writing 5 to axis 1 gives (1, 5, 3) and
                                                         // keeps what another axis tween wrote just before.
                                                         Vec3 p = t.localPosition();
                                                         p[axis] = v;
                                                         t.setLocalPosition(p);
                                                     },
                                                     to);
    return add(std::move(track), {kAxisKinds[axis], duration, &t, &t, {}});
}

Tween Tweens::moveLocalX(Transform& t, float to, float duration) {
    return addAxisMove(t, 0, to, duration);
}
Tween Tweens::moveLocalY(Transform& t, float to, float duration) {
    return addAxisMove(t, 1, to, duration);
}
Tween Tweens::moveLocalZ(Transform& t, float to, float duration) {
    return addAxisMove(t, 2, to, duration);
}

Tween Tweens::rotate(Transform& t, const Vec3& eulerTo, float duration) {
    // The angles are captured by value, because the target is worked out only when the tween
    // starts, possibly long after the caller's argument is gone.
    auto track = std::make_unique<RotationTrack>(t, true, [eulerTo] { return fromEuler(eulerTo); });
    return add(std::move(track), {"rotate", duration, &t, &t, {}});
}

Tween Tweens::rotateLocal(Transform& t, const Vec3& eulerTo, float duration) {
    auto track =
        std::make_unique<RotationTrack>(t, false, [eulerTo] { return fromEuler(eulerTo); });
    return add(std::move(track), {"rotateLocal", duration, &t, &t, {}});
}

Tween Tweens::lookAt(Transform& t, const Vec3& point, float duration) {
    // The direction is taken from where t stands when the tween starts, so movement during the
    // delay counts and later movement does not change the target.
    auto track = std::make_unique<RotationTrack>(t, true, [&t, point] {
        const Vec3 dir = point - t.position();
        // Standing on the point: keep facing where it faces.
        return normalizedOrZero(dir) == Vec3(0) ? t.rotation() : lookRotation(dir, kUp);
    });
    return add(std::move(track), {"lookAt", duration, &t, &t, {}});
}

Tween Tweens::addShake(Transform& t, ShakeKind kind, float duration, const Vec3& strength,
                       int vibrato, float randomness, bool snapping, bool fadeOut) {
    // The order must match ShakeKind, whose values index this array: Position 0, Scale 1, Rotation
    // 2.
    static constexpr const char* kKinds[] = {"shakePosition", "shakeScale", "shakeRotation"};
    const char* name = kKinds[static_cast<int>(kind)];
    // Checked here because the number of segments depends on the duration too. add() then receives
    // the corrected value and does not log the same problem again.
    const ShakeSettings settings{checkedDuration(name, duration), strength, vibrato, randomness,
                                 fadeOut};
    Tween tween = add(std::make_unique<ShakeTrack>(t, kind, engine_.random(), settings),
                      {name, settings.duration, &t, &t, {}});
    // The fade already shapes a shake; an ease on top would bunch its swings together.
    return tween.setEase(Ease::Linear).setSnapping(snapping);
}

Tween Tweens::shakePosition(Transform& t, float duration, const Vec3& strength, int vibrato,
                            float randomness, bool snapping, bool fadeOut) {
    // The duration and vibrato together set the number of swings: 0.5 seconds at vibrato 10 make 5
    // segments, which is 4 points between the two zeros.
    return addShake(t, ShakeKind::Position, duration, strength, vibrato, randomness, snapping,
                    fadeOut);
}

Tween Tweens::shakeScale(Transform& t, float duration, const Vec3& strength, int vibrato,
                         float randomness, bool snapping, bool fadeOut) {
    // Offsets are added to the rest scale, not multiplied: without snapping, a strength of 0.2
    // keeps a scale of 1 within 0.8 to 1.2.
    return addShake(t, ShakeKind::Scale, duration, strength, vibrato, randomness, snapping,
                    fadeOut);
}

Tween Tweens::shakeRotation(Transform& t, float duration, const Vec3& strength, int vibrato,
                            float randomness, bool snapping, bool fadeOut) {
    // Strength holds Euler angles here, and snapping rounds those angles before they are turned
    // into a rotation.
    return addShake(t, ShakeKind::Rotation, duration, strength, vibrato, randomness, snapping,
                    fadeOut);
}

Tween Tweens::addFloat(const char* kind, const void* target, std::function<float()> get,
                       std::function<void(float)> set, float to, float duration, TweenOwner owner,
                       bool unitRange) {
    // The empty handle returned here accepts chained settings as no-ops, so callers need no check
    // of their own.
    if (!get || !set) {
        logError(std::string("tween '") + kind +
                 "': a getter and a setter are needed; nothing tweened");
        return {};
    }
    // An ease may overshoot and incremental loops go past the target, so a value of 1.1 is written
    // as 1. The original setter moves into the closure before set is assigned again.
    if (unitRange) set = [inner = std::move(set)](float v) { inner(std::clamp(v, 0.0f, 1.0f)); };
    auto track = std::make_unique<ValueTrack<float>>(std::move(get), std::move(set), to);
    return add(std::move(track), {kind, duration, target, nullptr, std::move(owner)});
}

Tween Tweens::fade(const void* target, std::function<float()> get, std::function<void(float)> set,
                   float to, float duration, TweenOwner owner) {
    // The last argument turns on the 0..1 clamp, since the value is treated as a fraction.
    return addFloat("fade", target, std::move(get), std::move(set), to, duration, std::move(owner),
                    true);
}

Tween Tweens::fill(const void* target, std::function<float()> get, std::function<void(float)> set,
                   float to, float duration, TweenOwner owner) {
    return addFloat("fill", target, std::move(get), std::move(set), to, duration, std::move(owner),
                    true);
}

Tween Tweens::slider(const void* target, std::function<float()> get, std::function<void(float)> set,
                     float to, float duration, TweenOwner owner) {
    // No clamp here: a slider's range need not be 0..1, so the setter receives overshoot as it
    // comes.
    return addFloat("slider", target, std::move(get), std::move(set), to, duration,
                    std::move(owner), false);
}

Tween Tweens::color(const void* target, std::function<Color()> get, std::function<void(Color)> set,
                    const Color& to, float duration, TweenOwner owner) {
    if (!get || !set) {
        logError("tween 'color': a getter and a setter are needed; nothing tweened");
        return {};
    }
    auto track = std::make_unique<ValueTrack<Color>>(std::move(get), std::move(set), to);
    return add(std::move(track), {"color", duration, target, nullptr, std::move(owner)});
}

Tween Tweens::text(const void* target, std::function<void(const std::string&)> set,
                   std::string fullText, float duration, bool richText, TweenOwner owner) {
    if (!set) {
        logError("tween 'text': no setter; nothing tweened");
        return {};
    }
    // No getter is needed, as the text starts from no letters. TextTrack does not override
    // setStart, so from() on this tween is logged and ignored.
    auto track = std::make_unique<TextTrack>(std::move(set), std::move(fullText), richText);
    return add(std::move(track), {"text", duration, target, nullptr, std::move(owner)});
}

int Tweens::kill(const void* target, bool complete) {
    // Tweens made by value() carry a null target; without this test a null argument would kill all
    // of them.
    if (!target) return 0;
    // Collected before any kill, because completion callbacks may add tweens and reallocate the
    // list. A tween such a callback starts on the same target is not in hits and survives.
    std::vector<std::shared_ptr<TweenState>> hits;
    for (const auto& s : tweens_)
        if (s->active && s->target == target) hits.push_back(s);
    int killed = 0;
    {
        BusyGuard guard(busy_);
        for (const auto& s : hits) {
            if (!s->active) continue; // a completion callback got there first
            s->kill(complete);
            ++killed;
        }
    }
    // The guard's scope has closed, so this prunes at once unless an outer call, such as an
    // update() whose callback led here, still holds the list.
    prune();
    return killed;
}

int Tweens::killAll(bool complete) {
    // Works on a copy for the same reason as kill(): callbacks may grow the list, and the tweens
    // they start are left running.
    std::vector<std::shared_ptr<TweenState>> all = tweens_;
    int killed = 0;
    {
        BusyGuard guard(busy_);
        for (const auto& s : all) {
            if (!s->active) continue;
            s->kill(complete);
            ++killed;
        }
    }
    prune();
    return killed;
}

void Tweens::update(float scaledDt, float unscaledDt) {
    // A nested pass would advance every tween a second time in the same frame.
    if (updating_) {
        logError("Tweens::update called from inside a tween; ignored");
        return;
    }
    updating_ = true;
    {
        BusyGuard guard(busy_);
        // Tweens made by callbacks during this pass join the list but wait for the next one.
        const size_t count = tweens_.size();
        for (size_t i = 0; i < count; ++i) {
            // A copy of the pointer, since a callback that adds a tween can reallocate the list
            // during step(). The index stays valid because nothing is removed while busy_ is
            // raised.
            std::shared_ptr<TweenState> s = tweens_[i];
            // Each tween picks its own clock, and a negative frame time counts as 0, so tweens do
            // not run backward.
            s->step(std::max(0.0f, s->unscaled ? unscaledDt : scaledDt));
        }
    }
    updating_ = false;
    prune();
}

size_t Tweens::activeCount() const {
    // Counts flags instead of taking the list's size, because ended tweens stay listed until the
    // next prune().
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& s) { return s->active; }));
}

void Tweens::killOne(TweenState& state, bool complete) {
    {
        // Completing a tween runs its setter and callback, which may call back into this service.
        BusyGuard guard(busy_);
        state.kill(complete);
    }
    prune();
}

void Tweens::setStart(TweenState& state, const TweenValue& value) {
    {
        BusyGuard guard(busy_);
        // Shows the start value through the track's setter. If that throws, the tween ends here,
        // which is why a prune follows.
        state.setStart(value);
    }
    prune();
}

void Tweens::prune() {
    // Inner calls leave the work to the outermost one, which prunes after its own guard is gone.
    if (busy_ > 0) return;
    std::vector<std::shared_ptr<TweenState>> ended;
    std::erase_if(tweens_, [&](const std::shared_ptr<TweenState>& s) {
        if (s->active) return false;
        // This extra share keeps the state alive after its list entry is erased, so that release()
        // can still be called on it.
        ended.push_back(s);
        return true;
    });
    // Released after the list is settled: dropping captured state runs arbitrary destructors.
    for (const auto& s : ended)
        s->release();
}

} // namespace fc
