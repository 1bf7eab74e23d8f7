/*
 * Turns progress into a whole number of letters and hands the setter that much of the text,
 * skipping the call while the number stays the same.
 */
#include "platform/tween/TextTrack.h"

#include "platform/tween/TextReveal.h"

#include <algorithm>
#include <cmath>

namespace fc {

void TextTrack::begin() {
    letters_ = countLetters(text_, richText_);
}

void TextTrack::apply(const TweenPoint& p) {
    const float exact = std::clamp(p.eased, 0.0f, 1.0f) * static_cast<float>(letters_);
    // The full count is taken directly at the end, since a large count may not survive the
    // conversion to float.
    const size_t n =
        p.eased >= 1 ? letters_ : std::min(letters_, static_cast<size_t>(std::floor(exact)));
    if (n == shown_) return;
    shown_ = n;
    set_(revealLetters(text_, n, richText_));
}

} // namespace fc
