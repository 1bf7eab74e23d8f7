// The open world's armed gangsters through the real gameplay scene: the damage face turns
// the first one (a fighter) on the hero, it runs along the streets to it and strikes about
// once a second; a shooter stops in range and fires every 2 s; five hits kill the fighter,
// which goes back to the traffic reset and switched off.
#include "GameRun.h"

#include "combat/EnemyGun.h"
#include "combat/EnemyStates.h"
#include "hero/PlayerHealth.h"
#include "level/LevelManager.h"
#include "platform/kits/TrafficWalker.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(ArmedGangsters, TheFirstTurnsOnTheHeroStrikesAndFallsToFiveHits) {
    const fs::path store = fs::temp_directory_path() / ("fc_armed_" + std::to_string(::getpid()));
    fs::remove_all(store);
    fs::create_directories(store);
    {
        GameRun g(store, {});
        auto controlsShown = [&] {
            const LevelManager* lm = LevelManager::Instance();
            return lm && lm->IsGameStarted && g.shown("PlayerControls");
        };
        ASSERT_GE(g.waitUntil(controlsShown, 15), 0) << "the controls never showed";
        // The melee gang fights too: out of the way, so every hit here is an armed one.
        fc::GameObject* gang = g.object("MeleeGang");
        ASSERT_TRUE(gang);
        gang->setActive(false);
        auto* health = g.engine().findFirst<PlayerHealth>();
        fc::GameObject* first = g.object("ArmedGangster0");
        fc::GameObject* shooterObject = g.object("ArmedGangster1");
        ASSERT_TRUE(health && first && shooterObject);
        auto* fighter = first->getComponent<EnemyStates>();
        auto* shooter = shooterObject->getComponent<EnemyStates>();
        ASSERT_TRUE(fighter && shooter && fighter->enemyProfile.canFight &&
                    shooter->enemyProfile.canShoot);
        ASSERT_EQ(g.engine().findFirst<EnemyStates>(), fighter) << "the first one is a fighter";
        // It joins the pavement once the traffic has its graph (the spawner starts 2 s in).
        EXPECT_GE(g.waitUntil([&] { return fighter->pControl->edge >= 0; }, 5), 0)
            << "it never walked the pavement";

        const size_t from = g.trace.size();
        g.call("EnemyStates.DoDamge");
        g.wait(0.1);
        EXPECT_TRUE(fighter->isinitialized);
        EXPECT_EQ(fighter->health, 80);
        ASSERT_GE(g.waitUntil([&] { return fighter->distance <= EnemyStates::kStrikeRange; }, 20),
                  0)
            << "it never reached the hero (" << fighter->distance << " m)";
        const int before = health->CurrentHealth;
        g.wait(4.2);
        const int struck = before - health->CurrentHealth;
        EXPECT_GE(struck, 5 * 3) << "about once a second";
        EXPECT_LE(struck, 5 * 5);

        // A shooter: in range it stops and fires every 2 s.
        EnemyGun* gun = shooter->gunE.get();
        ASSERT_TRUE(gun);
        shooter->DoDamge(0.0f);
        ASSERT_GE(g.waitUntil([&] { return gun->isInRange; }, 20), 0) << "never in range";
        std::vector<double> shotAt;
        for (int last = gun->shots; shotAt.size() < 3;) {
            ASSERT_GE(g.waitUntil([&] { return gun->shots != last; }, 3), 0) << "it stopped firing";
            last = gun->shots;
            shotAt.push_back(g.now());
        }
        EXPECT_NEAR(shotAt[1] - shotAt[0], 2, 0.05);
        EXPECT_NEAR(shotAt[2] - shotAt[1], 2, 0.05);

        for (int i = 0; i < 4; ++i)
            g.call("EnemyStates.DoDamge");
        g.wait(0.1);
        EXPECT_FALSE(first->activeSelf());
        EXPECT_EQ(fighter->health, 100);
        EXPECT_FALSE(fighter->isinitialized);
        EXPECT_TRUE(fighter->pControl->enabled());
        EXPECT_TRUE(g.problems(from).empty()) << g.problems(from).front();
    }
    fs::remove_all(store);
}

} // namespace
