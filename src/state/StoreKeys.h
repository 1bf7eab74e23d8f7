#pragma once
// Every settings-store key the game uses, with its type, default and allowed range. This is
// the one place a key's name is written: game code reads and writes saved values through
// these descriptors (a check in the tests refuses a literal key anywhere else), and the
// ranges are applied once when the store is loaded, so an edited or damaged save cannot
// hand the game impossible values.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace fc {
class SettingsStore;
}

struct IntKey {
    std::string name;
    int32_t def = 0;
    int32_t min = std::numeric_limits<int32_t>::min();
    int32_t max = std::numeric_limits<int32_t>::max();
};

struct FloatKey {
    std::string name;
    float def = 0.0f;
    float min = -std::numeric_limits<float>::max();
    float max = std::numeric_limits<float>::max();
};

struct StringKey {
    std::string name;
    std::string def;
};

// Keys made of a catalog name followed by a suffix ("Level3_isLocked").
struct IntKeySuffix {
    std::string_view suffix;
    int32_t def = 0;
    int32_t min = std::numeric_limits<int32_t>::min();
    int32_t max = std::numeric_limits<int32_t>::max();

    IntKey of(std::string_view catalogName) const;
};

namespace storekeys {

constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();

inline const IntKey FreeCash{"FreeCash", 0, 0, kIntMax};
inline const IntKey UpdatedVehicle{"_UpdatedVehicle", 0, 0, 4};
inline const IntKey UpdatedGun{"_UpdatedGun", 0, 0, 2};
inline const IntKeySuffix IsLocked{"_isLocked", 1, 0, 1};
inline const IntKeySuffix EarnedStars{"_earnedStars", 0, 0, 3};
inline const FloatKey CameraFar{"_CameraFar", 150.0f, 1.0f, 10000.0f};
inline const IntKey FirstOpen{"First_Open", 0, 0, 1};
inline const IntKey FirstLogin{"FirstLogin", 0, 0, 1};
inline const IntKey SelectedQuality{"SelectedQuality", 0, 0, 2};
inline const FloatKey SelectedSensitivity{"SelectedSensitivity", 0.5f, 0.0f, 1.0f};
inline const FloatKey BgMusicVolume{"_bgMusicVolume", 1.0f, 0.0f, 1.0f};
inline const FloatKey SoundVolume{"_soundVolume", 1.0f, 0.0f, 1.0f};
inline const FloatKey PSound{"PSound", 1.0f, 0.0f, 1.0f};
inline const FloatKey PMusic{"PMusic", 1.0f, 0.0f, 1.0f};
inline const IntKey Sound{"_Sound", 1, 0, 1};
inline const IntKey Music{"_Music", 1, 0, 1};
inline const IntKey HealthItem{"HealthItem", 0, 0, kIntMax};
inline const IntKey EnergyItem{"EnergyItem", 0, 0, kIntMax};
inline const IntKey HandGunLock{"HandGunLock", 0, 0, 1};
inline const IntKey RiffleLock{"RiffleLock", 0, 0, 1};
inline const IntKey ShotGunLock{"ShotGunLock", 0, 0, 1};
inline const IntKey SniperLock{"SniperLock", 0, 0, 1};
inline const IntKey RocketLock{"RocketLock", 0, 0, 1};
// The main-menu instance's bookkeeping keys (its string settings default to these names).
inline const IntKey PlayerCoins{"PlayerCoins", 0, 0, kIntMax};
inline const IntKey Hero1Lock{"hero1lock", 1, 0, 1};
inline const IntKey Hero2Lock{"hero2lock", 0, 0, 1};
inline const IntKey Hero3Lock{"hero3lock", 0, 0, 1};
inline const IntKey Hero4Lock{"hero4lock", 0, 0, 1};
inline const IntKey Hero5Lock{"hero5lock", 0, 0, 1};
inline const IntKey LevelLock{"levelLock", 0, 0, kIntMax};
inline const IntKey SelectedHero{"SelectedHero", 0, 0, kIntMax};
inline const IntKey Selectedlevel{"Selectedlevel", 0, 0, kIntMax};
inline const IntKey ScreenResolutionWid{"screenresolutionWid", 0, 0, 16384};
inline const IntKey ScreenResolutionHi{"screenresolutionHi", 0, 0, 16384};

// The whole table, for the load-time range pass and the tools.
const std::vector<const IntKey*>& intKeys();
const std::vector<const FloatKey*>& floatKeys();
const std::vector<const IntKeySuffix*>& intSuffixKeys();

// A missing key, or one holding another type, reads as the key's default.
int32_t get(const fc::SettingsStore& store, const IntKey& key);
float get(const fc::SettingsStore& store, const FloatKey& key);
std::string get(const fc::SettingsStore& store, const StringKey& key);
// For the few readers whose own rule gives a missing key another value.
float getOr(const fc::SettingsStore& store, const FloatKey& key, float missing);
bool has(const fc::SettingsStore& store, const IntKey& key);
bool has(const fc::SettingsStore& store, const FloatKey& key);
// Writes store the value as given (coins may go below zero when a caller spends without
// checking); the range is the load's rule, not the writers'.
void set(fc::SettingsStore& store, const IntKey& key, int32_t value);
void set(fc::SettingsStore& store, const FloatKey& key, float value);
void set(fc::SettingsStore& store, const StringKey& key, std::string_view value);
// Writes the default when the key is missing; returns whether it wrote.
bool create(fc::SettingsStore& store, const IntKey& key);
bool create(fc::SettingsStore& store, const FloatKey& key);

// Pulls every stored value of the table into its key's range, logging each change as an
// error that names the file and the key. Returns how many values changed.
int applyRanges(fc::SettingsStore& store);

} // namespace storekeys
