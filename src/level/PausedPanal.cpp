#include "level/PausedPanal.h"

#include "level/PauseControls.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/ui/Slider.h"

void PausedPanal::describe(fc::ClassBuilder<PausedPanal>& c) {
    c.field("controlSensitivity", &PausedPanal::controlSensitivity);
    c.field("soundSliderNew", &PausedPanal::soundSliderNew);
    c.field("musicSliderNew", &PausedPanal::musicSliderNew);
    c.field("currentGraphics", &PausedPanal::currentGraphics);
    c.field("graphics", &PausedPanal::graphics);
    c.op("OnSensitivityChange", &PausedPanal::OnSensitivityChange);
    c.op("OnSoundChange", &PausedPanal::OnSoundChange);
    c.op("OnMusicChange", &PausedPanal::OnMusicChange);
    c.op("OnClickRightGraphics", &PausedPanal::OnClickRightGraphics);
    c.op("OnClickLeftGraphics", &PausedPanal::OnClickLeftGraphics);
    c.op("SetGraphicsHigh", &PausedPanal::SetGraphicsHigh);
    c.op("SetGraphicsMedium", &PausedPanal::SetGraphicsMedium);
    c.op("SetGraphicsLow", &PausedPanal::SetGraphicsLow);
}

void PausedPanal::OnSensitivityChange() {
    pausecontrols::saveSensitivity(engine(), controlSensitivity.get());
}

void PausedPanal::OnSoundChange() {
    pausecontrols::setEffectsVolume(soundSliderNew.get());
}

void PausedPanal::OnMusicChange() {
    pausecontrols::setMusicVolume(musicSliderNew.get());
}

void PausedPanal::applyGraphics(int32_t level) {
    engine().store().setInt("SelectedQuality", level);
    engine().store().flush();
    currentGraphics = level;
    for (size_t i = 0; i < graphics.size(); ++i)
        setActive(graphics[i], static_cast<int32_t>(i) == level);
    // The selector counts from high; the engine's quality levels count from low.
    engine().app().setQualityLevel(kLowest - level);
}

void PausedPanal::SetGraphicsHigh() {
    applyGraphics(0);
}

void PausedPanal::SetGraphicsMedium() {
    applyGraphics(1);
}

void PausedPanal::SetGraphicsLow() {
    applyGraphics(kLowest);
}

void PausedPanal::OnClickRightGraphics() {
    if (currentGraphics < kLowest) applyGraphics(currentGraphics + 1);
}

void PausedPanal::OnClickLeftGraphics() {
    if (currentGraphics > 0) applyGraphics(currentGraphics - 1);
}
