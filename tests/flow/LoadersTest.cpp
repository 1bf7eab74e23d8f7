// The loaders of the loading scene, on the real scene files.
#include "app/Classes.h"
#include "flow/LoadingSceneManager.h"
#include "flow/PersistantSceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Trace.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace {

// Drives the loaders that lead from the loading scene (index 0) to the menu (index 1), and checks
// when they switch, what they store and which scenes stay loaded. The fixture registers the
// component classes and reads the build list but loads nothing, so each test either loads scene 0
// or creates a loader on an empty engine. The engines get no settings file, so a test that needs a
// stored value must write it before loading. Waiting means stepping frames until the active scene
// index changes.
constexpr float kFrame = 1.0f / 60;

struct LoadersTest : ::testing::Test {
    fc::Engine engine{fc::EngineConfig{FC_TEST_ASSET_DIR, {}, 1}};

    void SetUp() override {
        registerAllClasses(); // the real scenes use every kind of component
        std::vector<std::string> errors;
        ASSERT_TRUE(engine.scenes().readBuildList(
            std::string(FC_TEST_ASSET_DIR) + "/scenes/build.json", errors));
    }
    // Runs until the scene changes or `seconds` pass; returns the time of the change (or -1).
    double runUntilScene(int index, double seconds) {
        const double end = engine.time().unscaledTime + seconds;
        while (engine.time().unscaledTime < end) {
            engine.frame(kFrame);
            if (engine.scenes().activeIndex() == index) return engine.time().unscaledTime;
        }
        return -1;
    }
    // Searches inactive objects too, so a hidden panel and an absent one both give false.
    bool noticeShown() const {
        fc::GameObject* o = engine.findObject("privacyPanal", true);
        return o && o->activeInHierarchy();
    }
};

} // namespace

TEST_F(LoadersTest, the_consent_loader_waits_until_the_notice_is_really_accepted) {
    struct Case {
        int storedFirstLogin; // -1: key missing
        bool notice;
        int storedAfter;
    };
    // A stored 0 means the notice was seen but never accepted: show it again.
    const Case cases[] = {{-1, true, 0}, {0, true, 0}, {1, false, 1}};
    for (const auto& c : cases) {
        // A separate engine for each case, so that the store and scene left by one do not reach
        // the next.
        fc::Engine e{fc::EngineConfig{FC_TEST_ASSET_DIR, {}, 1}};
        std::vector<std::string> errors;
        ASSERT_TRUE(e.scenes().readBuildList(std::string(FC_TEST_ASSET_DIR) + "/scenes/build.json",
                                             errors));
        // Written before scene 0 is loaded, because the loader decides from it as it starts; -1
        // leaves the key missing.
        if (c.storedFirstLogin >= 0) e.store().setInt("FirstLogin", c.storedFirstLogin);
        ASSERT_TRUE(e.scenes().loadNow(0));
        e.frame(kFrame);
        fc::GameObject* panel = e.findObject("privacyPanal", true);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->activeInHierarchy(), c.notice) << c.storedFirstLogin;
        fc::GameObject* loading = e.findObject("LoadingText", true);
        ASSERT_NE(loading, nullptr);
        EXPECT_NE(loading->activeInHierarchy(), c.notice) << "the loading line shows only alone";
        EXPECT_EQ(e.store().getInt("FirstLogin", -1), c.storedAfter);
        // Three seconds are enough for the accepted case to reach the menu, while the other two
        // must still be on scene 0.
        for (int i = 0; i < 60 * 3; ++i)
            e.frame(kFrame);
        EXPECT_EQ(e.scenes().activeIndex(), c.notice ? 0 : 1) << c.storedFirstLogin;
    }
}

TEST_F(LoadersTest, accepting_the_notice_opens_the_menu_two_seconds_later_once) {
    ASSERT_TRUE(engine.scenes().loadNow(0));
    engine.frame(kFrame);
    EXPECT_EQ(engine.store().getInt("First_Open"), 1);
    EXPECT_TRUE(noticeShown());
    // The notice card keeps clear of the game's title above it, on wide and narrow screens.
    fc::UiSystem& ui = engine.service<fc::UiSystem>();
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{1280, 720}, std::pair{1024, 768}}) {
        // Positions depend on the screen size, so the layout is redone before the nodes are read.
        ui.layout(w, h);
        const fc::UiNode* card = ui.nodeOf(engine.findObject("privacyPanal")->child(0));
        const fc::UiNode* title = ui.nodeOf(engine.findObject("Title"));
        ASSERT_TRUE(card && title);
        EXPECT_GE(card->lo.y, title->hi.y) << w << "x" << h; // screen y grows downward
    }
    // Five seconds without a press must not open the menu; the two seconds count from the press,
    // which is why the time is taken only after this wait.
    EXPECT_EQ(runUntilScene(1, 5), -1);
    const double pressed = engine.time().unscaledTime;
    std::string why;
    EXPECT_TRUE(engine.service<fc::UiSystem>().tap("StartButton", why)) << why;
    // Goes past the button and calls the loader by method name, so it arrives even though the
    // notice has closed.
    engine.findObject("Loader")->getComponent<fc::Component>()->call(
        "StartGame"); // a second press does nothing
    EXPECT_EQ(engine.store().getInt("FirstLogin"), 1);
    EXPECT_FALSE(noticeShown());
    EXPECT_TRUE(engine.findObject("LoadingText")); // back once the notice is gone
    int loads = 0;
    // Each trace record of type "scene" adds one, since the comparison counts as 0 or 1.
    fc::setTraceSink([&loads](std::string_view type, fc::json) { loads += type == "scene"; });
    const double opened = runUntilScene(1, 5);
    // The sink refers to a local variable, so it must be removed before the test returns.
    fc::setTraceSink(nullptr);
    // The switch can only happen on a frame, hence two frames of leeway around the 2 s.
    EXPECT_NEAR(opened - pressed, 2.0, 2 * kFrame);
    for (int i = 0; i < 300; ++i)
        engine.frame(kFrame);
    EXPECT_EQ(loads, 1);
    // The next launch finds "First_Open" and writes 0.
    fc::Engine again{fc::EngineConfig{FC_TEST_ASSET_DIR, {}, 1}};
    // Stands for the value left by an earlier launch, and has to be there before the scene loads.
    again.store().setInt("First_Open", 1);
    std::vector<std::string> errors;
    ASSERT_TRUE(again.scenes().readBuildList(std::string(FC_TEST_ASSET_DIR) + "/scenes/build.json",
                                             errors));
    ASSERT_TRUE(again.scenes().loadNow(0));
    again.frame(kFrame);
    EXPECT_EQ(again.store().getInt("First_Open"), 0);
}

// The engine is new and its clock starts at zero, so the returned time is also the time waited. It
// may exceed 4.5 s by less than three frames, 0.05 s in all.
TEST_F(LoadersTest, the_timed_loader_opens_the_menu_no_earlier_than_four_and_a_half_seconds) {
    engine.createObject("Loader")->addComponent<LoadingSceneManager>();
    const double opened = runUntilScene(1, 8);
    EXPECT_EQ(engine.store().getInt("First_Open"), 1);
    EXPECT_GE(opened, 4.5);
    EXPECT_LT(opened, 4.5 + 3 * kFrame);
}

TEST_F(LoadersTest, the_additive_loader_loads_beside_itself_and_swaps) {
    auto* psm = engine.createObject("Persistent")->addComponent<PersistantSceneManager>();
    auto* dup = engine.createObject("Dup")->addComponent<PersistantSceneManager>();
    // The duplicate is destroyed during the next frame, after which the raw pointer must not be
    // used. The handle can still be asked and turns false.
    auto dupHandle = dup->handleAs<PersistantSceneManager>();
    engine.frame(kFrame);
    EXPECT_FALSE(dupHandle);
    EXPECT_EQ(PersistantSceneManager::persistantInstance(), psm);
    EXPECT_TRUE(engine.scenes().isLoaded(0));
    EXPECT_EQ(psm->CurrentSceneIndex, 0);
    // Takes the scene to unload and then the one to load; both have happened by the end of the
    // next frame. "Persistent" remains because it was created outside either scene.
    psm->LoadNewScene(0, 1);
    engine.frame(kFrame);
    EXPECT_FALSE(engine.scenes().isLoaded(0));
    EXPECT_TRUE(engine.scenes().isLoaded(1));
    EXPECT_NE(engine.findObject("Persistent"), nullptr);
    // Opened only now, so the error count covers just the call with the negative index.
    fc::LogCapture log;
    psm->LoadNewScene(-1, 2); // a negative current unloads nothing
    engine.frame(kFrame);
    // Scene 1 stays loaded beside scene 2 because no current scene was given to unload.
    EXPECT_TRUE(engine.scenes().isLoaded(1));
    EXPECT_TRUE(engine.scenes().isLoaded(2));
    EXPECT_EQ(log.errorCount(), 0);
}

TEST_F(LoadersTest, the_privacy_link_opens_the_configured_address) {
    ASSERT_TRUE(engine.scenes().loadNow(0));
    engine.frame(kFrame);
    std::string why;
    // Tapped by name through the UI system, so the button's own wiring is tested along with the
    // address; on failure the reason is printed.
    EXPECT_TRUE(engine.service<fc::UiSystem>().tap("PrivacyLinkButton", why)) << why;
    EXPECT_EQ(engine.app().lastOpenedAddress, "https://example.com/frostcity/privacy");
}
