// The ads controller: start-up loads, each format's load/show/close/reload cycle with its
// exact log lines, load and show failures, the app-open ad's 4-hour life and rewards.
#include "ServicesRig.h"

#include "platform/services/AppStateNotifier.h"
#include "platform/services/BannerView.h"
#include "platform/services/FullScreenAd.h"
#include "services/ConsentMetaDataController.h"
#include "services/ConsentStatusController.h"
#include "services/UserConsentController.h"
#include "state/GameManager.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

// Lines compared by prefix where the network's response text follows.
void expectLines(const std::vector<std::string>& got, const std::vector<std::string>& want) {
    // The size check keeps got[i] in range below. A failed ASSERT leaves only this helper, so the
    // calling test goes on.
    ASSERT_EQ(got.size(), want.size()) << ::testing::PrintToString(got);
    // rfind with position 0 can match only at the start of the line, which makes it a prefix test.
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(got[i].rfind(want[i], 0), 0u) << "line " << i << ": " << got[i];
}

// One format's way through a whole show. The function starts it, and the lines are the full log
// expected in that order, so an extra or missing line fails as well.
struct Cycle {
    const char* name;
    fc::AdFormat format;
    std::function<void(ServicesRig&)> show;
    std::vector<std::string> lines; // from the show request to the fresh ad's arrival
};

// Built on the first call and shared by reference afterwards. The order of the lines and their
// letter case both count: each list holds the close line twice, and for two of the formats the
// second one spells \"Ad\" with a capital.
const std::vector<Cycle>& cycles() {
    static const std::vector<Cycle> c = {
        {"interstitial",
         fc::AdFormat::Interstitial,
         [](ServicesRig& r) { r.ads->ShowInterstitialAd(); },
         {"Showing interstitial ad.", "Interstitial ad full screen content opened.",
          "Interstitial ad recorded an impression.", "Interstitial ad paid 1000 USD.",
          "Interstitial ad full screen content closed.",
          "Interstitial Ad full screen content closed.", "Loading the interstitial ad.",
          "Interstitial ad loaded with response : "}},
        {"rewarded",
         fc::AdFormat::Rewarded,
         [](ServicesRig& r) { r.ads->ShowRewardedAd({}); },
         {"Rewarded ad full screen content opened.", "Rewarded ad recorded an impression.",
          "Rewarded ad paid 1000 USD.", "Rewarded ad full screen content closed.",
          "Rewarded Ad full screen content closed.", "Loading the rewarded ad.",
          "Rewarded ad loaded with response : "}},
        {"rewarded interstitial",
         fc::AdFormat::RewardedInterstitial,
         [](ServicesRig& r) { r.ads->ShowRewardedInterstitialAd({}); },
         {"Rewarded interstitial ad full screen content opened.",
          "Rewarded interstitial ad recorded an impression.",
          "Rewarded interstitial ad paid 1000 USD.",
          "Rewarded interstitial ad rewarded the user. Type: coins, amount: 1.",
          "Rewarded interstitial ad full screen content closed.",
          "Rewarded interstitial ad full screen content closed.",
          "Loading the rewarded interstitial ad.",
          "Rewarded interstitial ad loaded with response : "}},
        {"app open",
         fc::AdFormat::AppOpen,
         [](ServicesRig& r) {
             // The app-open ad is started by the app coming to the foreground instead of by a
             // direct call, so its list opens with the state line.
             r.engine.service<fc::AppStateNotifier>().report(fc::AppState::Foreground);
         },
         {"App State changed to : Foreground", "Showing app open ad.",
          "App open ad full screen content opened.", "App open ad recorded an impression.",
          "App open ad paid 1000 USD.", "App open ad full screen content closed.",
          "App open ad full screen content closed.", "Loading the app open ad.",
          "App open ad loaded with response : "}},
    };
    return c;
}

} // namespace

// Nothing is asked of the controller here: the frames alone must start the loads. A reordering of
// the start-up steps shows up as a changed line order.
TEST(AdsController, start_up_creates_and_hides_the_banners_and_loads_every_format) {
    ServicesRig r;
    r.run(1);
    // All six load requests are logged before the first response, because the answers arrive in
    // later frames. The settings and analytics lines fall in between.
    expectLines(
        r.lines(),
        {"Creating banner view", "Loading banner ad.", "Creating banner view",
         "Loading Square banner ad.", "Loading the interstitial ad.", "Loading the rewarded ad.",
         "Loading the rewarded interstitial ad.", "Loading the app open ad.", "Fetched Settings",
         "Adapter: LocalAdNetwork is initialized.", "Enabling data collection.",
         "Analytics is configured properly: Available", "Using Default Remote Values",
         "Banner view loaded an ad with response : ", "Banner view loaded an ad with response : ",
         "Interstitial ad loaded with response : ", "Rewarded ad loaded with response : ",
         "Rewarded interstitial ad loaded with response : ",
         "App open ad loaded with response : "});
    // Both banners have loaded by now, yet neither may be on screen before it is asked for.
    EXPECT_TRUE(r.net.visibleBanners().empty());
    EXPECT_EQ(r.ads->_SquarebannerView->size().height, 250);
    EXPECT_EQ(r.ads->_simpleBannerView->position(), fc::AdPosition::Top);
    EXPECT_EQ(r.ads->_SquarebannerView->position(), fc::AdPosition::BottomLeft);
}

TEST(AdsController, test_ads_replace_every_unit_whatever_the_scene_set) {
    ServicesRig r;
    // The flag and the unit ids are set before the first frame, since the start-up loads read them
    // then.
    r.ads->isTestAds = true;
    r.ads->Banner_AdUnitId = r.ads->SquareBanner_AdUnitId = "prod/banner";
    r.ads->Interstitial_AdUnitId = r.ads->Rewarded_adUnitId = "prod/full";
    r.ads->RewardedInter_adUnitId = r.ads->AppOpen_adUnitId = "prod/full";
    r.run(1);
    // Both banner shapes share the one test unit for banners. The checks look at the fields and
    // also at the ads that were loaded, so replacing the ids after the requests went out would
    // fail.
    const auto banner = fc::AdNetwork::testAdUnit(fc::AdFormat::Banner);
    EXPECT_EQ(r.ads->Banner_AdUnitId, banner);
    EXPECT_EQ(r.ads->SquareBanner_AdUnitId, banner);
    EXPECT_EQ(r.ads->_SquarebannerView->adUnitId(), banner);
    EXPECT_EQ(r.ads->_interstitialAd->adUnitId(),
              fc::AdNetwork::testAdUnit(fc::AdFormat::Interstitial));
    EXPECT_EQ(r.ads->_rewardedAd->adUnitId(), fc::AdNetwork::testAdUnit(fc::AdFormat::Rewarded));
    EXPECT_EQ(r.ads->_rewardedInterstitialAd->adUnitId(),
              fc::AdNetwork::testAdUnit(fc::AdFormat::RewardedInterstitial));
    EXPECT_EQ(r.ads->appOpenAd->adUnitId(), fc::AdNetwork::testAdUnit(fc::AdFormat::AppOpen));
}

TEST(AdsController, every_format_logs_its_full_cycle_and_reloads_after_closing) {
    for (const auto& c : cycles()) {
        SCOPED_TRACE(c.name);
        // A new rig for each format keeps its log and its request counts apart from those of the
        // others.
        ServicesRig r;
        // The reward falls due half a second into the show, inside the one-second run before the
        // close. That is why the rewarded interstitial's reward line stands between the paid line
        // and the close lines.
        r.net.rewardSeconds = 0.5f;
        r.run(1);
        // Drops the start-up lines, so that the comparison begins with the show request.
        r.log.clear();
        c.show(r);
        r.run(1);
        EXPECT_TRUE(r.net.closeShownAd());
        r.run(1);
        expectLines(r.lines(), c.lines);
        // One request from start-up and one after the close.
        EXPECT_EQ(r.net.requestCount(c.format), 2);
    }
}

TEST(AdsController, a_failed_load_logs_its_error_and_leaves_the_format_empty_without_retry) {
    struct Case {
        fc::AdFormat format;
        const char* line;
        // A pointer to member lets the one loop check a different ad field for each format.
        std::shared_ptr<fc::FullScreenAd> AdsController::*slot;
        const char* notReady; // "" when the show request writes nothing
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*show)(RemoteControl&);
    };
    const Case cases[] = {
        {fc::AdFormat::Interstitial, "interstitial ad failed to load an ad with error : No fill.",
         &AdsController::_interstitialAd, "Interstitial ad is not ready yet.",
         [](RemoteControl& rc) { rc.ShowInterstitial(); }},
        {fc::AdFormat::Rewarded, "Rewarded ad failed to load an ad with error : No fill.",
         &AdsController::_rewardedAd, "", [](RemoteControl& rc) { rc.ShowRewarded({}); }},
        {fc::AdFormat::RewardedInterstitial,
         "rewarded interstitial ad failed to load an ad with error : No fill.",
         &AdsController::_rewardedInterstitialAd, "",
         [](RemoteControl& rc) { rc.ShowRewardedInterstitial({}); }},
        {fc::AdFormat::AppOpen, "app open ad failed to load an ad with error : No fill.",
         &AdsController::appOpenAd, "App open ad is not ready yet.",
         [](RemoteControl& rc) { rc.ShowAppOpen(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fc::adFormatName(c.format));
        ServicesRig r;
        // This has to come before the first frame, as it is the start-up request that must fail.
        r.net.injectLoadFailure(c.format, "No fill.");
        // Five seconds leave time for a retry, which the request count of 1 below rules out.
        r.run(5);
        EXPECT_TRUE(r.log.has(fc::LogLevel::Error, c.line));
        // Member access binds tighter than ->*, so c.slot is read first and then applied to the
        // controller.
        EXPECT_FALSE(r.ads->*c.slot);
        EXPECT_EQ(r.net.requestCount(c.format), 1);
        r.log.clear();
        // The request goes through RemoteControl, whose ads are switched on by default, so it is
        // the empty slot that stops the show.
        c.show(*r.rc);
        r.run(0.2f);
        // The first character of \"\" is the terminating zero, so the two rewarded formats take
        // the else branch and must stay silent.
        if (*c.notReady)
            EXPECT_EQ(r.lines(), std::vector<std::string>{c.notReady});
        else
            EXPECT_TRUE(r.lines().empty()) << ::testing::PrintToString(r.lines());
        EXPECT_EQ(r.net.shownAd(), nullptr);
    }
}

TEST(AdsController, a_failure_to_open_logs_its_error_twice_and_loads_again) {
    const std::pair<fc::AdFormat, const char*> cases[] = {
        {fc::AdFormat::Interstitial,
         "Interstitial ad failed to open full screen content with error : Internal error."},
        {fc::AdFormat::Rewarded,
         "Rewarded ad failed to open full screen content with error : Internal error."},
        {fc::AdFormat::RewardedInterstitial, "Rewarded interstitial ad failed to open full screen "
                                             "content with error : Internal error."},
        {fc::AdFormat::AppOpen,
         "App open ad failed to open full screen content with error : Internal error."},
    };
    for (const auto& [format, line] : cases) {
        SCOPED_TRACE(fc::adFormatName(format));
        ServicesRig r;
        r.run(1);
        // Set after the start-up loads have finished: the ad is there and ready, and only its
        // opening fails.
        r.net.injectShowFailure(format, "Internal error.");
        r.log.clear();
        // The closures hold the rig by reference, so the map is rebuilt for each rig and must not
        // outlive the loop body.
        const std::map<fc::AdFormat, std::function<void()>> show = {
            {fc::AdFormat::Interstitial, [&] { r.ads->ShowInterstitialAd(); }},
            {fc::AdFormat::Rewarded, [&] { r.ads->ShowRewardedAd({}); }},
            {fc::AdFormat::RewardedInterstitial, [&] { r.ads->ShowRewardedInterstitialAd({}); }},
            {fc::AdFormat::AppOpen, [&] { r.ads->ShowAppOpenAd(); }},
        };
        show.at(format)();
        r.run(0.1f);
        EXPECT_EQ(r.net.shownAd(), nullptr);
        int count = 0;
        // Counts only exact matches at error level, so the lines of the new load that follows do
        // not disturb the result.
        for (const auto& l : r.log.lines())
            count += l.text == line && l.level == fc::LogLevel::Error;
        EXPECT_EQ(count, 2);
        // The failed ad counts as used up: the start-up request is followed by a second one, just
        // as after a normal close.
        EXPECT_EQ(r.net.requestCount(format), 2);
    }
}

TEST(AdsController, banners_are_reused_until_hidden_and_hiding_destroys_them) {
    ServicesRig r;
    r.run(1);
    // This extra owner keeps the first view alive after the controller lets go of it, so its state
    // can still be read below.
    auto first = r.ads->_simpleBannerView;
    r.log.clear();
    r.ads->LoadBannerAd();
    r.ads->LoadBannerAd();
    EXPECT_EQ(r.ads->_simpleBannerView, first);
    // One load at start-up and two here. The log shows no \"Creating banner view\", so the same
    // view took all three.
    EXPECT_EQ(first->loadCount(), 3);
    EXPECT_EQ(r.lines(), (std::vector<std::string>{"Loading banner ad.", "Loading banner ad."}));
    r.run(1);
    // The load also brings back the banner hidden at start-up. The square one was not asked for
    // and stays hidden.
    EXPECT_EQ(r.net.visibleBanners().size(), 1u);

    r.log.clear();
    // Hiding is final for the view: it is destroyed and the field is emptied, so the next load has
    // to create another.
    r.ads->HideBanner();
    EXPECT_EQ(r.lines(), std::vector<std::string>{"Destroying banner view."});
    EXPECT_FALSE(r.ads->_simpleBannerView);
    EXPECT_TRUE(first->isDestroyed());
    r.run(0.1f);
    EXPECT_TRUE(r.net.visibleBanners().empty());
    r.ads->LoadBannerAd();
    // The old view is still held by first, so the new one cannot reuse its address and the
    // comparison means something.
    EXPECT_NE(r.ads->_simpleBannerView, first);

    // The position is kept by the controller and outlives the view. Hiding destroys the old square
    // banner, and the one created by the next load takes the new corner.
    r.ads->SetSquareBannerPosition(fc::AdPosition::TopRight);
    r.ads->HideSquareBanner();
    r.ads->LoadSqareBannerAd();
    EXPECT_EQ(r.ads->_SquarebannerView->position(), fc::AdPosition::TopRight);
}

TEST(AdsController, the_app_open_ad_shows_on_return_only_within_four_hours_of_loading) {
    ServicesRig r;
    // The ad's life is measured on r.now, which this test moves by hand; the frames that run do
    // not stretch it.
    const double loadedAt = r.now;
    r.run(1);
    ASSERT_TRUE(r.ads->appOpenAd);
    // 4 * 3600 = 14400 seconds after the load.
    EXPECT_DOUBLE_EQ(r.ads->_expireTime, loadedAt + 4 * 3600);
    auto& app = r.engine.service<fc::AppStateNotifier>();
    // Going to the background must not open the ad; only the return does.
    app.report(fc::AppState::Background);
    r.run(0.1f);
    EXPECT_EQ(r.net.shownAd(), nullptr);

    // One second past the limit. The return to the foreground is still logged, but no show
    // follows.
    r.now = loadedAt + 4 * 3600 + 1;
    EXPECT_FALSE(r.ads->IsAdAvailable());
    r.log.clear();
    app.report(fc::AppState::Foreground);
    r.run(0.1f);
    EXPECT_EQ(r.lines(), std::vector<std::string>{"App State changed to : Foreground"});
    EXPECT_EQ(r.net.shownAd(), nullptr);
    EXPECT_TRUE(r.ads->appOpenAd) << "an expired ad stays kept";

    // Back to one second before the limit. The very same ad now opens, so it was the clock alone
    // that held it off.
    r.now = loadedAt + 4 * 3600 - 1;
    app.report(fc::AppState::Foreground);
    r.run(0.1f);
    EXPECT_EQ(r.net.shownAd(), r.ads->appOpenAd.get());
}

TEST(AdsController, a_reward_runs_the_panel_operation_once_on_the_main_thread) {
    ServicesRig r;
    r.net.rewardSeconds = 1;
    r.run(1);
    RevivePanal* panel = r.addPanel();
    // The callback joins the panel with an operation name, and the operation runs when the reward
    // arrives, not when the ad is requested.
    r.rc->ShowRewarded(RewardCallBack::operation(*panel, "ReviveHero"));
    r.run(0.5f);
    EXPECT_EQ(panel->revived, 0);
    r.run(1);
    EXPECT_EQ(panel->revived, 1);
    // The test's own thread drives the frames, so the operation must run there and not on a thread
    // of the ad service.
    EXPECT_EQ(panel->ranOn, std::this_thread::get_id());
    r.run(2);
    // The reward was already given at 1 s; closing the ad afterwards must not give it a second
    // time.
    r.net.closeShownAd();
    r.run(1);
    EXPECT_EQ(panel->revived, 1);
    EXPECT_TRUE(r.ads->_rewardedAd && r.ads->_rewardedAd->canShowAd()) << "a fresh ad is loaded";
}

TEST(AdsController, a_reward_for_a_panel_that_is_gone_is_dropped_with_a_line) {
    ServicesRig r;
    r.net.rewardSeconds = 1;
    r.run(1);
    RevivePanal* panel = r.addPanel();
    r.rc->ShowRewarded(RewardCallBack::operation(*panel, "ReviveHero"));
    // The panel goes after the request but before the reward is due at 1 s. The callback must
    // notice this instead of calling into a destroyed object, and from here on the test does not
    // touch the pointer either.
    r.engine.destroy(&panel->gameObject());
    r.run(2);
    EXPECT_TRUE(r.log.has(fc::LogLevel::Error, "Reward dropped: RevivePanal.ReviveHero is gone"));
}

TEST(AdsController, a_rewarded_request_without_a_loaded_ad_does_nothing_and_writes_nothing) {
    ServicesRig r;
    r.net.injectLoadFailure(fc::AdFormat::Rewarded, "No fill.");
    r.run(1);
    RevivePanal* panel = r.addPanel();
    // Removes the load error from the log, so that it shows only what the request itself writes.
    r.log.clear();
    r.rc->ShowRewarded(RewardCallBack::operation(*panel, "ReviveHero"));
    // The long wait shows that the callback is not run later either.
    r.run(10);
    EXPECT_TRUE(r.lines().empty());
    EXPECT_EQ(panel->revived, 0);
}

// The test sets none of the values, so the ones checked are those the components carry by default.
// They reach the ad network once frames have run, without any call from outside.
TEST(AdsController, the_consent_components_pass_their_values_at_start) {
    ServicesRig r;
    fc::GameObject* o = r.engine.createObject("Consent");
    o->addComponent<UserConsentController>();
    o->addComponent<ConsentStatusController>();
    o->addComponent<ConsentMetaDataController>();
    r.run(0.1f);
    const auto& c = r.net.consent();
    EXPECT_EQ(c.userConsent, true);
    EXPECT_EQ(c.optedIn, true);
    EXPECT_EQ(c.consentMessageVersion, "1.0.0");
    EXPECT_EQ(c.metaData.at("gdpr.consent"), true);
}
