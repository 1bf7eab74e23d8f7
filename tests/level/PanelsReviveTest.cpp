// The revive panel in a small gameplay scene: the hero's death shows it, its countdown runs
// on game time and fails the level at the end, and a watched ad brings the hero back only
// while the offer is still open.
#include "PanelsRig.h"

#include "platform/core/Format.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

namespace {

// Kills the hero through its health component and waits for the revive panel.
void killHero(PanelsRig& r) {
    r.heroHealth->DamagePlayer(500);
    r.run(3.05f);
    ASSERT_TRUE(r.revive->gameObject().activeSelf()) << "PlayerHealth shows the panel after 3 s";
    r.run(0.2f); // the dying input step has run
}

} // namespace

TEST(RevivePanal, counts_ten_seconds_of_game_time_then_fails_the_level) {
    PanelsRig r;
    r.selectLevel(2);
    killHero(r);
    EXPECT_TRUE(r.hero->IsDead);
    EXPECT_EQ(r.revive->openWorldEarningText->text, "10");
    r.engine.time().timeScale = 0; // paused: the countdown waits
    r.run(5);
    EXPECT_EQ(r.revive->openWorldEarningText->text, "10");
    r.engine.time().timeScale = 1;
    r.run(2.5f);
    // The ring drains with the countdown: about 7.3 s of 10 left.
    EXPECT_NEAR(r.revive->countdownFill->fillAmount, r.revive->timer / 10, 1e-4f);
    EXPECT_NEAR(r.revive->countdownFill->fillAmount, 0.73f, 0.02f);
    r.run(7);
    EXPECT_FALSE(r.revive->isTimeout);
    EXPECT_FALSE(r.fail->gameObject().activeSelf());
    r.run(0.5f);
    EXPECT_TRUE(r.revive->isTimeout);
    EXPECT_EQ(r.revive->openWorldEarningText->text, "00");
    EXPECT_EQ(r.revive->countdownFill->fillAmount, 0);
    EXPECT_FALSE(r.revive->gameObject().activeSelf());
    EXPECT_TRUE(r.fail->gameObject().activeSelf());
    EXPECT_FALSE(r.hero->gameObject().activeSelf());
    // The panel's fail button after the end fails nothing a second time (no second ad).
    r.log.clear();
    r.revive->MissionFail();
    r.run(0.5f);
    for (const auto& line : r.log.lines())
        EXPECT_EQ(line.text.find("nterstitial"), std::string::npos) << line.text;
}

TEST(RevivePanal, a_watched_ad_brings_the_hero_back_and_a_second_death_continues_the_count) {
    PanelsRig r;
    r.selectLevel(2);
    killHero(r);
    r.run(3);
    ASSERT_TRUE(r.tap("WatchVideo")) << r.why;
    EXPECT_TRUE(r.game->isReviving);
    ASSERT_TRUE(r.waitForAd());
    r.run(0.6f);
    EXPECT_FALSE(r.game->isReviving);
    EXPECT_FALSE(r.revive->gameObject().activeSelf());
    EXPECT_FALSE(r.hero->IsDead);
    EXPECT_EQ(r.hero->Health, 100);
    EXPECT_EQ(r.heroHealth->CurrentHealth, 100);
    EXPECT_FALSE(r.heroHealth->isDead);
    r.net.closeShownAd();
    const float left = r.revive->timer;
    EXPECT_LT(left, 7.5f);

    killHero(r);
    EXPECT_NEAR(r.revive->timer, left - 0.2f, 0.1f) << "the time left carries over";
    r.run(left);
    EXPECT_TRUE(r.fail->gameObject().activeSelf());
}

TEST(RevivePanal, a_reward_after_the_offer_is_over_leaves_the_hero_down) {
    struct Case {
        const char* name;
        bool online;
        float watchFrom; // seconds of countdown left when the ad is asked for
        bool decline;    // the player gives up at once (the panel's fail button)
    };
    const Case cases[] = {{"the countdown ends while the ad plays", true, 0.3f, false},
                          {"declined while the ad plays", true, 5, true},
                          {"no network: nothing is asked for", false, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelsRig r;
        r.selectLevel(2);
        killHero(r);
        r.run(r.revive->timer - c.watchFrom);
        r.app->online = c.online;
        ASSERT_TRUE(r.tap("WatchVideo")) << r.why;
        EXPECT_EQ(r.game->isReviving, c.online);
        if (c.decline) r.revive->MissionFail();
        r.run(c.decline ? 1 : c.watchFrom + 1);
        EXPECT_TRUE(r.revive->isTimeout);
        EXPECT_TRUE(r.fail->gameObject().activeSelf());
        EXPECT_TRUE(r.hero->IsDead);
        EXPECT_FALSE(r.hero->gameObject().activeSelf());
        r.revive->ReviveHero(); // late in any case
        EXPECT_TRUE(r.hero->IsDead);
        EXPECT_FALSE(r.game->isReviving);
    }
}
