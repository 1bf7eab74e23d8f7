// The same seed and input give the same game, to the bit: a run that walks, jumps, throws the
// rope at a tower and climbs its wall, played twice, gives identical traces and hero poses.
#include "GameRun.h"

#include "content/city/CityGenerator.h"
#include "hero/ThirdPersonController.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using fc::Vec3;

struct Played {
    std::vector<std::string> lines; // the trace and a pose a frame, in order
    bool jumped = false, roped = false, climbed = false;
};

// Exact text of a float: a difference in the last bit shows.
std::string bits(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%a", static_cast<double>(v));
    return b;
}

Played play(const fs::path& store) {
    fs::remove_all(store);
    fs::create_directories(store);
    Played out;
    {
        GameRun game(store, GameRun::Setup{});
        game.wait(2); // the controls are up and the camera has blended to the hero
        fc::GameObject* hero = game.object("IceHeroPlayer");
        auto* tpc = hero ? hero->getComponent<ThirdPersonController>() : nullptr;
        auto* gen = game.engine().findFirst<fc::CityGenerator>();
        fc::GameObject* rigObj = game.object("ThirdPersonCamera");
        auto* rig = rigObj ? rigObj->getComponent<fc::VirtualCamera>() : nullptr;
        if (!tpc || !gen || !rig) {
            ADD_FAILURE() << "the open world has no hero, city or camera rig";
            return out;
        }
        size_t traced = 0;
        auto frames = [&](double seconds) {
            for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) {
                game.run->stepFrame();
                const Vec3 p = hero->transform().position();
                const fc::Quat q = hero->transform().rotation();
                out.lines.push_back(bits(p.x) + " " + bits(p.y) + " " + bits(p.z) + " " +
                                    bits(q.w) + " " + bits(q.x) + " " + bits(q.y) + " " +
                                    bits(q.z));
                for (; traced < game.trace.size(); ++traced)
                    out.lines.push_back(game.trace[traced].dump());
                out.jumped |= !tpc->IsGrounded && !tpc->climbStarted && !tpc->ropeIsHit;
                out.roped |= tpc->ropeIsHit;
                out.climbed |= tpc->climbStarted;
            }
        };
        // West of tower B143 in the park, facing it: walk, jump, then the rope up its wall.
        const fc::CityBuilding* tower = nullptr;
        for (const auto& b : gen->layout().buildings)
            if (b.name() == "B143") tower = &b;
        if (!tower) {
            ADD_FAILURE() << "no tower B143";
            return out;
        }
        const float z = tower->footprint.center().z + 5;
        hero->transform().setPosition({tower->footprint.minX - 32, 0.15f, z});
        hero->transform().setRotation(fc::lookRotation(Vec3(1, 0, 0), fc::kUp));
        rig->panTilt.horizontal.value = 90;
        rig->panTilt.vertical.value = 0;
        frames(0.5);
        game.axis("MoveVertical", 1);
        frames(1.5);
        game.axis("MoveVertical", 0);
        game.press("JumpButton");
        frames(0.2);
        game.release("JumpButton");
        frames(1.5);
        // Look up the wall, 25 m up, and throw.
        const Vec3 anchor{tower->footprint.minX, 25, z};
        const Vec3 d = glm::normalize(anchor - (hero->transform().position() + Vec3(0, 1.6f, 0)));
        rig->panTilt.horizontal.value = glm::degrees(std::atan2(d.x, d.z));
        rig->panTilt.vertical.value = -glm::degrees(std::asin(d.y));
        frames(0.3);
        game.press("RopeButton");
        frames(0.2);
        game.release("RopeButton");
        frames(3.5);
        game.axis("MoveVertical", 1); // up the wall
        frames(1.5);
        game.axis("MoveVertical", 0);
        frames(0.5);
    }
    fs::remove_all(store);
    return out;
}

// Each run in a fresh child process, as two launches of the game would be: some notices are
// logged once a process, so a second run in the same one would trace fewer lines.
Played playAlone(const fs::path& store) {
    const fs::path out = store.string() + ".lines";
    const pid_t child = ::fork();
    if (child == 0) {
        const Played p = play(store);
        std::ofstream f(out, std::ios::binary);
        f << p.jumped << p.roped << p.climbed << "\n";
        for (const auto& l : p.lines)
            f << l << "\n";
        f.close();
        std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run failed";
    Played p;
    std::ifstream f(out, std::ios::binary);
    std::string line;
    if (std::getline(f, line) && line.size() == 3) {
        p.jumped = line[0] == '1';
        p.roped = line[1] == '1';
        p.climbed = line[2] == '1';
    }
    while (std::getline(f, line))
        p.lines.push_back(line);
    fs::remove(out);
    return p;
}

TEST(Replay, WalkJumpRopeAndClimbPlayTheSameTwice) {
    const fs::path store = fs::temp_directory_path() / ("fc_replay_" + std::to_string(::getpid()));
    const Played a = playAlone(store);
    const Played b = playAlone(store);
    ASSERT_TRUE(a.jumped && a.roped && a.climbed)
        << "the run must leave the ground, hang on the rope and climb (jumped " << a.jumped
        << ", roped " << a.roped << ", climbed " << a.climbed << ")";
    for (size_t i = 0; i < std::min(a.lines.size(), b.lines.size()); ++i)
        ASSERT_EQ(a.lines[i], b.lines[i])
            << "the runs part at line " << i << " of " << a.lines.size();
}

} // namespace
