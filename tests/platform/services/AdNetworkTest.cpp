// The local ad network: delayed loads, overlays with a close control, rewards after the
// countdown, injected failures and banner visibility.
#include "platform/services/AdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/Trace.h"
#include "platform/services/BannerView.h"
#include "platform/services/FullScreenAd.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

namespace {

// Each test gets its own engine and a service taken from it. The engine has to be declared before
// net, because members are initialised in that order and net is looked up through the engine.
struct Net : ::testing::Test {
    fc::Engine engine;
    fc::AdNetwork& net = engine.service<fc::AdNetwork>();
    std::vector<std::string> events;

    void run(float seconds) {
        // The small tolerance absorbs the rounding error that builds up in t, so a whole number of
        // 0.05 s steps doesn't gain an extra frame: run(0.3f) draws 6 frames and run(1) draws 20.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f)
            engine.frame(0.05f);
    }
    // Turns the ad's signals into one ordered list of texts, so a test can compare both which
    // events came and in what order. The lambdas capture the fixture, so it must outlive the ad's
    // use of them.
    void listen(fc::FullScreenAd& ad) {
        ad.events.opened.add([this] { events.push_back("opened"); });
        ad.events.impression.add([this] { events.push_back("impression"); });
        ad.events.paid.add([this](const fc::AdValue& v) {
            events.push_back("paid " + std::to_string(v.value) + " " + v.currencyCode);
        });
        ad.events.clicked.add([this] { events.push_back("clicked"); });
        ad.events.closed.add([this] { events.push_back("closed"); });
        ad.events.failedToOpen.add(
            [this](const fc::AdError& e) { events.push_back("failed " + e.message); });
    }
    // Loads the format's test unit and returns the ad, or null if the load failed. The callback
    // writes to a local by reference, so it has to come within the one-second run, which is longer
    // than the load delay.
    std::shared_ptr<fc::FullScreenAd> loadOne(fc::AdFormat f) {
        std::shared_ptr<fc::FullScreenAd> got;
        net.load(f, fc::AdNetwork::testAdUnit(f), {},
                 [&](std::shared_ptr<fc::FullScreenAd> ad, const fc::AdError*) { got = ad; });
        run(1);
        return got;
    }
};

} // namespace

TEST_F(Net, a_load_completes_after_the_delay_and_an_injected_failure_reports_its_error) {
    std::shared_ptr<fc::FullScreenAd> got;
    std::string error;
    // The error pointer is null on success, so the message is copied out here, or the text
    // cleared, for the checks that follow.
    auto done = [&](std::shared_ptr<fc::FullScreenAd> ad, const fc::AdError* e) {
        got = ad;
        error = e ? e->message : "";
    };
    net.load(fc::AdFormat::Interstitial, "unit-a", {}, done);
    // The two runs bracket the delay: nothing may arrive by 0.3 s, and the ad must be there by 0.7
    // s.
    run(0.3f);
    EXPECT_FALSE(got);
    run(0.4f);
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->canShowAd());
    EXPECT_EQ(got->adUnitId(), "unit-a");
    EXPECT_NE(got->responseInfo().find("unit-a"), std::string::npos);

    // Drops the first ad, so the null check below speaks for the second load alone.
    got.reset();
    net.injectLoadFailure(fc::AdFormat::Interstitial, "No fill.");
    net.load(fc::AdFormat::Interstitial, "unit-a", {}, done);
    run(1);
    EXPECT_FALSE(got);
    EXPECT_EQ(error, "No fill.");
    // A failed request counts too, hence 2.
    EXPECT_EQ(net.requestCount(fc::AdFormat::Interstitial), 2);
}

TEST_F(Net, a_shown_ad_is_an_overlay_whose_close_control_closes_it) {
    auto ad = loadOne(fc::AdFormat::Interstitial);
    ASSERT_TRUE(ad);
    listen(*ad);
    ad->show();
    // Showing uses the ad up at once, before a frame has been drawn.
    EXPECT_FALSE(ad->canShowAd());
    fc::GameObject* panel = net.overlayPanel();
    ASSERT_NE(panel, nullptr);
    // The overlay must stay up when the game changes scene beneath the ad.
    EXPECT_TRUE(panel->survivesSceneLoads());
    engine.frame(0.05f);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid 1000 USD"}));

    fc::GameObject* close = panel->child("CloseButton");
    ASSERT_NE(close, nullptr);
    // Goes through the real button rather than closeShownAd(), which proves that the overlay's
    // control is wired to the network.
    ASSERT_TRUE(close->getComponent<fc::Button>()->click());
    engine.frame(0.05f);
    EXPECT_EQ(events.back(), "closed");
    EXPECT_EQ(net.shownAd(), nullptr);
    EXPECT_EQ(net.overlayPanel(), nullptr);
}

TEST_F(Net, a_rewarded_ad_grants_its_reward_once_at_the_end_of_the_countdown) {
    // A short countdown set before the show: no reward at 1.5 s, one at 2.5 s, and still one at
    // 5.5 s.
    net.rewardSeconds = 2;
    auto ad = loadOne(fc::AdFormat::Rewarded);
    ASSERT_TRUE(ad);
    int rewards = 0;
    ad->show([&](const fc::AdReward& r) {
        ++rewards;
        EXPECT_EQ(r.type, "coins");
    });
    run(1.5f);
    EXPECT_EQ(rewards, 0);
    run(1);
    EXPECT_EQ(rewards, 1);
    run(3);
    EXPECT_EQ(rewards, 1);
    // Granting the reward doesn't close the ad. It is still on screen here, so there is something
    // for this call to close.
    EXPECT_TRUE(net.closeShownAd());
}

TEST_F(Net, closing_a_rewarded_ad_early_gives_no_reward) {
    auto ad = loadOne(fc::AdFormat::RewardedInterstitial);
    ASSERT_TRUE(ad);
    int rewards = 0;
    ad->show([&](const fc::AdReward&) { ++rewards; });
    run(1);
    // Confirms that the countdown is still going, so the close below really is an early one.
    EXPECT_GT(net.rewardSecondsLeft(), 0);
    net.closeShownAd();
    run(10);
    EXPECT_EQ(rewards, 0);
}

TEST_F(Net, show_failures_reach_the_ad_and_nothing_goes_on_screen) {
    auto ad = loadOne(fc::AdFormat::AppOpen);
    // Two ads of one format: the first takes the injected failure, and the second shows later that
    // the failure doesn't spoil other loaded ads.
    auto second = loadOne(fc::AdFormat::AppOpen);
    ASSERT_TRUE(ad && second);
    listen(*ad);
    net.injectShowFailure(fc::AdFormat::AppOpen, "Internal error.");
    ad->show();
    engine.frame(0.05f);
    EXPECT_EQ(events, std::vector<std::string>{"failed Internal error."});
    EXPECT_EQ(net.overlayPanel(), nullptr);

    // An ad shown once cannot be shown again.
    net.clearInjectedFailures();
    // Even with the injection cleared, the first ad fails again, because its failed show has used
    // it up.
    events.clear();
    ad->show();
    engine.frame(0.05f);
    ASSERT_EQ(events.size(), 1u);
    // A prefix test: rfind with position 0 matches only at the start, and the rest of the message
    // is left open.
    EXPECT_EQ(events[0].rfind("failed ", 0), 0u);
    second->show();
    EXPECT_EQ(net.shownAd(), second.get());
}

TEST_F(Net, a_banner_shows_when_loaded_unless_hidden_and_goes_when_destroyed) {
    auto view = net.createBanner("b", fc::AdSize::adaptive(300, fc::AdOrientation::Landscape),
                                 fc::AdPosition::Top);
    std::vector<std::string> got;
    view->loaded.add([&](const std::string&) { got.push_back("loaded"); });
    view->loadAd({});
    view->hide(); // asked for and hidden at once: the ad arrives but stays off screen
    run(1);
    EXPECT_EQ(got, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(net.visibleBanners().empty());
    // Asking for another load undoes the earlier hide(), so this time the banner goes on screen
    // when it arrives.
    view->loadAd({});
    run(1);
    ASSERT_EQ(net.visibleBanners().size(), 1u);
    EXPECT_NE(engine.findObject("Banner"), nullptr);
    view->destroy();
    run(0.1f);
    EXPECT_TRUE(net.visibleBanners().empty());
    EXPECT_EQ(engine.findObject("Banner"), nullptr);

    net.injectLoadFailure(fc::AdFormat::Banner, "No fill.");
    auto other = net.createBanner("c", fc::AdSize::mediumRectangle(), fc::AdPosition::BottomLeft);
    std::string error;
    other->failedToLoad.add([&](const fc::AdError& e) { error = e.message; });
    other->loadAd({});
    run(1);
    EXPECT_EQ(error, "No fill.");
    EXPECT_FALSE(other->isVisible());
}

TEST_F(Net, every_request_show_load_result_and_reward_is_traced) {
    std::vector<std::string> ops;
    // The sink is global and captures a local by reference, so it has to be removed before the
    // test returns.
    fc::setTraceSink([&](std::string_view type, nlohmann::json f) {
        if (type == "ad")
            ops.push_back(f["op"].get<std::string>() + " " + f["format"].get<std::string>());
    });
    net.rewardSeconds = 0.2f;
    net.injectLoadFailure(fc::AdFormat::Interstitial, "No fill.");
    // An empty callback is accepted. This load fails during the run inside loadOne below, which is
    // why both requests come before either result in the expected list.
    net.load(fc::AdFormat::Interstitial, "i", {}, {});
    auto ad = loadOne(fc::AdFormat::Rewarded);
    ad->show([](const fc::AdReward&) {});
    run(0.5f);
    net.closeShownAd();
    fc::setTraceSink({});
    EXPECT_EQ(ops, (std::vector<std::string>{
                       "request interstitial", "request rewarded", "load_failed interstitial",
                       "loaded rewarded", "show rewarded", "reward rewarded", "closed rewarded"}));
}
