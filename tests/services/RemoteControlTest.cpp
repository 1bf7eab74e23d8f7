// RemoteControl and the analytics handler: remote settings with their defaults and the
// mended period, the "Ads_enabled" gate, the random-ad timer and its notice, event names,
// the reward dispatcher and the one surviving services object across scene changes.
#include "ServicesRig.h"

#include "platform/core/SceneManager.h"
#include "platform/services/Analytics.h"
#include "platform/services/FullScreenAd.h"
#include "platform/services/RemoteSettings.h"
#include "services/OnRewardedComplete.h"
#include "services/services.h"
#include "state/GameManager.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

// Nothing is served here, and the fetch still counts as done: the log has both the fetched line
// and the one about default values. Ads are on by default, so a missing setting does not switch
// them off.
TEST(RemoteControl, a_fresh_install_without_settings_uses_the_defaults) {
    ServicesRig r;
    r.run(0.1f);
    EXPECT_TRUE(r.log.has(fc::LogLevel::Info, "Fetched Settings"));
    EXPECT_TRUE(r.log.has(fc::LogLevel::Info, "Using Default Remote Values"));
    EXPECT_TRUE(r.rc->Ads_enabled);
    EXPECT_FLOAT_EQ(r.rc->Random_Ad_Time, 60);
    EXPECT_EQ(r.rc->privacyPolicy, "");
    EXPECT_TRUE(r.root->survivesSceneLoads());
}

TEST(RemoteControl, served_settings_are_read_and_a_bad_period_falls_back_to_60) {
    // Zero, a negative number, NaN and infinity cannot serve as a period, so each gives 60. A
    // usable value such as 90 passes through unchanged.
    const std::pair<double, float> cases[] = {
        {0, 60}, {-5, 60}, {std::nan(""), 60}, {INFINITY, 60}, {90, 90}};
    for (const auto& [served, used] : cases) {
        SCOPED_TRACE(served);
        ServicesRig r;
        // Served before the first frame, because the settings are read during start-up.
        r.engine.service<fc::RemoteSettings>().serve({{"Random_Ad_Time", served},
                                                      {"PrivacyPolicyLink", "https://x/p"},
                                                      {"RateUsLink", "r"}});
        r.run(0.1f);
        EXPECT_TRUE(r.log.has(fc::LogLevel::Info, "Downloading New Remote Values"));
        EXPECT_FLOAT_EQ(r.rc->Random_Ad_Time, used);
        // An error is expected exactly when the value was replaced. NaN compares unequal to
        // everything, so its case also expects one, while 90 != 90 is false and must log none.
        EXPECT_EQ(r.log.has(fc::LogLevel::Error, "Random_Ad_Time"), used != served);
        EXPECT_EQ(r.rc->privacyPolicy, "https://x/p");
        EXPECT_EQ(r.rc->rateUs, "r");
    }
}

TEST(RemoteControl, the_privacy_link_opens_only_web_addresses) {
    const std::pair<const char*, bool> cases[] = {
        {"https://x/p", true}, {"", false}, {"intent://x", false}, {"file:///etc/passwd", false}};
    for (const auto& [address, opens] : cases) {
        // A new rig per address, since lastOpenedAddress would otherwise still hold the one opened
        // by an earlier case.
        ServicesRig r;
        r.rc->privacyPolicy = address;
        r.rc->OpenPrivacyPolicy();
        // A refused address leaves the field empty.
        EXPECT_EQ(r.engine.app().lastOpenedAddress, opens ? address : "") << address;
    }
}

TEST(RemoteControl, with_ads_switched_off_no_ad_is_shown_but_hiding_still_works) {
    ServicesRig r;
    r.engine.service<fc::RemoteSettings>().serve({{"Ads_enabled", false}});
    r.run(1);
    ASSERT_FALSE(r.rc->Ads_enabled);
    // The banners are requested at start-up even with ads off, so the count is taken here and
    // compared later instead of being expected to be zero.
    const int banners = r.net.requestCount(fc::AdFormat::Banner);
    r.log.clear();
    RevivePanal* panel = r.addPanel();
    r.rc->ShowBanner();
    r.rc->ShowSquareBanner();
    r.rc->ShowInterstitial();
    r.rc->ShowRewarded(RewardCallBack::operation(*panel, "ReviveHero"));
    r.rc->ShowRewardedInterstitial({});
    r.rc->ShowAppOpen();
    // Long enough for a delayed show or reward to turn up, had one been queued.
    r.run(10);
    EXPECT_TRUE(r.lines().empty()) << ::testing::PrintToString(r.lines());
    EXPECT_EQ(r.net.requestCount(fc::AdFormat::Banner), banners);
    EXPECT_EQ(r.net.shownAd(), nullptr);
    EXPECT_EQ(panel->revived, 0);
    // Hiding does not go through the gate, so a banner that exists can still be removed after ads
    // are switched off.
    r.rc->HideBanner();
    EXPECT_EQ(r.lines(), std::vector<std::string>{"Destroying banner view."});
}

TEST(RemoteControl, the_timer_fires_the_ad_break_and_the_shown_interstitial_is_replaced) {
    ServicesRig r;
    r.engine.service<fc::RemoteSettings>().serve({{"Random_Ad_Time", 1}});
    r.run(1);
    r.rc->StartRandomAd();
    // 0.9 s of the 1 s period: the notice must still be hidden.
    r.run(0.9f);
    EXPECT_FALSE(r.notice->gameObject().activeSelf());
    // Paused: no physics steps, the timer stands still.
    r.engine.time().timeScale = 0;
    const float before = r.rc->randomAdTime;
    r.run(5);
    EXPECT_FLOAT_EQ(r.rc->randomAdTime, before);
    r.engine.time().timeScale = 1;
    // Stopping keeps the accumulated time; starting again goes on from it.
    r.rc->StopRandomAd();
    r.run(1);
    EXPECT_FLOAT_EQ(r.rc->randomAdTime, before);
    r.rc->StartRandomAd();
    // The 0.9 s kept from before and these 0.2 s pass the 1 s period. A timer that began again at
    // zero would not get there.
    r.run(0.2f);
    EXPECT_TRUE(r.notice->gameObject().activeSelf());
    // Firing starts the count afresh, so only the small remainder after the break is left.
    EXPECT_LT(r.rc->randomAdTime, 0.2f);

    r.log.clear();
    // The notice comes first and the ad follows within this time. The log was cleared while the
    // notice was up, so the line found must come from after that.
    r.run(1.65f);
    EXPECT_TRUE(r.log.has(fc::LogLevel::Info, "Showing interstitial ad."));
    r.run(0.2f);
    EXPECT_FALSE(r.notice->gameObject().activeSelf());
    // The close sets off the new load, and the checks below expect a ready ad in the same field
    // again.
    ASSERT_TRUE(r.net.closeShownAd());
    r.run(1);
    EXPECT_TRUE(r.log.has(fc::LogLevel::Info, "Loading the interstitial ad."));
    EXPECT_TRUE(r.ads->_interstitialAd && r.ads->_interstitialAd->canShowAd());
}

TEST(RemoteControl, analytics_names_are_built_by_concatenation) {
    ServicesRig r;
    r.run(0.1f);
    // Events are dropped until the analytics check has passed, so every case below would fail
    // without this.
    ASSERT_TRUE(r.analytics->analyticsInitialized);
    using Raise = std::function<void(RemoteControl&)>;
    // Pins the exact names, odd spellings included, since a changed name would count as a
    // different event. Some arguments do not reach the name: the 100 of a completed level and the
    // 3 of a failed task are left out. The order of arguments differs too:
    // LogSelectedEnviornmentMode takes the environment first, LogSelectedEnviornmentModeLevel the
    // mode. Amounts lose needless decimals, so 2.5f gives 2.5 and 100 gives 100.
    const std::vector<std::pair<Raise, std::string>> cases = {
        {[](RemoteControl& c) { c.LogLevelStart("TraingStarted", 0); },
         "Mode_TraingStarted_Start_Level0"},
        {[](RemoteControl& c) { c.LogLevelStart("Level_Start", 4 + 1); },
         "Mode_Level_Start_Start_Level5"},
        {[](RemoteControl& c) { c.LogLevelStart("Free_Mode", 1); }, "Mode_Free_Mode_Start_Level1"},
        {[](RemoteControl& c) { c.LogLevelCompleteFailed("Carrier", 5, 100); },
         "Mode_Carrier_Failed_Level_5"},
        {[](RemoteControl& c) { c.LogLevelCompleteSuccessful(5, 100); }, "Complete_Level_5"},
        {[](RemoteControl& c) { c.LogGameCompleteNext(); }, "Game_Complete_Next"},
        {[](RemoteControl& c) { c.LogGamePauseHome(); }, "Game_Pause_Home"},
        {[](RemoteControl& c) { c.LogCustomEvent("Game_Resume"); }, "Game_Resume"},
        {[](RemoteControl& c) { c.LogTaskFailed("Rope", 3); }, "Task_Fail_Rope"},
        {[](RemoteControl& c) { c.LogLevelStart_FTUX("Intro", 2); }, "Start_FTUX_Intro2"},
        {[](RemoteControl& c) { c.LogLevelStart(7); }, "Start_Level_7"},
        {[](RemoteControl& c) { c.LogLevelStart("M", "City", 3); },
         "Mode_M_Env_City_Start_Level_3"},
        {[](RemoteControl& c) { c.LogLevelCompleteSuccessful("M", "City", 3, 1); },
         "Mode_M_Env_City_Complete_Level_3"},
        {[](RemoteControl& c) { c.LogModeNSelectedLevel("M", -2); }, "Mode_M_Selected_Level_-2"},
        {[](RemoteControl& c) { c.LogSelectedEnviornmentMode("City", "M"); },
         "Selected_EnvCity_Mode_M"},
        {[](RemoteControl& c) { c.LogSelectedEnviornmentModeLevel("M", "City", 4); },
         "Mode_M_Env_City_Selected_Level_4"},
        {[](RemoteControl& c) { c.LogRewardEvent(2.5f, "Coins"); },
         "VirtualCurrency_2.5_Reward Type_Coins_"},
        {[](RemoteControl& c) { c.LogRewardEvent(100, "Gems"); },
         "VirtualCurrency_100_Reward Type_Gems_"},
    };
    // A reference, so the list is seen growing as the cases run.
    auto& sent = r.engine.service<fc::Analytics>().sentEvents();
    for (const auto& [raise, name] : cases) {
        raise(*r.rc);
        // back() on an empty list is undefined, so the test stops here if nothing was sent.
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back(), name);
    }
    const size_t before = sent.size();
    r.rc->LogCustomFTUXEvent("anything");
    // LogCustomFTUXEvent sends nothing, whatever text it gets.
    EXPECT_EQ(sent.size(), before);
    // Scene bindings reach the same names through the named operations.
    r.rc->call("LogCustomEvent", std::string("Setting_Open"));
    EXPECT_EQ(sent.back(), "Setting_Open");
}

TEST(RemoteControl, events_before_the_analytics_check_or_after_it_failed_are_dropped) {
    ServicesRig r;
    // No frame has run yet, so the check has not been made. The event is reported in the log
    // instead of being sent.
    r.rc->LogCustomEvent("Too_Early");
    EXPECT_TRUE(r.log.has(fc::LogLevel::Info, "\"Too_Early\" not sent"));
    // Set before the first frame, because start-up is when the result is read.
    r.engine.service<fc::Analytics>().setDependencyResult(fc::DependencyStatus::UnavailableMissing);
    r.run(0.1f);
    EXPECT_TRUE(r.log.has(fc::LogLevel::Error, "UnavailableMissing"));
    EXPECT_FALSE(r.analytics->analyticsInitialized);
    r.rc->LogCustomEvent("Hero_Selected");
    // Covers both events, the early one and the one after the failed check.
    EXPECT_TRUE(r.engine.service<fc::Analytics>().sentEvents().empty());
    // A second handler stays but is not the instance.
    auto* second = r.engine.createObject("Other")->addComponent<AnalyticsHandler>();
    // The first handler keeps the role, and creating another does not replace it.
    EXPECT_EQ(AnalyticsHandler::Instance(), r.analytics);
    EXPECT_NE(second, nullptr);
}

TEST(OnRewardedComplete, gives_the_pending_reward_a_second_later_through_the_panel) {
    ServicesRig r;
    auto* gm = r.engine.createObject("GameManager")->addComponent<GameManager>();
    auto* dispatcher = r.engine.createObject("Rewards")->addComponent<OnRewardedComplete>();
    fc::GameObject* extra = r.engine.createObject("Rewards2");
    // The pointer is not kept because this second dispatcher removes itself together with its
    // object, as the lookup below confirms.
    extra->addComponent<OnRewardedComplete>();
    RevivePanal* panel = r.addPanel();
    r.run(0.1f);
    EXPECT_EQ(OnRewardedComplete::instance(), dispatcher);
    EXPECT_EQ(r.engine.findObject("Rewards2"), nullptr);
    // The flag marks which reward is pending. GiveReward reads it, and it is cleared once the
    // reward is given.
    gm->isReviving = true;
    dispatcher->GiveReward();
    // The delay is one second: nothing after 0.9 s, and the panel has its reward at 1.1 s. The
    // dispatcher is never handed the panel and has to find it by itself.
    r.run(0.9f);
    EXPECT_EQ(panel->revived, 0);
    r.run(0.2f);
    EXPECT_EQ(panel->revived, 1);
    EXPECT_FALSE(gm->isReviving);
    dispatcher->GiveReward(); // the flag is clear: nothing more
    r.run(1.5f);
    EXPECT_EQ(panel->revived, 1);
}

namespace {

// Gives a test its own scene folder on disk. The folder carries the test's name, so tests running
// side by side do not write into each other's files, and it is removed even when an ASSERT ends
// the test early.
struct SceneRun : ::testing::Test {
    fs::path dir = fs::temp_directory_path() /
                   ("fc_svc_scenes_" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    void write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the engine reads it.
        std::ofstream(p) << text;
    }
    void TearDown() override { fs::remove_all(dir); }
};

// The services object as the loading and menu scenes both carry it.
const char* kServices = R"({"name": "RemoteControl", "components": [{"type": "RemoteControl"}],
  "children": [
    {"name": "AdsController", "components": [{"type": "AdsController"}]},
    {"name": "AnalyticsHandler", "components": [{"type": "AnalyticsHandler"}]},
    {"name": "randomAd", "active": false, "components": [{"type": "RandomAdController"}]}]})";

} // namespace

TEST_F(SceneRun, the_services_survive_scene_changes_and_later_copies_remove_themselves) {
    // The loading and menu scenes carry the same services object, so entering the menu creates a
    // second copy while the first is still alive.
    write(dir / "scenes" / "loading.json",
          std::string(R"({"name": "Loading", "objects": [)") + kServices + "]}");
    write(dir / "scenes" / "menu.json",
          std::string(R"({"name": "Menu", "objects": [)") + kServices + "]}");
    // The play scene has the panel but no services of its own, so any that work there have
    // survived from before.
    write(
        dir / "scenes" / "play.json",
        R"({"name": "Play", "objects": [{"name": "revivePanal", "components": [{"type": "RevivePanal"}]}]})");
    write(dir / "scenes" / "build.json",
          R"({"scenes": [{"index": 0, "name": "Loading", "file": "loading.json"},
              {"index": 1, "name": "Menu", "file": "menu.json"},
              {"index": 2, "name": "Play", "file": "play.json"}]})");
    fc::LogCapture log;
    // The scene files name their component types as text, so the classes are registered before any
    // scene is loaded.
    registerServicesClasses();
    fc::registerClass<RevivePanal>();
    fc::Engine engine{fc::EngineConfig{dir, {}, 1}};
    std::vector<std::string> errors;
    ASSERT_TRUE(engine.scenes().readBuildList(dir / "scenes" / "build.json", errors));
    auto& net = engine.service<fc::AdNetwork>();
    net.rewardSeconds = 1;
    engine.service<fc::RemoteSettings>().serve({{"Random_Ad_Time", 1}});
    auto run = [&](float s) {
        // Adding 0.05f repeatedly picks up rounding errors. The small margin keeps a sum just
        // short of s from causing one frame too many, so run(1) gives 20 frames.
        for (float t = 0; t < s - 1e-4f; t += 0.05f)
            engine.frame(0.05f);
    };
    ASSERT_TRUE(engine.scenes().loadNow(0));
    run(1);
    RemoteControl* rc = RemoteControl::Instance();
    ASSERT_NE(rc, nullptr);
    // The scene change is only requested here; the frames that follow carry it out.
    engine.scenes().loadScene(1);
    run(0.5f);
    engine.scenes().loadScene(2);
    run(1);
    // The instance is still the object from the loading scene, not the copy that came with the
    // menu.
    EXPECT_EQ(RemoteControl::Instance(), rc);
    int controllers = 0;
    for (const auto& o : engine.objects())
        controllers += o->getComponent<AdsController>() != nullptr;
    // Counting the ads controllers shows that the rejected copy took its children with it.
    EXPECT_EQ(controllers, 1);

    // Open world: the ad break fires under the surviving object.
    rc->StartRandomAd();
    // Covers the 1 s period and the notice that comes before the ad.
    run(3);
    EXPECT_TRUE(log.has(fc::LogLevel::Info, "Showing interstitial ad."));
    // Stopped before the reward part, so that no further ad break gets in the way of the rewarded
    // ad.
    rc->StopRandomAd();
    net.closeShownAd();
    run(1);

    // A reward that arrives after its panel's scene is gone is dropped.
    auto* panel = engine.findFirst<RevivePanal>();
    ASSERT_NE(panel, nullptr);
    rc->ShowRewarded(RewardCallBack::operation(*panel, "ReviveHero"));
    // The change follows the request at once, while the reward takes 1 s, so the panel is gone by
    // the time it arrives.
    engine.scenes().loadScene(1);
    run(2);
    EXPECT_TRUE(log.has(fc::LogLevel::Error, "Reward dropped: RevivePanal.ReviveHero is gone"));
    // The menu brought another copy of the services, and the first object must win again.
    EXPECT_EQ(RemoteControl::Instance(), rc);
}
