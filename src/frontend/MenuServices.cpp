/*
 * Gives the menu screens shared helpers for sound, analytics, ads and saved settings, which do
 * nothing when the sound manager, remote service or widget they need is absent. A sound call finds
 * the manager's class by name, then its first instance, then runs the named operation on it.
 * Graphics and sensitivity choices are written to the settings store and flushed at once.
 */
#include "frontend/MenuServices.h"

#include "platform/audio/AudioMixerSnapshot.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/RemoteControl.h"
#include "state/StoreKeys.h"

#include <algorithm>
#include <cmath>

namespace menu {

namespace {

// Looked up on every call rather than cached, so no pointer is kept across a scene change. Null
// when the class is not registered or no instance is found.
fc::Component* soundManager(fc::Engine& engine) {
    const fc::ClassInfo* type = fc::findClass("SoundManager");
    return type ? engine.findFirst(*type) : nullptr;
}

} // namespace

bool sound(fc::Engine& engine, std::string_view op) {
    fc::Component* sm = soundManager(engine);
    return sm && sm->call(op);
}

bool sound(fc::Engine& engine, std::string_view op, float value) {
    fc::Component* sm = soundManager(engine);
    return sm && sm->call(op, fc::OpArg(value));
}

bool soundSnapshot(fc::Engine& engine, std::string_view snapshotField, float seconds) {
    fc::Component* sm = soundManager(engine);
    if (!sm) return false;
    // Reading the field through its saved JSON form avoids a dependency on the SoundManager type.
    // A missing field gives a null value, which fails the string test and ends in the same error
    // as a field of the wrong type.
    const auto* field = sm->classInfo().findField(snapshotField);
    const fc::json name = field ? field->save(*sm) : fc::json();
    if (!name.is_string()) {
        fc::logError("SoundManager has no snapshot field \"" + std::string(snapshotField) + "\"");
        return false;
    }
    fc::AudioMixerSnapshot{name.get<std::string>()}.TransitionTo(seconds);
    return true;
}

void click(fc::Engine& engine) {
    sound(engine, "PlayButtonClickSound");
}

void logEvent(const std::string& name) {
    if (RemoteControl* rc = RemoteControl::Instance()) rc->LogCustomEvent(name);
}

bool firstRun(const fc::SettingsStore& store) {
    return storekeys::get(store, storekeys::FirstOpen) == 1;
}

void interstitialUnlessFirstRun(fc::Engine& engine) {
    if (firstRun(engine.store())) return;
    if (RemoteControl* rc = RemoteControl::Instance()) rc->ShowInterstitial();
}

void setNumber(fc::Text* text, int value) {
    if (text) text->text = std::to_string(value);
}

void selectGraphics(fc::Engine& engine, int32_t level,
                    const std::vector<fc::Handle<fc::GameObject>>& indicators) {
    // The store keeps the selector's own count and only the engine call at the end reverses it:
    // selector 0 becomes quality 2, and selector 2 becomes quality 0. The level is used as given,
    // so callers must pass 0 to 2.
    storekeys::set(engine.store(), storekeys::SelectedQuality, level);
    engine.store().flush();
    for (size_t i = 0; i < indicators.size(); ++i)
        if (fc::GameObject* o = indicators[i].get()) o->setActive(static_cast<int32_t>(i) == level);
    // The selectors count from high; the engine's quality levels count from low.
    engine.app().setQualityLevel(kLowestGraphics - level);
}

float storedSensitivity(const fc::SettingsStore& store) {
    // The load already pulled the stored value into 0..1.
    return storekeys::get(store, storekeys::SelectedSensitivity);
}

void showSensitivity(const fc::SettingsStore& store, fc::Slider* slider) {
    if (slider) slider->setValueWithoutNotify(storedSensitivity(store));
}

void saveSensitivity(fc::Engine& engine, const fc::Slider* slider) {
    // Without a slider there is no new value, so the stored one is left alone.
    if (!slider) return;
    storekeys::set(engine.store(), storekeys::SelectedSensitivity, slider->value());
    engine.store().flush();
}

} // namespace menu
