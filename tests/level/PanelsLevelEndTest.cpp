// The level-complete and level-fail panels in a small gameplay scene: the reward paid at
// once, the count that ends on its targets, the double reward and the skip through the ad
// network stand-in, the load buttons that act once, and rewards that arrive too late.
#include "PanelsRig.h"

#include "platform/core/Format.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace {

// The score, time, coins and total count up one after another, each after its own delay, so
// running this long from the moment a panel is shown covers all four counts.
constexpr float kCountEnd = 4 * (LevelEndPanal::kCountDelay + LevelEndPanal::kCountSeconds);

std::string two(float v) {
    return fc::formatTwoDigits(v);
}

} // namespace

// Pays on showing the panel, then follows the count to its end. The wallet starts from a non-zero
// amount so that the reward is measured as a difference, not as the balance itself.
TEST(LevelCompletePanal, pays_the_level_reward_at_once_and_counts_up_to_it) {
    struct Case {
        int32_t level; // 0: open world (no level)
        bool tutorial;
        float fps;
        int32_t base;
        const char* title;
    };
    const Case cases[] = {{3, false, 60, 1500, "LEVEL COMPLETE!"},
                          {0, false, 60, 1000, "LEVEL COMPLETE!"},
                          {0, true, 60, 1000, "TRAINING COMPLETE"},
                          {3, false, 10, 1500, "LEVEL COMPLETE!"}}; // a slow device
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " fps " << c.fps);
        PanelsRig r;
        r.selectLevel(c.level);
        // selectLevel clears both mode flags, so they are set after it. The two cases without a
        // level then differ only in whether they count as open world or training.
        if (c.level == 0) r.game->IsFreeMode = !c.tutorial;
        r.game->IsTutorialMode = c.tutorial;
        r.game->UpdateCurrencyStatus(200);
        PanelsRig::show(r.complete);
        const int32_t paid = r.game->Currency - 200;
        // The part paid on top of the base varies, so only its range is checked: 300 to 698. For
        // level 3 that allows 1800 to 2198, without a level 1300 to 1698.
        EXPECT_GE(paid, c.base + 300);
        EXPECT_LE(paid, c.base + 698);
        EXPECT_EQ(r.engine.store().getInt("FreeCash", 0), r.game->Currency) << "saved at once";
        EXPECT_EQ(r.complete->winScore, static_cast<float>(c.base));
        EXPECT_EQ(r.complete->winTotalCoins, static_cast<float>(paid));

        // One second in, the count is still on its first value, the score. At 10 fps this is ten
        // frames of 0.1 s, at 60 fps sixty, and both must show the same state.
        r.run(1.0f, 1 / c.fps);
        EXPECT_EQ(r.complete->levelCompleteText->text, c.title);
        EXPECT_TRUE(r.complete->isScoreUpdating);
        EXPECT_FALSE(r.complete->isTimeUpdating);
        EXPECT_TRUE(PanelsRig::shown(r.complete->doubleReward));
        EXPECT_FALSE(PanelsRig::shown(r.complete->menuBtns));
        r.run(kCountEnd, 1 / c.fps);
        EXPECT_FALSE(r.complete->isScoreUpdating || r.complete->isTimeUpdating ||
                     r.complete->isCoinsUpdating || r.complete->isTotalCoinUpdating);
        EXPECT_EQ(r.complete->scoreText->text, two(r.complete->winScore));
        EXPECT_EQ(r.complete->timeText->text, two(r.complete->winTime));
        EXPECT_EQ(r.complete->coinText->text, two(r.complete->winCoins));
        // The expected total comes from the money really paid, so a count that overshoots its
        // target in a long last frame, or stops short of it, fails here.
        EXPECT_EQ(r.complete->totalCoinsText->text, std::to_string(paid));
        EXPECT_EQ(r.complete->doubleCoinsText->text, std::to_string(2 * paid));
        EXPECT_EQ(r.game->Currency, 200 + paid) << "nothing more is paid";
    }
}

// Taps the offer while the count runs, lets the reward arrive, then checks that neither a repeated
// reward nor the rest of the count changes the result.
TEST(LevelCompletePanal, a_watched_ad_pays_the_reward_a_second_time_once) {
    PanelsRig r;
    r.selectLevel(3);
    PanelsRig::show(r.complete);
    // The later checks against twice this amount rely on the wallet starting empty. With s coins
    // beforehand and a reward p, the balance goes from s + p to s + 2p, which is twice the first
    // only when s is 0.
    const int32_t once = r.game->Currency;
    r.run(0.5f);
    ASSERT_TRUE(r.tap("doubleReward")) << r.why;
    EXPECT_TRUE(r.game->doubleReward);
    ASSERT_TRUE(r.waitForAd());
    // The rig grants a reward after 0.5 s of watching, so 0.6 s passes that point while the ad is
    // still on screen. The reward therefore must not wait for the ad to close.
    r.run(0.6f); // watched long enough: rewarded while the count is still running
    EXPECT_FALSE(r.game->doubleReward);
    EXPECT_EQ(r.game->Currency, 2 * once);
    EXPECT_EQ(r.engine.store().getInt("FreeCash", 0), 2 * once);
    EXPECT_TRUE(PanelsRig::shown(r.complete->menuBtns));
    EXPECT_FALSE(PanelsRig::shown(r.complete->doubleReward));
    EXPECT_FALSE(PanelsRig::shown(r.complete->noThanks));
    EXPECT_TRUE(PanelsRig::shown(r.complete->Rewardnotification));
    r.net.closeShownAd();
    // Called directly, past the button and the ad. The pending flag was cleared by the first
    // reward, and the balance must stay at two payments, not three.
    r.complete->RewardIsDoubeled(); // a second reward (a stray callback) pays nothing
    EXPECT_EQ(r.game->Currency, 2 * once);
    r.run(2.1f);
    EXPECT_FALSE(PanelsRig::shown(r.complete->Rewardnotification));
    r.run(kCountEnd);
    // The unfinished count must not pull the doubled total back down.
    EXPECT_EQ(r.complete->totalCoinsText->text, two(2 * r.complete->winTotalCoins));
    EXPECT_EQ(r.complete->scoreText->text, two(r.complete->winScore));
    EXPECT_EQ(r.complete->coinText->text, two(r.complete->winCoins));
    // In the undoubled case this flag is false once the count has ended. Here it stays set, so it
    // cannot serve as a sign that the panel has finished.
    EXPECT_TRUE(r.complete->isTotalCoinUpdating) << "the total keeps following";
}

// Offline, the request is turned down before the pending flag is set. Online with ads disabled,
// the flag is set and remains so. In both cases the player still has to get past the offer by
// declining it.
TEST(LevelCompletePanal, no_network_or_no_ad_gives_nothing_and_the_decline_shows_the_buttons) {
    struct Case {
        bool online;
        bool adsEnabled;
        bool pendingAfter; // a request that shows no ad leaves its flag set
    };
    for (const Case c : {Case{false, true, false}, Case{true, false, true}}) {
        PanelsRig r;
        r.selectLevel(5);
        r.app->online = c.online;
        r.remote->Ads_enabled = c.adsEnabled;
        PanelsRig::show(r.complete);
        const int32_t once = r.game->Currency;
        ASSERT_TRUE(r.tap("doubleReward")) << r.why;
        // Longer than the two seconds waitForAd allows by default, so an ad that was merely slow
        // to appear would be caught.
        r.run(3);
        EXPECT_EQ(r.net.shownAd(), nullptr);
        EXPECT_EQ(r.game->Currency, once);
        EXPECT_EQ(r.game->doubleReward, c.pendingAfter);
        ASSERT_TRUE(r.tap("noThanks")) << r.why;
        EXPECT_TRUE(PanelsRig::shown(r.complete->menuBtns));
        EXPECT_FALSE(PanelsRig::shown(r.complete->doubleReward));
        // CompleteRestart sits under menuBtns, so this tap shows that the buttons really respond
        // after the decline and are not just marked active.
        EXPECT_TRUE(r.tap("CompleteRestart")) << r.why;
    }
}

// Each case taps two load buttons in a row. Only the first may decide the scene and the mission,
// and the load must land neither early nor late.
TEST(LevelEndPanels, each_load_button_acts_once_and_loads_its_scene_after_its_delay) {
    struct Case {
        const char* name;
        bool failPanel;
        const char* first;
        const char* second;
        int32_t level;
        bool tutorial;
        float delay;
        int scene;
        int32_t mission; // selectedMission afterwards
        int32_t levelId; // SelectedLevel's Id afterwards (0: none)
        bool tutorialAfter;
    };
    // Missions count from 0 and Ids from 1: level 3 starts as mission 2, and next makes it mission
    // 3 with Id 4. After level 30 the mission becomes 30 and no level is selected. After training,
    // next stays on level 4 and only clears the tutorial flag. FailNext waits 0.2 s, the other
    // buttons 3 s.
    const Case cases[] = {
        {"complete next, twice", false, "CompleteNext", "CompleteNext", 3, false, 3, 2, 3, 4,
         false},
        {"complete next then menu", false, "CompleteNext", "CompleteMenu", 5, false, 3, 2, 5, 6,
         false},
        {"complete next after the last level", false, "CompleteNext", "CompleteNext", 30, false, 3,
         2, 30, 0, false},
        {"complete next after training", false, "CompleteNext", "CompleteNext", 4, true, 3, 2, 3, 4,
         false},
        {"complete menu after training", false, "CompleteMenu", "CompleteRestart", 4, true, 3, 1, 3,
         4, false},
        {"complete restart", false, "CompleteRestart", "CompleteNext", 7, false, 3, 2, 6, 7, false},
        {"fail next", true, "FailNext", "FailNext", 3, false, 0.2f, 2, 3, 4, false},
        {"fail restart", true, "FailRestart", "FailMenu", 3, false, 3, 2, 2, 3, false},
        {"fail menu", true, "FailMenu", "FailNext", 3, false, 3, 1, 2, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelsRig r;
        r.selectLevel(c.level);
        r.game->IsTutorialMode = c.tutorial;
        LevelEndPanal* panel = c.failPanel ? static_cast<LevelEndPanal*>(r.fail) : r.complete;
        PanelsRig::show(panel);
        // The complete panel keeps its load buttons hidden behind the double reward offer, so the
        // offer is declined first. The fail panel's buttons can be tapped at once.
        if (!c.failPanel) {
            ASSERT_TRUE(r.tap("noThanks")) << r.why;
        }
        r.engine.time().timeScale = 0; // a pause must not hold the load back
        ASSERT_TRUE(r.tap(c.first)) << r.why;
        // The second tap must still reach its button, as the log check below looks for the panel
        // refusing it. With CompleteNext then CompleteMenu, scene 2 rather than 1 shows that the
        // first tap won.
        ASSERT_TRUE(r.tap(c.second)) << r.why;
        EXPECT_EQ(r.engine.time().timeScale, 1);
        EXPECT_TRUE(r.loading->activeSelf());
        EXPECT_EQ(r.game->selectedMission, c.mission);
        EXPECT_EQ(r.game->SelectedLevel ? r.game->SelectedLevel->Id : 0, c.levelId);
        EXPECT_EQ(r.game->IsTutorialMode, c.tutorialAfter);
        EXPECT_TRUE(r.log.has(fc::LogLevel::Info, "tap ignored"));
        // A handle turns false when its object is destroyed, while the rig's raw panel pointers
        // would dangle. It is also the only sign of a reload here when the new scene has the same
        // index, 2, as the old one.
        const fc::Handle<fc::GameObject> oldScene = r.screen->gameObject().handle();
        // The two runs bracket the delay: for 3 s the old scene must be alive at 2.9 s and gone by
        // 3.05 s.
        r.run(c.delay - 0.1f);
        EXPECT_TRUE(oldScene) << "not yet";
        r.run(0.15f);
        EXPECT_FALSE(oldScene) << "the scene was replaced";
        EXPECT_EQ(r.activeScene(), c.scene);
    }
}

// selectLevel(25) sets mission 24, which is then overwritten. Counting on from the replaced 7
// would give mission 8, so 25 and Level26 show that the selected level's own Id decides.
TEST(LevelEndPanels, next_follows_the_level_played_when_the_mission_index_was_replaced) {
    PanelsRig r;
    r.selectLevel(25);
    r.game->selectedMission = 7; // replaced at the start of the level
    PanelsRig::show(r.complete);
    r.complete->OnClickNoThanks();
    r.complete->OnClickNextBtn();
    EXPECT_EQ(r.game->selectedMission, 25);
    ASSERT_TRUE(r.game->SelectedLevel);
    EXPECT_EQ(r.game->SelectedLevel->Name, "Level26");
    EXPECT_TRUE(r.complete->IsNextLevelCicked);
}

TEST(LevelFailPanal, counts_its_own_targets_and_pays_nothing) {
    PanelsRig r;
    r.selectLevel(3);
    const int32_t before = r.game->Currency;
    PanelsRig::show(r.fail);
    // The count starts as soon as the panel is shown, so the extra 0.1 s leaves a few frames for
    // rounding before the final texts are read.
    r.run(kCountEnd + 0.1f);
    EXPECT_EQ(r.fail->scoreText->text, "250");
    EXPECT_EQ(r.fail->timeText->text, "500");
    EXPECT_EQ(r.fail->coinText->text, "350");
    EXPECT_EQ(r.fail->totalCoinsText->text, "1750");
    EXPECT_EQ(r.game->Currency, before);
}

TEST(LevelFailPanal, a_watched_ad_skips_the_level_to_the_complete_panel) {
    PanelsRig r;
    r.selectLevel(3);
    r.game->ShowDebugLogs = true;
    r.screen->OnLevelFailed();
    ASSERT_TRUE(r.fail->gameObject().activeSelf());
    r.run(0.1f);
    // waitForAd accepts whatever ad is on screen, so an interstitial left open would be mistaken
    // for the rewarded ad requested next.
    r.net.closeShownAd(); // the failure's interstitial
    const int32_t before = r.game->Currency;
    ASSERT_TRUE(r.tap("FailSkip")) << r.why;
    EXPECT_TRUE(r.game->skipLevel);
    ASSERT_TRUE(r.waitForAd());
    r.run(0.6f);
    EXPECT_FALSE(r.game->skipLevel);
    EXPECT_FALSE(r.fail->gameObject().activeSelf());
    EXPECT_TRUE(r.complete->gameObject().activeSelf());
    // 1800 is the smallest payment for completing a level: the base of 1500 plus at least 300.
    EXPECT_GE(r.game->Currency - before, 1800) << "paid as completed";
    // The default of 1 means locked, so this passes only if the skip really wrote 0 for level 4.
    EXPECT_EQ(r.engine.store().getInt("Level4_isLocked", 1), 0) << "the next level is open";
    EXPECT_TRUE(PanelsRig::shown(r.complete->SkipNotification));
    EXPECT_TRUE(r.log.has(fc::LogLevel::Info, "Level Is Skipped"));
    r.net.closeShownAd();
    r.fail->LevelIsSkipped(); // a stray second reward does nothing
    EXPECT_TRUE(r.complete->gameObject().activeSelf());
    r.run(2.1f);
    EXPECT_FALSE(PanelsRig::shown(r.complete->SkipNotification));
}

// Starts an ad from a panel, takes that panel out of play before the reward is due, and expects
// the reward to be dropped with a log line instead of paid.
TEST(LevelEndPanels, a_reward_that_arrives_after_its_panel_is_gone_is_harmless) {
    struct Case {
        const char* name;
        const char* offer;
        bool failPanel;
        void (*leave)(PanelsRig&); // what happens while the ad plays
    };
    // The restart case is still inside its 3 s load delay when the reward arrives, so the panel
    // exists but has already committed to a load. The hidden case keeps the object alive but
    // inactive, and the unload cases destroy it.
    const Case cases[] = {
        {"double, scene unloaded", "doubleReward", false,
         [](PanelsRig& r) { r.engine.scenes().loadScene(2); }},
        {"double, panel hidden", "doubleReward", false,
         [](PanelsRig& r) { r.complete->gameObject().setActive(false); }},
        {"skip, restart tapped", "FailSkip", true, [](PanelsRig& r) { r.fail->OnClickRestart(); }},
        {"skip, scene unloaded", "FailSkip", true,
         [](PanelsRig& r) { r.engine.scenes().loadScene(2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelsRig r;
        r.selectLevel(3);
        PanelsRig::show(c.failPanel ? static_cast<fc::Component*>(r.fail) : r.complete);
        const int32_t before = r.game->Currency;
        ASSERT_TRUE(r.tap(c.offer)) << r.why;
        ASSERT_TRUE(r.waitForAd());
        c.leave(r);
        // One second takes the ad past its 0.5 s reward point. After an unload the panel pointers
        // dangle, so the checks below read only the game state, the store and the log.
        r.run(1);
        EXPECT_EQ(r.game->Currency, before) << "nothing paid";
        EXPECT_EQ(r.engine.store().getInt("Level4_isLocked", 1), 1) << "nothing unlocked";
        EXPECT_TRUE(r.log.has(fc::LogLevel::Info, "dropped") ||
                    r.log.has(fc::LogLevel::Error, "Reward dropped"));
    }
}

// The panel and the screen each start delayed loads. Whichever claims the scene first must win,
// and the loser must leave no second load behind.
TEST(LevelEndPanels, a_panel_load_holds_off_the_screen_buttons_and_the_other_way_round) {
    {
        PanelsRig r;
        r.selectLevel(3);
        PanelsRig::show(r.fail);
        r.fail->OnClickMainMenu();
        r.screen->OnRestartClick(); // the panel's load claimed the scene: nothing more is queued
        r.screen->OnPauseClick();
        // A pause accepted during the load would have set the time scale to 0.
        EXPECT_EQ(r.engine.time().timeScale, 1);
        r.run(3.1f);
        EXPECT_EQ(r.activeScene(), 1);
    }
    {
        PanelsRig r;
        r.selectLevel(3);
        PanelsRig::show(r.fail);
        r.screen->OnHomeClick();
        r.fail->OnClickRestart(); // the screen's load came first
        EXPECT_FALSE(r.fail->isLevelLoading);
        r.run(3.1f);
        // OnClickRestart leads to scene 2, so landing on 1 shows that the home load was kept.
        EXPECT_EQ(r.activeScene(), 1);
    }
}
