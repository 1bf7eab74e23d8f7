// The two pause panels on a bare headless scene: slider placement and bindings, the saved
// sensitivity and volumes, the graphics selector's steps, and the privacy link's address check.
#include "audio/SoundManager.h"
#include "level/PausePanal.h"
#include "level/PausedPanal.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

namespace {

// A hidden pause panel object; one engine per scene, one scene alive at a time.
struct PauseScene {
    fc::Engine engine;
    fc::GameObject* panelObj = nullptr;

    // The panel object starts inactive, so a test can add the component, wire its fields and fill
    // the store before setActive(true) makes the panel read them. The frame comes first to let the
    // optional sound manager set itself up before any panel exists.
    explicit PauseScene(bool withSound = false) {
        fc::registerClass<PausePanal>();
        fc::registerClass<PausedPanal>();
        if (withSound) engine.createObject("SoundManager")->addComponent<SoundManager>();
        engine.frame(1.0f / 60);
        panelObj = engine.createObject("LevelPausePanel");
        panelObj->setActive(false);
    }
    // A slider under the panel whose changes call `call` on the panel.
    fc::Handle<fc::Slider> slider(const char* name, const std::string& call) {
        fc::Slider* s =
            engine.createObject(name, &panelObj->transform())->addComponent<fc::Slider>();
        // 0.9 matches none of the values the tests expect or set, so a slider the panel never
        // placed is noticed and each later setValue is a real change.
        s->setValueWithoutNotify(0.9f);
        s->onValueChanged.push_back({panelObj->handle(), call, {}});
        return s->handleAs<fc::Slider>();
    }
    template <class P>
    P* wire(const std::string& cls) {
        // P must have the three slider handle fields assigned below. cls is the same class name as
        // text, used as the prefix of each binding, so the two have to agree at every call.
        P* p = panelObj->addComponent<P>();
        p->controlSensitivity = slider("controlSensitivity", cls + ".OnSensitivityChange");
        p->soundSliderNew = slider("soundSliderNew", cls + ".OnSoundChange");
        p->musicSliderNew = slider("musicSliderNew", cls + ".OnMusicChange");
        return p;
    }
};

} // namespace

// Fills the store, shows the panel and compares the sliders. There is no sound manager in this
// scene, so the volumes have to come straight from the store.
TEST(PausePanels, pause_panal_places_the_saved_volumes_and_sensitivity_without_writing_them_back) {
    struct Case {
        bool saved;
        float storedSensitivity;
        float music, sound, sensitivity; // expected slider values
    };
    // Sensitivity reads as the menu settings read it: 0.5 when never set, kept within 0..1.
    for (const Case c : {Case{true, 0.7f, 0.3f, 0.6f, 0.7f}, Case{true, 3, 0.3f, 0.6f, 1},
                         Case{false, 0, 0, 0, 0.5f}}) {
        // A new engine for each case keeps keys saved by one case from reaching the next. The last
        // case depends on this, as it expects all three keys to be absent.
        PauseScene s;
        auto* p = s.wire<PausePanal>("PausePanal");
        if (c.saved) {
            s.engine.store().setFloat("_bgMusicVolume", 0.3f);
            s.engine.store().setFloat("_soundVolume", 0.6f);
            s.engine.store().setFloat("SelectedSensitivity", c.storedSensitivity);
        }
        s.panelObj->setActive(true);
        EXPECT_FLOAT_EQ(p->musicSliderNew->value(), c.music) << c.saved;
        EXPECT_FLOAT_EQ(p->soundSliderNew->value(), c.sound) << c.saved;
        EXPECT_FLOAT_EQ(p->controlSensitivity->value(), c.sensitivity) << c.storedSensitivity;
        // The sliders' change bindings are live while the panel places them. In the unsaved case,
        // placing the default 0.5 with a notification would run OnSensitivityChange and create the
        // key.
        EXPECT_EQ(s.engine.store().hasKey("_bgMusicVolume"), c.saved) << "placing must not save";
        EXPECT_EQ(s.engine.store().hasKey("SelectedSensitivity"), c.saved);
    }
}

// Drives each slider as a player would and reads the result from the store. PausedPanal and
// PausePanal are separate types with the same slider fields, so both go through the same checks.
TEST(PausePanels, both_panels_save_sensitivity_and_set_the_volumes_through_the_sound_manager) {
    for (const bool withGraphics : {true, false}) {
        PauseScene s(true);
        // Handles of one common type let the checks below run unchanged for either panel class.
        fc::Handle<fc::Slider> sens, sound, music;
        if (withGraphics) {
            auto* p = s.wire<PausedPanal>("PausedPanal");
            sens = p->controlSensitivity, sound = p->soundSliderNew, music = p->musicSliderNew;
        } else {
            auto* p = s.wire<PausePanal>("PausePanal");
            sens = p->controlSensitivity, sound = p->soundSliderNew, music = p->musicSliderNew;
        }
        s.panelObj->setActive(true);
        // Unlike setValueWithoutNotify, setValue fires the binding, which calls the panel's
        // handler. No frame runs before the store is read, so the value has to be saved within the
        // call itself.
        sens->setValue(0.8f);
        sound->setValue(0.25f);
        music->setValue(0.4f);
        EXPECT_FLOAT_EQ(s.engine.store().getFloat("SelectedSensitivity"), 0.8f) << withGraphics;
        EXPECT_FLOAT_EQ(s.engine.store().getFloat("_soundVolume"), 0.25f) << withGraphics;
        EXPECT_FLOAT_EQ(s.engine.store().getFloat("_bgMusicVolume"), 0.4f) << withGraphics;
    }
}

// The index runs from 0 for high to 2 for low. Right adds one, left takes one away, and neither
// wraps round at an end.
TEST(PausePanels, graphics_steps_stop_at_both_ends_and_set_store_indicators_and_quality) {
    PauseScene s;
    auto* p = s.panelObj->addComponent<PausedPanal>();
    // The order of this list matters: position 0 is the indicator for high, 1 for medium and 2 for
    // low. It is filled before the panel is shown.
    for (const char* name : {"high", "medium", "low"})
        p->graphics.push_back(s.engine.createObject(name, &s.panelObj->transform())->handle());
    s.panelObj->setActive(true);
    struct Step {
        void (PausedPanal::*press)();
        int want;
    };
    // With nothing stored the panel starts at 0. The presses then give 1, 2, 2, 1, 0, 0, and the
    // direct setters jump to 2, 1 and 0 whatever came before.
    const Step steps[] = {
        {&PausedPanal::OnClickRightGraphics, 1}, {&PausedPanal::OnClickRightGraphics, 2},
        {&PausedPanal::OnClickRightGraphics, 2}, // already low: nothing
        {&PausedPanal::OnClickLeftGraphics, 1},  {&PausedPanal::OnClickLeftGraphics, 0},
        {&PausedPanal::OnClickLeftGraphics, 0}, // already high: nothing
        {&PausedPanal::SetGraphicsLow, 2},       {&PausedPanal::SetGraphicsMedium, 1},
        {&PausedPanal::SetGraphicsHigh, 0}};
    int i = 0;
    for (const auto& step : steps) {
        (p->*step.press)();
        EXPECT_EQ(p->currentGraphics, step.want) << "step " << i;
        // The default of -1 is never a wanted index, so a missing key cannot pass for a saved
        // choice.
        EXPECT_EQ(s.engine.store().getInt("SelectedQuality", -1), step.want) << "step " << i;
        // The engine's quality level runs the other way from the panel's index: high is index 0
        // and quality 2, low is index 2 and quality 0.
        EXPECT_EQ(s.engine.app().qualityLevel, 2 - step.want) << "step " << i;
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(p->graphics[static_cast<size_t>(k)]->activeSelf(), k == step.want)
                << "step " << i;
        ++i;
    }
}

TEST(PausePanels, the_privacy_link_opens_only_web_addresses) {
    PauseScene s;
    auto* p = s.panelObj->addComponent<PausePanal>();
    s.panelObj->setActive(true);
    struct Case {
        const char* address;
        bool opens;
    };
    // Only the http and https schemes may be passed on. An empty address and those with other
    // schemes must leave the record of opened addresses untouched.
    for (const Case c : {Case{"https://frost.example/privacy", true}, Case{"http://x/p", true},
                         Case{"", false}, Case{"intent://x#Intent;end", false},
                         Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false}}) {
        // Without this reset, an address opened by an earlier case would still be recorded and
        // make a refused one look opened.
        s.engine.app().lastOpenedAddress.clear();
        p->privacyPolicyAddress = c.address;
        p->OnPrivacyLinkClicked();
        EXPECT_EQ(s.engine.app().lastOpenedAddress, c.opens ? c.address : "") << c.address;
    }
}
