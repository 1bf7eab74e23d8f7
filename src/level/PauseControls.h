#pragma once
// The controls both pause panels share: the sound and music sliders set the sound manager's
// volumes (which save themselves). Sensitivity is the menu's (menu::saveSensitivity).
namespace fc {
class Slider;
} // namespace fc

namespace pausecontrols {

// The effects volume (SoundManager.SetMainMenuSound) from the slider.
void setEffectsVolume(const fc::Slider* slider);
// The music volume (SoundManager.SetMusicVolume) from the slider.
void setMusicVolume(const fc::Slider* slider);

} // namespace pausecontrols
