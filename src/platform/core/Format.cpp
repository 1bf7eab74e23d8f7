/*
 * Rounds a number for display and pads it to two digits; infinities and NaN give "00".
 */
#include "platform/core/Format.h"

#include <cmath>
#include <cstdio>

namespace fc {

std::string formatTwoDigits(double value) {
    if (!std::isfinite(value)) return "00";
    const double r = std::round(value);
    char buf[48];
    // The sign is written apart from the digits, so -3 gives "-03", and -0.4, rounded to negative
    // zero, gives "00".
    std::snprintf(buf, sizeof buf, "%s%02.0f", r < 0 ? "-" : "", std::abs(r));
    return buf;
}

} // namespace fc
