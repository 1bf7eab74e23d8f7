#pragma once
// Easing curves: map a tween's linear progress (0..1) to the eased fraction of the way from
// its start to its target. Every curve gives exactly 0 at 0 and exactly 1 at 1; Back and
// Elastic overshoot in between.
#include <string_view>

namespace fc {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    // The Flash family runs start -> target -> start -> target (kFlashLegs legs) and ends on
    // the target; Flash moves linearly, the In/Out/InOut forms shape each leg like a quad ease.
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutFlash) + 1;
inline constexpr int kFlashLegs = 3; // odd, so a flash ends on the target

// New tweens use this ease until setEase changes it.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased fraction at progress t; t is clamped to 0..1.
float evaluate(Ease ease, float t);

// The ease's name as written in data files ("OutQuad", "InExpo", ...).
std::string_view easeName(Ease ease);

// Looks a name up, ignoring case. Unknown names set ok to false and give kDefaultEase.
Ease easeFromName(std::string_view name, bool& ok);

} // namespace fc
