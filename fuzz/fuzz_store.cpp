// The save file: any bytes load without a crash, and what loaded survives a flush and a
// second load unchanged.
#include "FuzzSupport.h"

#include "platform/core/SettingsStore.h"

#include <cstdlib>

namespace {

bool sameContents(const fc::SettingsStore& a, const fc::SettingsStore& b) {
    if (a.keys() != b.keys()) return false;
    for (const auto& k : a.keys()) {
        if (a.getString(k, "\x01") != b.getString(k, "\x01")) return false;
        if (a.getInt(k, 7) != b.getInt(k, 7)) return false;
        // Bitwise: the same float must come back, not merely a close one.
        if (a.getFloat(k, 7.0f) != b.getFloat(k, 7.0f)) return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    const auto dir = fuzz::scratch() / "store";
    std::filesystem::remove_all(dir);
    const auto file = fuzz::writeFile("store/settings.json", data, size);

    fc::SettingsStore first(file);
    first.load();
    if (!first.flush()) std::abort();
    fc::SettingsStore second(file);
    if (!second.load() || !sameContents(first, second)) std::abort();
    return 0;
}
