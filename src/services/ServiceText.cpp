/*
 * Fills numbered places in a pattern by one left-to-right scan, and prints numbers with
 * std::to_chars, which ignores the locale.
 */
#include "services/ServiceText.h"

#include <charconv>

std::string formatPlaces(std::string_view pattern, const std::vector<std::string>& values) {
    // One pass, so a value that itself holds "{1}" is left as it is.
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const size_t close = pattern[i] == '{' ? pattern.find('}', i) : std::string_view::npos;
        size_t index = 0;
        if (close != std::string_view::npos && close > i + 1) {
            const auto digits = pattern.substr(i + 1, close - i - 1);
            const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), index);
            // The whole text between the braces must parse as an index in range; otherwise the
            // brace is copied and the scan moves on one character. With two values, "{1}" becomes
            // the second one, while "{}", "{2}" and "{1x}" stay as written.
            if (r.ec == std::errc() && r.ptr == digits.data() + digits.size() &&
                index < values.size()) {
                out.append(values[index]);
                i = close;
                continue;
            }
        }
        out.push_back(pattern[i]);
    }
    return out;
}

namespace {
template <class T>
std::string shortest(T value) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}
} // namespace

std::string formatGeneral(double value) {
    return shortest(value);
}

std::string formatGeneral(float value) {
    return shortest(value);
}
