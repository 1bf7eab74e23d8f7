// The way home with the ads up: the pause panel's Home and both end panels' MainMenu are
// tapped by touch while the banner and the square banner show, and the main menu loads.
#include "GameRun.h"

#include "platform/services/AdNetwork.h"
#include "platform/services/BannerView.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

struct Case {
    const char* name;
    GameRun::Setup setup;
    // Brings up the panel.
    std::function<void(GameRun&)> open;
    const char* panel;
    const char* button;
};

// Every active button of the panel takes a touch at its centre (no ad view catches it).
void expectButtonsReachable(GameRun& g, const char* panel) {
    auto& ui = g.engine().service<fc::UiSystem>();
    const fc::Vec2 screen = ui.screenSize();
    ui.layout(static_cast<int>(screen.x), static_cast<int>(screen.y));
    fc::GameObject* root = g.object(panel);
    ASSERT_NE(root, nullptr);
    int checked = 0;
    for (const auto& o : g.engine().objects()) {
        if (!o->activeInHierarchy() || !o->getComponent<fc::Button>() ||
            !o->transform().isChildOf(root->transform()))
            continue;
        const fc::UiNode* n = ui.nodeOf(o.get());
        ASSERT_NE(n, nullptr) << o->name;
        fc::GameObject* hit = ui.hitTest((n->lo + n->hi) * 0.5f);
        EXPECT_TRUE(hit && (hit == o.get() || hit->transform().isChildOf(o->transform())))
            << panel << "/" << o->name << " is covered by " << (hit ? hit->name : "nothing");
        ++checked;
    }
    EXPECT_GE(checked, 3) << panel;
}

} // namespace

TEST(WayHomeUnderAds, home_and_main_menu_buttons_take_taps_while_both_banners_show) {
    const Case cases[] = {
        {"pause",
         {},
         [](GameRun& g) {
             g.wait(0.6);
             ASSERT_TRUE(g.tap("PauseButton")) << g.why;
         },
         "LevelPausePanel",
         "HomeButton"},
        {"complete",
         {"career", 1, 0, {}},
         [](GameRun& g) {
             g.wait(1);
             g.call("EventManager.CompleteMission");
             g.wait(0.2);
             EXPECT_TRUE(g.closeAd()) << "completing shows an interstitial";
             ASSERT_TRUE(g.tap("noThanks")) << g.why;
         },
         "LevelCompletePanel",
         "MainMenuButton"},
        {"fail",
         {"career", 1, 0, {}},
         [](GameRun& g) {
             g.wait(1);
             g.call("EventManager.FailMission");
             g.wait(0.2);
             EXPECT_TRUE(g.closeAd()) << "failing shows an interstitial";
         },
         "LevelFailPanel",
         "MainMenuButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path store = fs::temp_directory_path() / ("fc_way_home_" + std::string(c.name));
        fs::remove_all(store);
        fs::create_directories(store);
        {
            GameRun g(store, c.setup);
            c.open(g);
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
            ASSERT_TRUE(g.shown(c.panel));
            auto& ads = g.engine().service<fc::AdNetwork>();
            // Both banners arrive after the network's load delay and are drawn.
            EXPECT_GE(g.waitUntil([&] { return ads.visibleBanners().size() == 2; }, 2), 0);
            g.wait(1); // and the interstitial closed on the way in has loaded again
            ASSERT_TRUE(g.shown("Banner"));
            expectButtonsReachable(g, c.panel);

            const size_t mark = g.trace.size();
            ASSERT_TRUE(g.tap(c.button)) << g.why;
            EXPECT_GE(g.waitUntil([&] { return g.scene() == 1; }, 4), 0);
            g.closeAd();
            g.wait(1);
            // The menu keeps the banner and drops the square banner the level put up.
            const auto banners = ads.visibleBanners();
            ASSERT_EQ(banners.size(), 1u);
            EXPECT_EQ(banners[0]->position(), fc::AdPosition::Top);
            EXPECT_TRUE(g.problems(mark).empty()) << g.problems(mark).front();
        }
        fs::remove_all(store);
    }
}
