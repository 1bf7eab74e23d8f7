#pragma once
// A tween of a float, vector or colour from its start to a target, through a getter and a
// setter (positions, scales, alphas, fills, slider values, plain numbers).
#include "platform/tween/TweenTrack.h"

#include <cmath>
#include <functional>

namespace fc {

namespace tweenmath {
inline float add(float a, float b) {
    return a + b;
}
inline float sub(float a, float b) {
    return a - b;
}
inline float mul(float a, float k) {
    return a * k;
}
inline float snap(float a) {
    return std::round(a);
}

inline Vec3 add(const Vec3& a, const Vec3& b) {
    return a + b;
}
inline Vec3 sub(const Vec3& a, const Vec3& b) {
    return a - b;
}
inline Vec3 mul(const Vec3& a, float k) {
    return a * k;
}
inline Vec3 snap(const Vec3& a) {
    return glm::round(a);
}

inline Color add(const Color& a, const Color& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline Color sub(const Color& a, const Color& b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline Color mul(const Color& a, float k) {
    return {a.r * k, a.g * k, a.b * k, a.a * k};
}
inline Color snap(const Color& a) {
    return a;
} // colour channels are 0..1: nothing to round

// Exact at both ends, so a finished tween sits exactly on its target.
template <class T>
T lerp(const T& a, const T& b, float t) {
    if (t == 0) return a;
    if (t == 1) return b;
    return add(a, mul(sub(b, a), t));
}
} // namespace tweenmath

template <class T>
class ValueTrack : public TweenTrack {
public:
    // `get` may be empty when the start is given (value tweens, from()).
    ValueTrack(std::function<T()> get, std::function<void(T)> set, T target)
        : get_(std::move(get)), set_(std::move(set)), target_(target) {}

    void begin() override {
        if (!hasStart_ && get_) start_ = get_();
        hasStart_ = true;
    }

    void apply(const TweenPoint& p) override {
        using namespace tweenmath;
        T from = start_;
        T to = target_;
        if (p.increments != 0) {
            const T step = mul(sub(target_, start_), static_cast<float>(p.increments));
            from = add(from, step);
            to = add(to, step);
        }
        const T v = lerp(from, to, p.eased);
        set_(p.snapping ? snap(v) : v);
    }

    bool setStart(const TweenValue& v) override {
        const T* start = std::get_if<T>(&v);
        if (!start) return false;
        start_ = *start;
        hasStart_ = true;
        set_(start_);
        return true;
    }

    // For value tweens, whose start is part of the call.
    void presetStart(const T& start) {
        start_ = start;
        hasStart_ = true;
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T target_;
    T start_{};
    bool hasStart_ = false;
};

} // namespace fc
