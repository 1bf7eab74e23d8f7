// Career levels 2, 5, 11, 12, 17 and 19 played through the real gameplay scene: each opens on
// its script's chain, its targets come on with the task that counts them, and beating them
// (held attack on the gangsters, a burn on the sniper, the fires and the cars) completes
// the level once. The hero is carried to the targets: the walk is the play-tests' business.
#include "GameRun.h"
#include "TempFolder.h"

#include "hero/ThirdPersonController.h"
#include "level/GamePlayUI.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "world/DestructibleProp.h"

#include <gtest/gtest.h>

namespace {

enum class Win { Beat, Burn };

struct Case {
    int level;
    const char* task; // the child of the mission root that counts the targets
    std::vector<std::string> targets;
    Win how;
    int burnsNeeded;  // burns before the level completes (two events a burn)
    float standAhead; // where the hero is set down by the first target
};

std::ostream& operator<<(std::ostream& os, const Case& c) {
    return os << "level " << c.level;
}

const Case kCases[] = {
    {2, "killEnemys", {"RoofSniper"}, Win::Burn, 1, 0}, // punched in its play-test
    {5, "killEnemies", {"Alien1", "Alien2"}, Win::Beat, 0, 2.0f},
    {11,
     "killGangsters",
     {"ShopGangster1", "ShopGangster2", "ShopGangster3", "ShopGangster4"},
     Win::Beat,
     0,
     2.0f},
    {12, "killZombie", {"Fire"}, Win::Burn, 2, 0},
    {17,
     "destroyCar",
     {"CriminalCar1", "CriminalCar2", "CriminalCar3", "CriminalCar4", "CriminalCar5"},
     Win::Burn,
     3,
     0},
    {19, "killEnemys", {"StuntGangster1", "StuntGangster2"}, Win::Beat, 0, 2.0f},
};

fc::GameObject* hero(GamePlayUI& ui) {
    return ui.heros.empty() ? nullptr : ui.heros[0].get();
}

// Sets the hero down still, `ahead` metres along the target's heading (behind it when
// negative: the sniper looks over the roof's edge), facing it.
void standBy(fc::GameObject& h, const fc::GameObject& target, float ahead) {
    const fc::Vec3 at = target.transform().position();
    const fc::Vec3 from = at + target.transform().forward() * ahead;
    h.transform().setPositionAndRotation(from, fc::lookRotation(fc::normalizedOrZero(at - from)));
    if (auto* body = h.getComponent<fc::Rigidbody>()) body->setVelocity(fc::Vec3(0));
}

// Every live breakable object of one of these names, in scene order (the fires share one).
std::vector<fc::GameObject*> live(fc::Engine& e, const std::vector<std::string>& names) {
    std::vector<fc::GameObject*> out;
    for (const auto& o : e.objects())
        if (o->activeInHierarchy() && o->getComponent<DestructibleProp>() &&
            std::find(names.begin(), names.end(), o->name) != names.end())
            out.push_back(o.get());
    return out;
}

class StoryLevelsA : public testing::TestWithParam<Case> {};

TEST_P(StoryLevelsA, targets_come_with_their_task_and_beating_them_completes_the_level_once) {
    const Case& c = GetParam();
    TempFolder store("fc_story_levels_a");
    GameRun::Setup setup;
    setup.mode = "career";
    setup.level = c.level;
    GameRun g(store.path, setup);
    g.wait(1.0 / 60);
    GamePlayUI* ui = GamePlayUI::Instance();
    ASSERT_NE(ui, nullptr);
    fc::GameObject* root = ui->currentMission.get();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, "MissionRoot" + std::to_string(c.level));
    fc::GameObject* task = root->child(c.task);
    ASSERT_NE(task, nullptr) << c.task;

    ASSERT_GE(g.waitUntil([&] { return task->activeInHierarchy() && g.shown(c.targets[0]); }, 20),
              0)
        << "the targets never came on with " << c.task;
    g.wait(0.5);
    fc::GameObject* h = hero(*ui);
    ASSERT_NE(h, nullptr);
    if (!h->activeInHierarchy()) { // seated in the plane: its button shows after the opening
        ASSERT_GE(g.waitUntil([&] { return g.shown("PlaneJumpBtn"); }, 15), 0);
        ASSERT_TRUE(g.tap("PlaneJumpBtn")) << g.why;
        g.wait(1);
        auto* controller = h->getComponent<ThirdPersonController>();
        ASSERT_NE(controller, nullptr);
        ASSERT_GE(g.waitUntil([&] { return controller->IsGrounded; }, 20), 0) << "still falling";
    }
    g.wait(0.2);

    if (c.how == Win::Beat) {
        standBy(*h, *g.object(c.targets[0]), c.standAhead);
        g.wait(0.5);
        g.press("ShotButton");
        EXPECT_GE(g.waitUntil([&] { return g.shown("LevelCompletePanel"); }, 120), 0)
            << "still standing: " << live(g.engine(), c.targets).size();
        g.release("ShotButton");
    } else {
        const std::vector<fc::GameObject*> targets = live(g.engine(), c.targets);
        ASSERT_GE(targets.size(), static_cast<size_t>(c.burnsNeeded));
        for (int i = 0; i < c.burnsNeeded; ++i) {
            EXPECT_FALSE(g.shown("LevelCompletePanel")) << "done after " << i << " burns";
            targets[static_cast<size_t>(i)]
                ->getComponent<DestructibleProp>()
                ->InstantiateFireProp();
            g.wait(3);
        }
        EXPECT_GE(g.waitUntil([&] { return g.shown("LevelCompletePanel"); }, 5), 0);
    }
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

INSTANTIATE_TEST_SUITE_P(Levels, StoryLevelsA, testing::ValuesIn(kCases), [](const auto& param) {
    return "level_" + std::to_string(param.param.level);
});

} // namespace
