/*
 * Hands a slider's current value to the SoundManager as a volume. A null slider is ignored
 * silently, while a missing SoundManager is logged and the change is dropped.
 */
#include "level/PauseControls.h"

#include "audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/ui/Slider.h"

namespace pausecontrols {

void setEffectsVolume(const fc::Slider* slider) {
    if (!slider) return;
    if (SoundManager* sm = SoundManager::Instance())
        sm->SetMainMenuSound(slider->value());
    else
        fc::logError("pause panel: no SoundManager for the effects volume");
}

void setMusicVolume(const fc::Slider* slider) {
    if (!slider) return;
    if (SoundManager* sm = SoundManager::Instance())
        sm->SetMusicVolume(slider->value());
    else
        fc::logError("pause panel: no SoundManager for the music volume");
}

} // namespace pausecontrols
