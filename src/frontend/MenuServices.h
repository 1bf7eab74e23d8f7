#pragma once
// The front end's calls into the sound manager and the remote services. The sound manager
// is reached by its named operations, so the menus work whether or not the scene has one.
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fc {
class Engine;
class SettingsStore;
class Slider;
class Text;
} // namespace fc

namespace menu {

// Calls a sound manager operation with no argument; false when there is none.
bool sound(fc::Engine& engine, std::string_view op);
bool sound(fc::Engine& engine, std::string_view op, float value);
// Moves the mixer over `seconds` to the snapshot held in the sound manager's field
// `snapshotField` ("allPlaySnap" ...); false when there is no sound manager.
bool soundSnapshot(fc::Engine& engine, std::string_view snapshotField, float seconds);
// The button click every menu button makes.
void click(fc::Engine& engine);
// Sends an analytics event through RemoteControl, when it exists.
void logEvent(const std::string& name);
// "First_Open" is 1 during the first run of the game.
bool firstRun(const fc::SettingsStore& store);
// Shows an interstitial unless this is the first run.
void interstitialUnlessFirstRun(fc::Engine& engine);
// Writes plain decimal digits into an optional text.
void setNumber(fc::Text* text, int value);

// The graphics selectors (menu settings, pause panel) count 0 high .. kLowestGraphics low.
inline constexpr int32_t kLowestGraphics = 2;
// Saves and applies graphics `level` and shows the indicator of that level only.
void selectGraphics(fc::Engine& engine, int32_t level,
                    const std::vector<fc::Handle<fc::GameObject>>& indicators);

// Control sensitivity is one stored value ("SelectedSensitivity", 0..1), read alike by the
// menu settings and the pause panel: 0.5 until the player first moves a slider.
float storedSensitivity(const fc::SettingsStore& store);
// Places the slider at the stored value without calling its bindings.
void showSensitivity(const fc::SettingsStore& store, fc::Slider* slider);
// Stores the slider's value and flushes.
void saveSensitivity(fc::Engine& engine, const fc::Slider* slider);

} // namespace menu
