#include "state/StoreKeys.h"

#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"

#include <algorithm>
#include <cmath>

IntKey IntKeySuffix::of(std::string_view catalogName) const {
    return {std::string(catalogName) + std::string(suffix), def, min, max};
}

namespace storekeys {

const std::vector<const IntKey*>& intKeys() {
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

std::string where(const fc::SettingsStore& store, const std::string& key) {
    const std::string file = store.file().empty() ? "settings" : store.file().string();
    return file + ": \"" + key + "\"";
}

bool clampInt(fc::SettingsStore& store, const IntKey& key) {
    if (!store.hasKey(key.name)) return false;
    // A value of another type reads as the default; a range check only concerns its own type.
    const int32_t probe = store.getInt(key.name, 0);
    const int32_t other = store.getInt(key.name, 1);
    if (probe != other) return false;
    const int32_t fixed = std::clamp(probe, key.min, key.max);
    if (fixed == probe) return false;
    fc::logError(where(store, key.name) + " holds " + std::to_string(probe) + ", outside " +
                 std::to_string(key.min) + ".." + std::to_string(key.max) + "; using " +
                 std::to_string(fixed));
    store.setInt(key.name, fixed);
    return true;
}

bool clampFloat(fc::SettingsStore& store, const FloatKey& key) {
    if (!store.hasKey(key.name)) return false;
    const float probe = store.getFloat(key.name, std::nanf(""));
    if (std::isnan(probe)) return false; // not a float
    const float fixed = std::clamp(probe, key.min, key.max);
    if (fixed == probe) return false;
    fc::logError(where(store, key.name) + " holds " + std::to_string(probe) + ", outside " +
                 std::to_string(key.min) + ".." + std::to_string(key.max) + "; using " +
                 std::to_string(fixed));
    store.setFloat(key.name, fixed);
    return true;
}

bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() > suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

} // namespace

int applyRanges(fc::SettingsStore& store) {
    int changed = 0;
    for (const IntKey* key : intKeys())
        changed += clampInt(store, *key);
    for (const FloatKey* key : floatKeys())
        changed += clampFloat(store, *key);
    for (const std::string& name : store.keys())
        for (const IntKeySuffix* family : intSuffixKeys())
            if (endsWith(name, family->suffix))
                changed += clampInt(store, family->of(std::string_view(name).substr(
                                               0, name.size() - family->suffix.size())));
    return changed;
}

} // namespace storekeys
