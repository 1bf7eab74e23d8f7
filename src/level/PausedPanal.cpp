/*
 * Passes slider changes to the shared menu and volume helpers and runs a graphics selector on top
 * of them. Both the arrow buttons and the direct choices end in applyGraphics, which keeps
 * currentGraphics in step with the level handed to the menu code.
 */
#include "level/PausedPanal.h"

#include "frontend/MenuServices.h"
#include "level/PauseControls.h"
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
    menu::saveSensitivity(engine(), controlSensitivity.get());
}

void PausedPanal::OnSoundChange() {
    pausecontrols::setEffectsVolume(soundSliderNew.get());
}

void PausedPanal::OnMusicChange() {
    pausecontrols::setMusicVolume(musicSliderNew.get());
}

// Records the level so that the next arrow click steps from it, even after a direct choice. There
// is no range check here; the arrow methods test their end of the range before calling.
void PausedPanal::applyGraphics(int32_t level) {
    currentGraphics = level;
    menu::selectGraphics(engine(), level, graphics);
}

void PausedPanal::SetGraphicsHigh() {
    applyGraphics(0);
}

void PausedPanal::SetGraphicsMedium() {
    applyGraphics(1);
}

void PausedPanal::SetGraphicsLow() {
    applyGraphics(menu::kLowestGraphics);
}

// From level 1 this steps to 2. At kLowestGraphics the click does nothing, so the selector does
// not wrap round to high.
void PausedPanal::OnClickRightGraphics() {
    if (currentGraphics < menu::kLowestGraphics) applyGraphics(currentGraphics + 1);
}

void PausedPanal::OnClickLeftGraphics() {
    if (currentGraphics > 0) applyGraphics(currentGraphics - 1);
}
