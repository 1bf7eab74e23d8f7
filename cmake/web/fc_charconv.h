// The browser toolchain's C++ library (emscripten 3.1.6) lacks parts of C++20: float
// <charconv> (it has integers only) and the range algorithms.
// The browser build includes this in every file: the float and double overloads, with the
// standard's results (the shortest text that reads back as the same value; no leading
// blanks or '+' accepted).
#pragma once
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace std {
namespace fc_web {
template <class T>
inline to_chars_result shortest(char* first, char* last, T v, int maxDigits) {
    char text[64];
    int n = 0;
    for (int digits = 1; digits <= maxDigits; ++digits) {
        n = snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(v));
        if (static_cast<T>(strtod(text, nullptr)) == v) break;
    }
    if (n < 0 || n > last - first) return {last, errc::value_too_large};
    memcpy(first, text, static_cast<size_t>(n));
    return {first + n, errc{}};
}
template <class T>
inline from_chars_result parse(const char* first, const char* last, T& value) {
    if (first == last || *first == ' ' || *first == '+' || *first == '\t' || *first == '\n')
        return {first, errc::invalid_argument};
    const string text(first, last);
    char* end = nullptr;
    const double d = strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    value = static_cast<T>(d);
    return {first + (end - text.c_str()), errc{}};
}
} // namespace fc_web
inline to_chars_result to_chars(char* first, char* last, float v) {
    return fc_web::shortest(first, last, v, 9);
}
inline to_chars_result to_chars(char* first, char* last, double v) {
    return fc_web::shortest(first, last, v, 17);
}
inline from_chars_result from_chars(const char* first, const char* last, float& v) {
    return fc_web::parse(first, last, v);
}
inline from_chars_result from_chars(const char* first, const char* last, double& v) {
    return fc_web::parse(first, last, v);
}
} // namespace std

// Nor has it the range algorithms; the game uses ranges::find on whole containers.
#include <algorithm>
#include <iterator>
namespace std::ranges {
inline constexpr auto find = [](auto&& range, const auto& value) {
    return std::find(std::begin(range), std::end(range), value);
};
} // namespace std::ranges
