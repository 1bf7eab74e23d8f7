/*
 * Reads and writes saved settings through typed key descriptors, and pulls stored numbers that lie
 * outside their limits back in. The key tables drive applyRanges, which visits the int and float
 * keys directly and finds suffix keys by looking through the names present in the store. For each
 * candidate, storedOf decides whether a value of the right type exists, and clampStored corrects
 * and logs it. The getters and setters check no range, so the pass has to run before loaded values
 * are used.
 */
#include "state/StoreKeys.h"

#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"

#include <algorithm>
#include <cmath>
#include <optional>

// The result carries the family's default and range: EarnedStars.of("Level3") gives
// "Level3_earnedStars" with default 0 and range 0..3.
IntKey IntKeySuffix::of(std::string_view catalogName) const {
    return {std::string(catalogName) + std::string(suffix), def, min, max};
}

namespace storekeys {

const std::vector<const IntKey*>& intKeys() {
    // A key declared in the header gets no range check until its address is listed here as well.
    static const std::vector<const IntKey*> all = {
        &FreeCash,          &UpdatedVehicle, &UpdatedGun,   &FirstOpen,     &FirstLogin,
        &SelectedQuality,   &Sound,          &Music,        &HealthItem,    &EnergyItem,
        &HandGunLock,       &RiffleLock,     &ShotGunLock,  &SniperLock,    &RocketLock,
        &PlayerCoins,       &Hero1Lock,      &Hero2Lock,    &Hero3Lock,     &Hero4Lock,
        &Hero5Lock,         &LevelLock,      &SelectedHero, &Selectedlevel, &ScreenResolutionWid,
        &ScreenResolutionHi};
    return all;
}

const std::vector<const FloatKey*>& floatKeys() {
    static const std::vector<const FloatKey*> all = {
        &CameraFar, &SelectedSensitivity, &BgMusicVolume, &SoundVolume, &PSound, &PMusic};
    return all;
}

const std::vector<const IntKeySuffix*>& intSuffixKeys() {
    static const std::vector<const IntKeySuffix*> all = {&IsLocked, &EarnedStars};
    return all;
}

int32_t get(const fc::SettingsStore& store, const IntKey& key) {
    return store.getInt(key.name, key.def);
}

float get(const fc::SettingsStore& store, const FloatKey& key) {
    return store.getFloat(key.name, key.def);
}

std::string get(const fc::SettingsStore& store, const StringKey& key) {
    return store.getString(key.name, key.def);
}

bool has(const fc::SettingsStore& store, const IntKey& key) {
    return store.hasKey(key.name);
}

bool has(const fc::SettingsStore& store, const FloatKey& key) {
    return store.hasKey(key.name);
}

float getOr(const fc::SettingsStore& store, const FloatKey& key, float missing) {
    return store.getFloat(key.name, missing);
}

void set(fc::SettingsStore& store, const IntKey& key, int32_t value) {
    store.setInt(key.name, value);
}

void set(fc::SettingsStore& store, const FloatKey& key, float value) {
    store.setFloat(key.name, value);
}

void set(fc::SettingsStore& store, const StringKey& key, std::string_view value) {
    store.setString(key.name, value);
}

// Only presence counts: a key that exists keeps its value, even one out of range or of another
// type.
bool create(fc::SettingsStore& store, const IntKey& key) {
    if (store.hasKey(key.name)) return false;
    store.setInt(key.name, key.def);
    return true;
}

bool create(fc::SettingsStore& store, const FloatKey& key) {
    if (store.hasKey(key.name)) return false;
    store.setFloat(key.name, key.def);
    return true;
}

namespace {

// Starts a log message, for example settings: "FreeCash" when the store has no file path.
std::string where(const fc::SettingsStore& store, const std::string& key) {
    const std::string file = store.file().empty() ? "settings" : store.file().string();
    return file + ": \"" + key + "\"";
}

// The stored value when it has the key's own type (another type reads as the default, and a
// range only concerns its own type).
std::optional<int32_t> storedOf(const fc::SettingsStore& store, const IntKey& key) {
    // Reading twice with different fallbacks exposes a value of another type: it comes back as 0
    // and then 1, while a stored int gives the same answer both times.
    const int32_t probe = store.getInt(key.name, 0);
    if (!store.hasKey(key.name) || probe != store.getInt(key.name, 1)) return std::nullopt;
    return probe;
}

std::optional<float> storedOf(const fc::SettingsStore& store, const FloatKey& key) {
    // NaN as the fallback differs from every ordinary number, so one read is enough here.
    const float probe = store.getFloat(key.name, std::nanf(""));
    if (!store.hasKey(key.name) || std::isnan(probe)) return std::nullopt;
    return probe;
}

// Returns true only when it rewrote the value. A "_UpdatedGun" of 7, with range 0..2, is stored as
// 2; a missing key stays missing.
template <class Key>
bool clampStored(fc::SettingsStore& store, const Key& key) {
    const auto value = storedOf(store, key);
    if (!value) return false;
    const auto fixed = std::clamp(*value, key.min, key.max);
    if (fixed == *value) return false;
    fc::logError(where(store, key.name) + " holds " + std::to_string(*value) + ", outside " +
                 std::to_string(key.min) + ".." + std::to_string(key.max) + "; using " +
                 std::to_string(fixed));
    set(store, key, fixed);
    return true;
}

// The strict comparison rejects a name that is nothing but the suffix, so a match leaves a catalog
// name of at least one character.
bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() > suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

} // namespace

int applyRanges(fc::SettingsStore& store) {
    int changed = 0;
    for (const IntKey* key : intKeys())
        changed += clampStored(store, *key);
    for (const FloatKey* key : floatKeys())
        changed += clampStored(store, *key);
    // Cutting the suffix off "Level3_earnedStars" leaves "Level3", from which the family rebuilds
    // the same key with its range. Only existing keys are rewritten, so the loop adds no names.
    for (const std::string& name : store.keys())
        for (const IntKeySuffix* family : intSuffixKeys())
            if (endsWith(name, family->suffix))
                changed += clampStored(store, family->of(std::string_view(name).substr(
                                                  0, name.size() - family->suffix.size())));
    return changed;
}

} // namespace storekeys
