// Level 1 of the career played through the real gameplay scene: the mission script opens on
// its briefing, the cut scene hands over to the fight under the fight camera, the gangsters
// at the deal are beaten with held attack, and the level completes once.
#include "GameRun.h"
#include "TempFolder.h"

#include "level/GamePlayUI.h"
#include "missions/M_Mission_1.h"

#include <gtest/gtest.h>

TEST(StoryPlay, level_1_opens_on_its_briefing_and_is_won_by_beating_the_gangsters) {
    TempFolder store("fc_story_play");
    GameRun::Setup setup;
    setup.mode = "career";
    setup.level = 1;
    GameRun g(store.path, setup);
    g.wait(1.0 / 60);
    GamePlayUI* ui = GamePlayUI::Instance();
    ASSERT_NE(ui, nullptr);
    auto* script = ui->currentMission ? ui->currentMission->getComponent<M_Mission_1>() : nullptr;
    ASSERT_NE(script, nullptr) << "level 1 runs M_Mission_1";
    EXPECT_EQ(script->status, 1) << "the opening completes in the first frame";
    EXPECT_TRUE(g.shown("cutScenePanal"));
    g.wait(5.2);
    EXPECT_EQ(ui->cutSceneDescription->text, M_Mission_1::kBriefing);

    ASSERT_GE(g.waitUntil([&] { return script->status == 2; }, 10), 0)
        << "the cut scene never ended";
    g.wait(0.5);
    EXPECT_EQ(ui->camBrain->activeRig(), ui->FightCamera.get()) << "the fight camera is live";
    EXPECT_TRUE(g.shown("Gangster1"));

    g.press("ShotButton");
    ASSERT_GE(g.waitUntil([&] { return script->status == 3; }, 90), 0)
        << script->killGangsters->currentEnemyKilled << " kills";
    g.release("ShotButton");
    ASSERT_GE(g.waitUntil([&] { return g.shown("LevelCompletePanel"); }, 3), 0);
    size_t completions = 0;
    for (const auto& r : g.ofType("event"))
        completions += r.value("name", "") == "MissionIsComplete";
    EXPECT_EQ(completions, 1u);
    std::vector<std::string> problems = g.problems();
    std::erase_if(problems, [](const std::string& p) {
        return p.find("punch\" named by an animation event") != std::string::npos;
    });
    EXPECT_TRUE(problems.empty()) << problems.front();
}
