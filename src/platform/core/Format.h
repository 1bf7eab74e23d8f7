#pragma once
// Number formats the game shows.
#include <string>

namespace fc {

// The "00" format: rounded to a whole number (halves away from zero), at least two digits.
std::string formatTwoDigits(double value);

} // namespace fc
