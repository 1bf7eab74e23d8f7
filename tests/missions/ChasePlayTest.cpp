// The chase levels (M_Mission_7) played through the real gameplay scene: the hover levels
// mount their ready ride, whose pass through the point reports once and whose touch catches
// the getaway car; drawn by a level 21-30, a chase root is won on foot; level 7's helicopter
// falls to three beam hits.
#include "GameRun.h"
#include "TempFolder.h"

#include "level/GamePlayUI.h"
#include "missions/M_Mission_7.h"
#include "world/CarDamage.h"

#include <gtest/gtest.h>

namespace {

M_Mission_7* chaseScript() {
    GamePlayUI* ui = GamePlayUI::Instance();
    return ui && ui->currentMission ? ui->currentMission->getComponent<M_Mission_7>() : nullptr;
}

size_t completions(const GameRun& g) {
    size_t n = 0;
    for (const auto& r : g.ofType("event"))
        n += r.value("name", "") == "MissionIsComplete";
    return n;
}

void expectOneCleanWin(GameRun& g) {
    ASSERT_GE(g.waitUntil([&] { return g.shown("LevelCompletePanel"); }, 3), 0);
    EXPECT_EQ(completions(g), 1u);
    const std::vector<std::string> problems = g.problems();
    EXPECT_TRUE(problems.empty()) << problems.front();
}

} // namespace

TEST(ChasePlay, hover_levels_ride_through_the_point_once_and_catch_the_getaway_car) {
    struct Case {
        int level;
        const char* ride;
    } cases[] = {{4, "carReady"}, {9, "bikeReady"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        TempFolder store("fc_chase_play");
        GameRun::Setup setup;
        setup.mode = "career";
        setup.level = c.level;
        setup.seed = 7;
        GameRun g(store.path, setup);
        g.wait(1.0 / 60);
        M_Mission_7* script = chaseScript();
        ASSERT_NE(script, nullptr);
        ASSERT_GE(g.waitUntil([&] { return script->mission7Status == 2; }, 15), 0);
        EXPECT_TRUE(g.shown(c.ride)) << "the ready ride waits at the start";
        EXPECT_FALSE(g.shown("IceHeroPlayer")) << "the hero rides it";
        g.wait(1.2); // the point shows a second after its task starts
        g.press("HoverAccelerate");
        ASSERT_GE(g.waitUntil([&] { return script->mission7Status == 3; }, 10), 0)
            << "the ride never reached the point";
        g.wait(0.2);
        EXPECT_EQ(script->mission7Status, 3) << "the point reported more than once";
        ASSERT_GE(g.waitUntil([&] { return script->mission7Status == 4; }, 20), 0)
            << "the getaway car was never caught";
        g.release("HoverAccelerate");
        expectOneCleanWin(g);
    }
}

// Seed 5 draws root 9 for level 21: the hero on foot walks into the point, steps into the
// lane and runs the getaway car down.
TEST(ChasePlay, drawn_by_a_late_level_a_chase_is_won_on_foot) {
    TempFolder store("fc_chase_foot");
    GameRun::Setup setup;
    setup.mode = "career";
    setup.level = 21;
    setup.seed = 5;
    GameRun g(store.path, setup);
    g.wait(1.0 / 60);
    M_Mission_7* script = chaseScript();
    ASSERT_NE(script, nullptr) << "the seed no longer draws a chase root";
    ASSERT_EQ(GamePlayUI::Instance()->currentMission->name, "MissionRoot9");
    ASSERT_GE(g.waitUntil([&] { return script->mission7Status == 2; }, 15), 0);
    EXPECT_TRUE(g.shown("IceHeroPlayer"));
    g.wait(0.5);
    g.axis("MoveVertical", 1);
    ASSERT_GE(g.waitUntil([&] { return script->mission7Status == 3; }, 10), 0)
        << "the hero never reached the point";
    g.axis("MoveVertical", 0);
    fc::GameObject* hero = g.object("IceHeroPlayer");
    ASSERT_NE(hero, nullptr);
    g.axis("MoveHorizontal", 1); // into the getaway car's lane, 1.75 m right of the middle
    EXPECT_GE(g.waitUntil([&] { return hero->transform().position().z > 0.5f; }, 4), 0);
    g.axis("MoveHorizontal", 0);
    g.axis("MoveVertical", 1);
    ASSERT_GE(g.waitUntil([&] { return script->mission7Status == 4; }, 40), 0)
        << "the hero never caught the car";
    g.axis("MoveVertical", 0);
    expectOneCleanWin(g);
}

TEST(ChasePlay, level_7_helicopter_falls_to_three_beam_hits_over_the_roof) {
    TempFolder store("fc_chase_heli");
    GameRun::Setup setup;
    setup.mode = "career";
    setup.level = 7;
    setup.seed = 7;
    GameRun g(store.path, setup);
    g.wait(1.0 / 60);
    M_Mission_7* script = chaseScript();
    ASSERT_NE(script, nullptr);
    ASSERT_GE(g.waitUntil([&] { return script->mission7Status == 2; }, 15), 0);
    EXPECT_FALSE(g.shown("CriminalHelicopter")) << "it comes with the chase";
    g.wait(1.2);
    g.axis("MoveVertical", 1);
    ASSERT_GE(g.waitUntil([&] { return script->mission7Status == 3; }, 10), 0)
        << "the hero never reached the middle of the roof";
    g.axis("MoveVertical", 0);
    fc::GameObject* heli = g.object("CriminalHelicopter");
    ASSERT_TRUE(heli && heli->activeInHierarchy());
    auto* damage = heli->getComponent<CarDamage>();
    ASSERT_NE(damage, nullptr);
    g.press("EyeFireButton");
    ASSERT_GE(g.waitUntil([&] { return script->mission7Status == 4; }, 20), 0)
        << damage->health << " hits left";
    g.release("EyeFireButton");
    EXPECT_LE(damage->health, 0);
    expectOneCleanWin(g);
}
