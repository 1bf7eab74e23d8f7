// The hover rides in the real gameplay scene: level 6's board rider boards and hands the
// hero back, and the hero takes the open world's free hover car and hovercraft, drives each
// and gets out beside it.
#include "GameRun.h"
#include "TempFolder.h"

#include "hero/ThirdPersonController.h"
#include "platform/core/Transform.h"
#include "vehicles/FreeHoverSeat.h"
#include "vehicles/HoverBoardPlayer.h"
#include "vehicles/VehicalSwitcher.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

float flat(const fc::Vec3& a, const fc::Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

TEST(HoverRide, level_six_board_rider_boards_and_hands_the_hero_back) {
    TempFolder store("fc_hover_board");
    GameRun game(store.path,
                 GameRun::Setup{.mode = "career", .level = 6, .hero = 0, .storeSets = {}});
    game.wait(2);
    fc::GameObject* hero = game.object("IceHeroPlayer");
    ASSERT_TRUE(hero);
    game.call("LevelManager.ActivateHoverBoardAndPlayer");
    EXPECT_GE(game.waitUntil(
                  [&] {
                      HoverBoardPlayer* r = HoverBoardPlayer::Instance();
                      return r && r->IsInDrivingPosition;
                  },
                  3),
              0);
    EXPECT_FALSE(hero->activeSelf());
    game.call("LevelManager.DeactivateHoverBoardAndPlayer");
    EXPECT_GE(game.waitUntil([&] { return hero->activeSelf(); }, 3), 0);
    EXPECT_FALSE(HoverBoardPlayer::Instance()->gameObject().activeInHierarchy());
    EXPECT_TRUE(game.problems().empty()) << game.problems().front();
}

const fc::Transform* findBone(const fc::Transform& t, std::string_view name) {
    for (const fc::Transform* c : t.children()) {
        if (c->gameObject().name == name) return c;
        if (const fc::Transform* found = findBone(*c, name)) return found;
    }
    return nullptr;
}

// The underside of each free ride's body, in its own frame (tools/scenegen/hover.py).
float underside(std::string_view ride) {
    return ride == "FreeHoverCar" ? 0.5f : 0.25f;
}

TEST(HoverRide, hero_drives_the_free_hover_car_and_hovercraft_and_gets_out_beside_each) {
    TempFolder store("fc_hover_free");
    GameRun game(store.path, GameRun::Setup{});
    game.wait(2);
    fc::GameObject* hero = game.object("IceHeroPlayer");
    ASSERT_TRUE(hero);
    auto* tpc = hero->getComponent<ThirdPersonController>();
    auto* switcher = game.engine().findFirst<VehicalSwitcher>();
    ASSERT_TRUE(switcher);
    for (const char* name : {"FreeHoverCar", "HoverCraft"}) {
        fc::GameObject* ride = game.object(name);
        ASSERT_TRUE(ride) << name;
        auto* seat = ride->getComponent<FreeHoverSeat>();
        ASSERT_TRUE(seat && seat->getInObj) << name;
        hero->transform().setPosition(seat->getInObj->transform().position() +
                                      fc::Vec3(0, 0.1f, 0));
        // Beside the ride just left the button is already up for that one: wait until the
        // hero's reach holds this ride.
        EXPECT_GE(game.waitUntil(
                      [&] {
                          return game.shown("GetInCarButton") &&
                                 switcher->currentDriveAble() == static_cast<DriveAble*>(seat);
                      },
                      2),
                  0)
            << name;
        ASSERT_TRUE(game.tap("GetInCarButton")) << name << ": " << game.why;
        game.wait(1.8);
        EXPECT_TRUE(tpc->isInVehical) << name;
        EXPECT_TRUE(game.shown("mobileBtns")) << name;
        // The seated hero's feet stay inside the body: above its underside, in its frame.
        for (const char* foot : {"LeftFoot", "RightFoot"}) {
            const fc::Transform* bone = findBone(hero->transform(), foot);
            ASSERT_TRUE(bone) << foot;
            const float y = ride->transform().inverseTransformPoint(bone->position()).y;
            EXPECT_GT(y, underside(name)) << name << ": " << foot << " hangs below the body";
        }
        const fc::Vec3 start = ride->transform().position();
        game.axis("MoveVertical", 1);
        game.wait(3);
        game.axis("MoveVertical", 0);
        EXPECT_GE(flat(ride->transform().position(), start), 6) << name;
        game.wait(0.5);
        seat->GetOut();
        game.wait(2);
        EXPECT_FALSE(tpc->isInVehical) << name;
        EXPECT_EQ(hero->transform().parent(), nullptr) << name;
        EXPECT_LT(flat(hero->transform().position(), ride->transform().position()), 3.5f) << name;
        EXPECT_FALSE(game.shown("mobileBtns")) << name;
        game.wait(3.5);
    }
    EXPECT_TRUE(game.problems().empty()) << game.problems().front();
}

} // namespace
