#pragma once
// A 64-bit FNV-1a hash, for keys of cached files (not for security).
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fc {

inline constexpr uint64_t kHashStart = 1469598103934665603ull;

inline uint64_t hashBytes(const void* data, size_t size, uint64_t h = kHashStart) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

inline uint64_t hashText(std::string_view text, uint64_t h = kHashStart) {
    return hashBytes(text.data(), text.size(), h);
}

template <class T>
uint64_t hashValue(const T& value, uint64_t h = kHashStart) {
    return hashBytes(&value, sizeof value, h);
}

} // namespace fc
