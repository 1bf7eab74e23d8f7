/*
 * Applies the settings controls through the menu services and keeps the screen's own switch states
 * in step. Each music or effects tap updates its pair of objects and its flag, then UpdateSound
 * turns both flags into one snapshot. Difficulty taps only move a slider and its fills, and the
 * graphics buttons all end in setGraphics. The two model helpers also serve the privacy overlay
 * and pair up through a flag owned by the caller.
 */
#include "frontend/SettingScript.h"

#include "frontend/MenuServices.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Slider.h"

void SettingScript::describe(fc::ClassBuilder<SettingScript>& c) {
    c.field("characters", &SettingScript::characters);
    c.field("isCharcterOn", &SettingScript::isCharcterOn);
    c.field("controlSensitivity", &SettingScript::controlSensitivity);
    c.field("soundSliderNew", &SettingScript::soundSliderNew);
    c.field("musicSliderNew", &SettingScript::musicSliderNew);
    c.field("currentControls", &SettingScript::currentControls);
    c.field("currentQuality", &SettingScript::currentQuality);
    c.field("currentGraphics", &SettingScript::currentGraphics);
    c.field("graphics", &SettingScript::graphics);
    c.field("bgmOn", &SettingScript::bgmOn);
    c.field("bgmOf", &SettingScript::bgmOf);
    c.field("soundFxOn", &SettingScript::soundFxOn);
    c.field("soundFxOf", &SettingScript::soundFxOf);
    c.field("difficultySlider", &SettingScript::difficultySlider);
    c.field("easyFill", &SettingScript::easyFill);
    c.field("mediumFill", &SettingScript::mediumFill);
    c.field("hardFill", &SettingScript::hardFill);
    c.field("isBgm", &SettingScript::isBgm);
    c.field("isFx", &SettingScript::isFx);
    c.op("OnclickOnBGM", &SettingScript::OnclickOnBGM);
    c.op("OnclickOffBGM", &SettingScript::OnclickOffBGM);
    c.op("OnclickOnSoundFx", &SettingScript::OnclickOnSoundFx);
    c.op("OnclickOffSoundFx", &SettingScript::OnclickOffSoundFx);
    c.op("UpdateSound", &SettingScript::UpdateSound);
    c.op("OnClickEasyDifficulty", &SettingScript::OnClickEasyDifficulty);
    c.op("OnClickNormalDifficulty", &SettingScript::OnClickNormalDifficulty);
    c.op("OnClickHardDifficulty", &SettingScript::OnClickHardDifficulty);
    c.op("OnSensitivityChange", &SettingScript::OnSensitivityChange);
    c.op("OnSoundChange", &SettingScript::OnSoundChange);
    c.op("OnMusicChange", &SettingScript::OnMusicChange);
    c.op("OnClickRightGraphics", &SettingScript::OnClickRightGraphics);
    c.op("OnClickLeftGraphics", &SettingScript::OnClickLeftGraphics);
    c.op("SetGraphicsHigh", &SettingScript::SetGraphicsHigh);
    c.op("SetGraphicsMedium", &SettingScript::SetGraphicsMedium);
    c.op("SetGraphicsLow", &SettingScript::SetGraphicsLow);
}

// The flag is set only when the models were on. If another overlay has already hidden them, this
// one's flag stays false, so closing it does not bring them back too early.
void hideModelsUnder(const fc::Handle<fc::GameObject>& models, bool& hidden) {
    fc::GameObject* o = models.get();
    if (o && o->activeSelf()) {
        o->setActive(false);
        hidden = true;
    }
}

void showModelsAgain(const fc::Handle<fc::GameObject>& models, bool& hidden) {
    fc::GameObject* o = models.get();
    if (o && hidden) {
        o->setActive(true);
        hidden = false;
    }
}

void SettingScript::OnShow() {
    Panal::OnShow();
    // The sensitivity slider is filled from the store at every show; OnSensitivityChange is the
    // way back.
    menu::showSensitivity(engine().store(), controlSensitivity.get());
    hideModelsUnder(characters, isCharcterOn);
}

void SettingScript::OnHide() {
    showModelsAgain(characters, isCharcterOn);
}

// Turns music off; the flag must change before UpdateSound, which reads it.
void SettingScript::OnclickOnBGM() {
    setActive(bgmOf, true);
    setActive(bgmOn, false);
    isBgm = false;
    UpdateSound();
}

void SettingScript::OnclickOffBGM() {
    setActive(bgmOf, false);
    setActive(bgmOn, true);
    isBgm = true;
    UpdateSound();
}

void SettingScript::OnclickOnSoundFx() {
    setActive(soundFxOf, true);
    setActive(soundFxOn, false);
    isFx = false;
    UpdateSound();
}

void SettingScript::OnclickOffSoundFx() {
    setActive(soundFxOf, false);
    setActive(soundFxOn, true);
    isFx = true;
    UpdateSound();
}

// Both switches share one snapshot, so each of the four pairs needs its own name: music on with
// effects off gives bgSnap, and the reverse gives effectSnap.
const char* SettingScript::snapshotFor(bool music, bool effects) {
    if (music) return effects ? "allPlaySnap" : "bgSnap";
    return effects ? "effectSnap" : "allPauseSnap";
}

void SettingScript::UpdateSound() {
    menu::soundSnapshot(engine(), snapshotFor(isBgm, isFx), kSnapshotTime);
}

void SettingScript::setDifficulty(float value, int segments) {
    // The lambdas keep the raw slider pointer for the length of the tween, so they must not run
    // once the slider is gone; its handle token is passed along with them.
    if (fc::Slider* s = difficultySlider.get())
        fc::Tweens::of(engine()).slider(
            s, [s] { return s->value(); }, [s](float v) { s->setValue(v); }, value, kDifficultyTime,
            s->handle().token());
    // The fills add up: normal passes 2, so easy and medium show and hard goes off. They switch at
    // once while the slider glides for 0.25 s, and they work without a slider.
    setActive(easyFill, segments >= 1);
    setActive(mediumFill, segments >= 2);
    setActive(hardFill, segments >= 3);
}

void SettingScript::OnClickEasyDifficulty() {
    setDifficulty(0, 1);
}

void SettingScript::OnClickNormalDifficulty() {
    setDifficulty(0.5f, 2);
}

void SettingScript::OnClickHardDifficulty() {
    setDifficulty(1, 3);
}

void SettingScript::OnSensitivityChange() {
    menu::saveSensitivity(engine(), controlSensitivity.get());
}

void SettingScript::OnSoundChange() {
    if (fc::Slider* s = soundSliderNew.get()) menu::sound(engine(), "SetMainMenuSound", s->value());
}

void SettingScript::OnMusicChange() {
    if (fc::Slider* s = musicSliderNew.get()) menu::sound(engine(), "SetMusicVolume", s->value());
}

// Level 0 is the high setting and kLowestGraphics the last. Storing the level here lets the arrow
// buttons step from whichever button was used before.
void SettingScript::setGraphics(int level) {
    currentGraphics = level;
    menu::selectGraphics(engine(), level, graphics);
}

void SettingScript::SetGraphicsHigh() {
    setGraphics(0);
}

void SettingScript::SetGraphicsMedium() {
    setGraphics(1);
}

void SettingScript::SetGraphicsLow() {
    setGraphics(menu::kLowestGraphics);
}

// Right lowers the quality and stops at kLowestGraphics instead of wrapping round; from 0 it goes
// to 1.
void SettingScript::OnClickRightGraphics() {
    if (currentGraphics < menu::kLowestGraphics) setGraphics(currentGraphics + 1);
}

void SettingScript::OnClickLeftGraphics() {
    if (currentGraphics > 0) setGraphics(currentGraphics - 1);
}
