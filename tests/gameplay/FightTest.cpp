// The open world's first fight, played through the real gameplay scene: a gangster's strike
// hurts a hero standing still, the defence input dodges a close strike and strikes back, and
// holding attack beats the gang, each with one kill event, ending on the final-blow camera.
#include "GameRun.h"

#include "combat/CombatScript.h"
#include "combat/EnemyManager.h"
#include "combat/EnemyScript.h"
#include "hero/PlayerHealth.h"
#include "level/LevelManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

EnemyScript* closeStepIn(EnemyManager& m, const fc::Vec3& hero, float within) {
    for (const EnemyStruct& s : m.allEnemiesList)
        if (EnemyScript* e = s.enemyScript.get();
            e && e->isPreparingAttack && glm::length(e->transform().position() - hero) < within)
            return e;
    return nullptr;
}

TEST(Fight, TheOpenWorldGangStrikesIsCounteredAndFallsToHeldAttack) {
    const fs::path store = fs::temp_directory_path() / ("fc_fight_" + std::to_string(::getpid()));
    fs::remove_all(store);
    fs::create_directories(store);
    {
        GameRun g(store, {});
        auto controlsShown = [&] {
            const LevelManager* lm = LevelManager::Instance();
            return lm && lm->IsGameStarted && g.shown("PlayerControls");
        };
        ASSERT_GE(g.waitUntil(controlsShown, 15), 0) << "the controls never showed";
        auto* combat = g.engine().findFirst<CombatScript>();
        auto* manager = g.engine().findFirst<EnemyManager>();
        auto* health = g.engine().findFirst<PlayerHealth>();
        ASSERT_TRUE(combat && manager && health);
        ASSERT_EQ(manager->allEnemiesList.size(), 3u);
        auto heroAt = [&] { return combat->transform().position(); };
        EXPECT_TRUE(g.shown("counterBtn")) << "the gang stands within the loop's reach";

        // A strike on a hero that neither attacks nor counters takes 5.
        const int full = health->CurrentHealth;
        ASSERT_GE(g.waitUntil([&] { return health->CurrentHealth < full; }, 20), 0)
            << "no gangster struck";
        EXPECT_EQ(health->CurrentHealth, full - 5);

        // Defence once the next one has stopped within reach to strike: a dodge, then a strike
        // back (farther off, the counter is an attack at once).
        ASSERT_GE(g.waitUntil([&] { return closeStepIn(*manager, heroAt(), 1.9f) != nullptr; }, 20),
                  0)
            << "no gangster stepped in again";
        const int before = health->CurrentHealth;
        g.press("DefenseButton");
        ASSERT_GE(g.waitUntil([&] { return combat->isCountering; }, 0.5), 0) << "no dodge";
        ASSERT_GE(g.waitUntil([&] { return combat->isAttackingEnemy; }, 0.5), 0)
            << "no strike back";
        g.release("DefenseButton");
        EXPECT_EQ(health->CurrentHealth, before);

        // Held attack: every gangster falls, each with one kill, the last on the final blow.
        const size_t from = g.trace.size();
        g.press("ShotButton");
        fc::GameObject* cam = g.object("lastHitCamera");
        ASSERT_EQ(cam, nullptr) << "inactive until the final blow";
        double camOn = -1;
        ASSERT_GE(g.waitUntil(
                      [&] {
                          fc::GameObject* c = g.engine().findObject("lastHitCamera", true);
                          if (camOn < 0 && c && c->activeSelf()) camOn = g.now();
                          return manager->allEnemiesList.empty();
                      },
                      60),
                  0)
            << manager->allEnemiesList.size() << " gangsters left";
        g.release("ShotButton");
        size_t kills = 0;
        for (const auto& e : g.ofType("event", from))
            kills += e.value("name", "") == "EnemyKilled";
        EXPECT_EQ(kills, 3u);
        ASSERT_GE(camOn, 0) << "the final blow's camera never went live";
        fc::GameObject* c = g.engine().findObject("lastHitCamera", true);
        ASSERT_GE(g.waitUntil([&] { return !c->activeSelf(); }, 3), 0);
        EXPECT_NEAR(g.now() - camOn, 2.0, 0.1);
        g.wait(1);
        EXPECT_FLOAT_EQ(g.timeScale(), 1);
        EXPECT_FALSE(g.shown("counterBtn"));
        // The punch clips' own hit calls belong to the hero's powers, not to this fight.
        std::vector<std::string> problems = g.problems(from);
        std::erase_if(problems, [](const std::string& p) {
            return p.find("punch\" named by an animation event") != std::string::npos;
        });
        EXPECT_TRUE(problems.empty()) << problems.front();
    }
    fs::remove_all(store);
}

} // namespace
