// A mission chain played through the real gameplay scene by the input layer: the opening,
// the open world's gang beaten with held attack, a point reached on foot, the bomb button
// tapped, and the level-complete panel at the end.
#include "ChainMission.h"
#include "GameRun.h"
#include "TempFolder.h"

#include "level/GamePlayUI.h"
#include "level/LevelManager.h"
#include "missions/Checkpoint.h"
#include "missions/M_DiffuseBomb.h"
#include "missions/M_GoToPoint.h"
#include "missions/M_KillEnemy.h"
#include "missions/M_MissionStart.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"

#include <gtest/gtest.h>

namespace {

// Tasks are created switched off, as children of the mission root. Those derived from M_Task join
// the script's list in the order of the calls, and that order is the order of play; another type
// is created but not queued.
template <class T>
T* addTask(fc::Engine& e, fc::GameObject& root, ChainMission& script, const char* name) {
    fc::GameObject* o = e.createObject(name, &root.transform());
    o->setActive(false);
    T* t = o->addComponent<T>();
    if constexpr (std::is_base_of_v<M_Task, T>)
        script.tasks.push_back(t->template handleAs<M_Task>());
    return t;
}

} // namespace

// Status tells how far the chain has come: 1 after the opening, 2 after the fight, 3 after the
// checkpoint and 4 after the bomb.
TEST(MissionPlay, a_chain_of_fight_point_and_bomb_ends_on_the_level_complete_panel) {
    TempFolder store("fc_mission_play");
    GameRun g(store.path, {});
    auto controlsShown = [&] {
        const LevelManager* lm = LevelManager::Instance();
        return lm && lm->IsGameStarted && g.shown("PlayerControls");
    };
    ASSERT_GE(g.waitUntil(controlsShown, 15), 0) << "the controls never showed";
    GamePlayUI* ui = GamePlayUI::Instance();
    ASSERT_NE(ui, nullptr);
    fc::GameObject* hero = ui->heros.at(0).get();
    ASSERT_NE(hero, nullptr);
    fc::Engine& e = g.engine();
    // Marks the end of the trace so far, so the checks at the end look only at what the mission
    // itself caused.
    const size_t from = g.trace.size();

    fc::GameObject* root = e.createObject("MissionRootPlay");
    // The root stays off until the tasks, the end and the checkpoint are wired, so the script does
    // not start on a half-built chain.
    root->setActive(false);
    auto* script = root->addComponent<ChainMission>();
    fc::GameObject* pose = e.createObject("PlayStart", &root->transform());
    pose->transform().setPositionAndRotation(hero->transform().position(),
                                             hero->transform().rotation());
    addTask<M_MissionStart>(e, *root, *script, "Start")->startPoint = pose->handle();
    auto* fight = addTask<M_KillEnemy>(e, *root, *script, "Fight");
    fight->enemiesToKill = 3; // the open world's gang
    auto* reach = addTask<M_GoToPoint>(e, *root, *script, "Reach");
    addTask<M_DiffuseBomb>(e, *root, *script, "Defuse");
    auto* end = addTask<M_MissionEnd>(e, *root, *script, "End");
    script->end = end->handleAs<M_MissionEnd>();
    fc::GameObject* checkpoint = e.createObject("CheckPoint", &root->transform());
    checkpoint->setActive(false);
    auto* zone = checkpoint->addComponent<fc::BoxCollider>();
    zone->isTrigger = true;
    zone->size = {4, 2, 4};
    fc::Handle<ChainMission> mission = script->handleAs<ChainMission>();
    // The checkpoint switches itself off before it reports, so the hero standing in the zone does
    // not report again. The mission is held by a handle and tested before the call.
    checkpoint->addComponent<Checkpoint>()->CheckpointActivated = [mission, checkpoint] {
        checkpoint->setActive(false);
        if (mission) mission->TaskisCompleted();
    };
    reach->checkPoint = checkpoint->handle();
    ui->currentMission = root->handle();
    root->setActive(true);
    g.wait(0.1);
    ASSERT_EQ(script->status, 1) << "the opening reports at once";

    g.press("ShotButton");
    ASSERT_GE(g.waitUntil([&] { return script->status == 2; }, 60), 0)
        << fight->currentEnemyKilled << " kills";
    g.release("ShotButton");

    // The checkpoint a few steps ahead, where the stick pushes the hero (the view's forward).
    fc::GameObject* cam = e.findObject("MainCamera");
    ASSERT_NE(cam, nullptr);
    // The view may tilt up or down, so the height is dropped and the rest scaled back to length 1:
    // (0, -0.6, 0.8) becomes (0, 0, 1). The checkpoint then lies a full 5 units away along the
    // ground.
    fc::Vec3 ahead = cam->transform().forward();
    ahead.y = 0;
    ahead = glm::normalize(ahead);
    // Raised by 1.5, the zone of height 2 spans 0.5 to 2.5 above the hero's position.
    checkpoint->transform().setPosition(hero->transform().position() + ahead * 5.0f +
                                        fc::Vec3(0, 1.5f, 0));
    g.wait(1.1); // the task shows its checkpoint after 1 s
    ASSERT_TRUE(checkpoint->activeSelf());
    g.axis("MoveVertical", 1);
    ASSERT_GE(g.waitUntil([&] { return script->status == 3; }, 10), 0)
        << "the hero never reached the checkpoint";
    g.axis("MoveVertical", 0);

    ui->bombBtn->setActive(true); // what the hero touching a bomb shows
    g.wait(0.1);
    ASSERT_TRUE(g.tap("bombBtn")) << g.why;
    EXPECT_EQ(script->status, 4);
    ASSERT_GE(g.waitUntil([&] { return g.shown("LevelCompletePanel"); }, 3), 0);
    size_t completions = 0;
    for (const auto& r : g.ofType("event", from))
        completions += r.value("name", "") == "MissionIsComplete";
    EXPECT_EQ(completions, 1u);
    // Every step has to reach the mission by a typed call, so no message in the trace may carry
    // this name.
    for (const auto& r : g.ofType("message", from))
        EXPECT_NE(r.value("op", ""), "TaskisCompleted") << "a mission call went by name";
    std::vector<std::string> problems = g.problems(from);
    // Only lines about the punch animation event are dropped. Any other problem logged since the
    // mark fails the test.
    std::erase_if(problems, [](const std::string& p) {
        return p.find("punch\" named by an animation event") != std::string::npos;
    });
    EXPECT_TRUE(problems.empty()) << problems.front();
}
