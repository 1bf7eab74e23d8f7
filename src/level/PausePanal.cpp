/*
 * Places the sliders on the stored values when the panel is shown, then passes slider changes on
 * to the shared menu and volume helpers. The panel reads the settings store itself but leaves
 * writing to those helpers, and it keeps no copy of a value.
 */
#include "level/PausePanal.h"

#include "frontend/MenuServices.h"
#include "level/PauseControls.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/ui/Slider.h"
#include "state/StoreKeys.h"

void PausePanal::describe(fc::ClassBuilder<PausePanal>& c) {
    c.field("controlSensitivity", &PausePanal::controlSensitivity);
    c.field("soundSliderNew", &PausePanal::soundSliderNew);
    c.field("musicSliderNew", &PausePanal::musicSliderNew);
    c.field("privacyPolicyAddress", &PausePanal::privacyPolicyAddress);
    c.op("OnSensitivityChange", &PausePanal::OnSensitivityChange);
    c.op("OnSoundChange", &PausePanal::OnSoundChange);
    c.op("OnMusicChange", &PausePanal::OnMusicChange);
    c.op("OnPrivacyLinkClicked", &PausePanal::OnPrivacyLinkClicked);
}

// Reads the store on each showing, so a volume saved since the last one is picked up.
void PausePanal::OnShow() {
    Panal::OnShow();
    // Placing the saved values must not write them back through the sliders' bindings; a
    // missing volume places the slider at 0.
    const fc::SettingsStore& store = engine().store();
    menu::showSensitivity(store, controlSensitivity.get());
    // An empty handle skips its own slider only; the other is still placed.
    if (fc::Slider* s = musicSliderNew.get())
        s->setValueWithoutNotify(storekeys::getOr(store, storekeys::BgMusicVolume, 0));
    if (fc::Slider* s = soundSliderNew.get())
        s->setValueWithoutNotify(storekeys::getOr(store, storekeys::SoundVolume, 0));
}

void PausePanal::OnSensitivityChange() {
    menu::saveSensitivity(engine(), controlSensitivity.get());
}

// Takes no argument: the new value is read back from the slider, so the handle must point at the
// slider whose binding calls this.
void PausePanal::OnSoundChange() {
    pausecontrols::setEffectsVolume(soundSliderNew.get());
}

void PausePanal::OnMusicChange() {
    pausecontrols::setMusicVolume(musicSliderNew.get());
}

void PausePanal::OnPrivacyLinkClicked() {
    fc::openAddress(engine().app(), privacyPolicyAddress);
}
