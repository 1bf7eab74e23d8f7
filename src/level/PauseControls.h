#pragma once
// The controls both pause panels share: the sensitivity slider saves its value, the sound
// and music sliders set the sound manager's volumes (which save themselves).
namespace fc {
class Engine;
class Slider;
} // namespace fc

namespace pausecontrols {

// Stores the slider's value as a float under "SelectedSensitivity" and flushes.
void saveSensitivity(fc::Engine& engine, const fc::Slider* slider);
// The effects volume (SoundManager.SetMainMenuSound) from the slider.
void setEffectsVolume(const fc::Slider* slider);
// The music volume (SoundManager.SetMusicVolume) from the slider.
void setMusicVolume(const fc::Slider* slider);

} // namespace pausecontrols
