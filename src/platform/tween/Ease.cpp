/*
 * Evaluates easing curves through a table of names and functions indexed by the Ease value. Most
 * families are written as an In curve only, and templates derive the Out and InOut forms; Elastic
 * has three formulas of its own, and Flash repeats a curve over several legs. evaluate handles the
 * ends itself, so the curve functions see only progress strictly between 0 and 1.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>

namespace fc {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;            // overshoot of the Back curves (about 10 %)
constexpr float kBackInOut = kBack * 1.525f; // same overshoot for the two-sided form

// Builds the Out and InOut forms from an In curve, so each family is written once.
template <float (*In)(float)>
float outOf(float t) {
    // The In curve turned half a circle about the middle: OutQuad at 0.25 is 1 - 0.75 * 0.75 =
    // 0.4375.
    return 1 - In(1 - t);
}
template <float (*In)(float)>
float inOutOf(float t) {
    // Each half is the In curve at half size. InOutQuad gives 0.125 at 0.25 and 0.875 at 0.75; the
    // halves meet at 0.5 because In(1) is 1.
    return t < 0.5f ? In(2 * t) / 2 : 1 - In(2 - 2 * t) / 2;
}

float linear(float t) {
    return t;
}
float inSine(float t) {
    return 1 - std::cos(t * kPi / 2);
}
float inQuad(float t) {
    return t * t;
}
float inCubic(float t) {
    return t * t * t;
}
float inQuart(float t) {
    return t * t * t * t;
}
float inQuint(float t) {
    return t * t * t * t * t;
}
float inExpo(float t) {
    // The power alone would give about 0.001 at 0, not 0.
    return t <= 0 ? 0 : std::exp2(10 * t - 10);
}
float inCirc(float t) {
    return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
}
float inBack(float t) {
    // The two terms leave exactly one t at the end, so the curve reaches 1, but it goes negative
    // on the way: about -0.088 at 0.5.
    return (kBack + 1) * t * t * t - kBack * t * t;
}
// Dips to about -0.2, which inOutOf halves to the same 10 % that inBack has.
float inBackWide(float t) {
    return (kBackInOut + 1) * t * t * t - kBackInOut * t * t;
}

// Four parabolas with low points at 0, 0.75, 0.9375 and 0.984375. They meet at height 1, since n
// is d squared. At 0.5 the second one applies: t becomes about -0.045 and the result is about
// 0.766.
float outBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float inBounce(float t) {
    return 1 - outBounce(1 - t);
}

// A sine with a period of 0.3 in t, growing as a power of two. The 10.75 shifts it so that it
// peaks at 1 when t is 1.
float inElastic(float t) {
    constexpr float c = 2 * kPi / 3;
    return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * c);
}
float outElastic(float t) {
    constexpr float c = 2 * kPi / 3;
    return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * c) + 1;
}
float inOutElastic(float t) {
    constexpr float c = 2 * kPi / 4.5f;
    // At 0.5 the sine is -1, so both branches below give 0.5 and the halves join.
    const float s = std::sin((20 * t - 11.125f) * c);
    return t < 0.5f ? -std::exp2(20 * t - 10) * s / 2 : std::exp2(-20 * t + 10) * s / 2 + 1;
}

// Triangle wave over kFlashLegs legs; each leg's own progress goes through `Leg`.
template <float (*Leg)(float)>
float flashOf(float t) {
    const float x = t * kFlashLegs;
    // Just below 1 the product can round up to 3; the min keeps that in the last leg instead of
    // starting a fourth.
    const int leg = std::min(static_cast<int>(x), kFlashLegs - 1);
    const float shaped = Leg(x - static_cast<float>(leg));
    // Odd legs run back. At 0.4, x is 1.2, so leg 1 is 0.2 done: Flash gives 0.8 and InFlash 1 -
    // 0.04 = 0.96.
    return leg % 2 == 0 ? shaped : 1 - shaped;
}

struct EaseEntry {
    std::string_view name;
    float (*fn)(float);
};

// Indexed by Ease; the order must follow the enum.
constexpr std::array<EaseEntry, kEaseCount> kEases{{
    {"Linear", linear},
    {"InSine", inSine},
    {"OutSine", outOf<inSine>},
    {"InOutSine", inOutOf<inSine>},
    {"InQuad", inQuad},
    {"OutQuad", outOf<inQuad>},
    {"InOutQuad", inOutOf<inQuad>},
    {"InCubic", inCubic},
    {"OutCubic", outOf<inCubic>},
    {"InOutCubic", inOutOf<inCubic>},
    {"InQuart", inQuart},
    {"OutQuart", outOf<inQuart>},
    {"InOutQuart", inOutOf<inQuart>},
    {"InQuint", inQuint},
    {"OutQuint", outOf<inQuint>},
    {"InOutQuint", inOutOf<inQuint>},
    {"InExpo", inExpo},
    {"OutExpo", outOf<inExpo>},
    {"InOutExpo", inOutOf<inExpo>},
    {"InCirc", inCirc},
    {"OutCirc", outOf<inCirc>},
    {"InOutCirc", inOutOf<inCirc>},
    {"InBack", inBack},
    {"OutBack", outOf<inBack>},
    {"InOutBack", inOutOf<inBackWide>},
    {"InElastic", inElastic},
    {"OutElastic", outElastic},
    {"InOutElastic", inOutElastic},
    {"InBounce", inBounce},
    {"OutBounce", outBounce},
    {"InOutBounce", inOutOf<inBounce>},
    {"Flash", flashOf<linear>},
    {"InFlash", flashOf<inQuad>},
    {"OutFlash", flashOf<outOf<inQuad>>},
    {"InOutFlash", flashOf<inOutOf<inQuad>>},
}};

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower needs a value in unsigned char range; a plain char may be negative.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

const EaseEntry& entry(Ease ease) {
    // A number cast to Ease may lie outside the table, so it falls back to the default ease.
    const int i = static_cast<int>(ease);
    return kEases[static_cast<size_t>(i >= 0 && i < kEaseCount ? i
                                                               : static_cast<int>(kDefaultEase))];
}

} // namespace

// NaN progress gives 0 as well, because the first test is written as not above zero.
float evaluate(Ease ease, float t) {
    // Pinned ends: the curves' float error (and Elastic's tail) must not keep a tween off its
    // target.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return entry(ease).fn(t);
}

std::string_view easeName(Ease ease) {
    return entry(ease).name;
}

Ease easeFromName(std::string_view name, bool& ok) {
    for (size_t i = 0; i < kEases.size(); ++i) {
        if (equalsIgnoringCase(kEases[i].name, name)) {
            ok = true;
            // The table index is the enum value, which holds only while both share one order.
            return static_cast<Ease>(i);
        }
    }
    ok = false;
    return kDefaultEase;
}

} // namespace fc
