#pragma once
// The tween engine: one per engine (Tweens::of(engine)), updated once a frame in the
// Animation phase. Tweens run on game time unless made unscaled (setUnscaled), which every
// tween that must play during a pause needs. A tween reads its start value when it starts,
// after its delay; new tweens use kDefaultEase (OutQuad). Tweens keep running while the
// component that started them is disabled; they stop silently when their object (transform
// forms) or their owner token (generic forms) is gone. Completion callbacks may start, kill
// or complete tweens, their own included; tweens made during an update wait for the next.
#include "platform/core/Handle.h"
#include "platform/math/Math.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTrack.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fc {

class Engine;
class Transform;
class TweenState;
enum class ShakeKind;

// Optional owner of a generic tween: once the token reads dead the tween stops silently.
using TweenOwner = std::shared_ptr<LifeToken>;

class Tweens {
public:
    explicit Tweens(Engine& engine);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    static Tweens& of(Engine& engine);

    // ---- plain value ---------------------------------------------------------------------
    Tween value(float from, float to, float duration, std::function<void(float)> set,
                TweenOwner owner = {});

    // ---- transforms (kill key: the Transform*) -------------------------------------------
    Tween move(Transform& t, const Vec3& to, float duration); // world position
    Tween moveLocal(Transform& t, const Vec3& to, float duration);
    // One local axis; the others stay free for other tweens.
    Tween moveLocalX(Transform& t, float to, float duration);
    Tween moveLocalY(Transform& t, float to, float duration);
    Tween moveLocalZ(Transform& t, float to, float duration);
    // To Euler degrees, the short way round.
    Tween rotate(Transform& t, const Vec3& eulerTo, float duration); // world rotation
    Tween rotateLocal(Transform& t, const Vec3& eulerTo, float duration);
    // Turns the world rotation to face `point` (world up), aimed when the tween starts.
    Tween lookAt(Transform& t, const Vec3& point, float duration);
    Tween scale(Transform& t, const Vec3& to, float duration); // local scale
    // Shakes of the local position, local scale or local rotation (strength in degrees)
    // around their value at the start, ending exactly on it. `vibrato`: direction changes
    // per second; `randomness`: degrees 0..180 of jitter; Linear ease; seeded engine random.
    Tween shakePosition(Transform& t, float duration, const Vec3& strength, int vibrato = 10,
                        float randomness = 90, bool snapping = false, bool fadeOut = true);
    Tween shakeScale(Transform& t, float duration, const Vec3& strength, int vibrato = 10,
                     float randomness = 90, bool snapping = false, bool fadeOut = true);
    Tween shakeRotation(Transform& t, float duration, const Vec3& strength, int vibrato = 10,
                        float randomness = 90, bool snapping = false, bool fadeOut = true);

    // ---- widgets and materials (kill key: `target`) --------------------------------------
    // Alpha and fill are kept within 0..1; slider values are the widget's to clamp.
    Tween fade(const void* target, std::function<float()> get, std::function<void(float)> set,
               float to, float duration, TweenOwner owner = {});
    Tween color(const void* target, std::function<Color()> get, std::function<void(Color)> set,
                const Color& to, float duration, TweenOwner owner = {});
    Tween fill(const void* target, std::function<float()> get, std::function<void(float)> set,
               float to, float duration, TweenOwner owner = {});
    Tween slider(const void* target, std::function<float()> get, std::function<void(float)> set,
                 float to, float duration, TweenOwner owner = {});
    // Types `fullText` in letter by letter from nothing; with `richText`, tags appear whole
    // and are not letters. `set` runs only when the visible text changes.
    Tween text(const void* target, std::function<void(const std::string&)> set,
               std::string fullText, float duration, bool richText = true, TweenOwner owner = {});

    // ---- control -------------------------------------------------------------------------
    // Kills every active tween with that key (see Tween::kill); returns how many.
    int kill(const void* target, bool complete = false);
    int killAll(bool complete = false);
    // Advances every tween made before this call by its clock's time. The engine calls it.
    void update(float scaledDt, float unscaledDt);
    size_t activeCount() const;

private:
    friend class Tween;
    struct Setup {
        const char* kind;
        float duration;
        const void* target = nullptr;
        Transform* transform = nullptr; // ties the tween to its object's life
        TweenOwner owner;
    };
    Tween add(std::unique_ptr<TweenTrack> track, Setup setup);
    Tween addTransformValue(Transform& t, const char* kind, const Vec3& to, float duration,
                            Vec3 (*get)(const Transform&), void (*set)(Transform&, const Vec3&));
    Tween addAxisMove(Transform& t, int axis, float to, float duration);
    Tween addShake(Transform& t, ShakeKind kind, float duration, const Vec3& strength, int vibrato,
                   float randomness, bool snapping, bool fadeOut);
    Tween addFloat(const char* kind, const void* target, std::function<float()> get,
                   std::function<void(float)> set, float to, float duration, TweenOwner owner,
                   bool unitRange);
    // Tween handle entry points; they keep the list intact while user code runs.
    void killOne(TweenState& state, bool complete);
    void setStart(TweenState& state, const TweenValue& value);
    void prune();

    Engine& engine_;
    std::vector<std::shared_ptr<TweenState>> tweens_;
    int busy_ = 0; // > 0 while user code may run; dead tweens are pruned after
    bool updating_ = false;
};

} // namespace fc
