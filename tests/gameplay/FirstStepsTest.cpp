// A new player's first steps: in the open world, the first career level and the tutorial,
// holding forward from the moment the controls show walks the hero well away from its start
// (nothing stands in its way).
#include "GameRun.h"

#include "level/LevelManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Start {
    const char* mode;
    int level;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Start;
// without it a failure shows the parameter as raw bytes.
void PrintTo(const Start& s, std::ostream* os) {
    *os << s.mode << " level " << s.level;
}

class FirstSteps : public ::testing::TestWithParam<Start> {};

TEST_P(FirstSteps, HoldingForwardFromTheFirstControlsWalksTenMetresInTwoSeconds) {
    // Mode and process id keep runs side by side out of each other's folder, as in
    // "fc_first_steps_career_4321".
    const fs::path store =
        fs::temp_directory_path() /
        ("fc_first_steps_" + std::string(GetParam().mode) + "_" + std::to_string(::getpid()));
    fs::remove_all(store);
    fs::create_directories(store);
    {
        // The inner block ends the game before its store folder is deleted below.
        GameRun::Setup setup;
        setup.mode = GetParam().mode;
        setup.level = GetParam().level;
        GameRun g(store, setup);
        auto controlsShown = [&] {
            const LevelManager* lm = LevelManager::Instance();
            return lm && lm->IsGameStarted && g.shown("PlayerControls");
        };
        // A negative result means the 15 s ran out; the assert then leaves the body, skipping the
        // final folder removal.
        ASSERT_GE(g.waitUntil(controlsShown, 15), 0) << "the controls never showed";
        fc::GameObject* hero = g.object("IceHeroPlayer");
        ASSERT_TRUE(hero && hero->activeInHierarchy());
        const fc::Vec3 from = hero->transform().position();
        g.axis("MoveVertical", 1);
        g.wait(2);
        fc::Vec3 moved = hero->transform().position() - from;
        // Only ground distance counts, so a drop or a climb cannot help reach the 10 m, an average
        // of 5 m/s.
        moved.y = 0;
        EXPECT_GE(glm::length(moved), 10.0f)
            << "from " << from.x << ", " << from.z << " the hero got to "
            << hero->transform().position().x << ", " << hero->transform().position().z;
    }
    fs::remove_all(store);
}

INSTANTIATE_TEST_SUITE_P(Modes, FirstSteps,
                         ::testing::Values(Start{"free", 1}, Start{"career", 1},
                                           Start{"tutorial", 1}),
                         [](const ::testing::TestParamInfo<Start>& p) {
                             // The mode alone becomes the test's name suffix, which must be
                             // unique: a second "career" entry with another level would clash.
                             return std::string(p.param.mode);
                         });

} // namespace
