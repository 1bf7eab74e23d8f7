// A plane opening in the real gameplay scene, on a mission root built here: the hero sits in
// the plane, hidden, while it flies on and the plane camera follows it; the jump button drops
// him out under the third-person camera and he comes down in the city.
#include "GameRun.h"
#include "TempFolder.h"

#include "hero/ThirdPersonController.h"
#include "level/GamePlayUI.h"
#include "level/IMission.h"
#include "level/LevelSetupHelpers.h"
#include "missions/M_MissionStart.h"
#include "missions/MissionSteps.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

#include <gtest/gtest.h>

namespace {

// The opening step the story scripts run once the start task reports: the plane camera goes
// live, the plane and its jump button come on.
class PlaneOpeningMission : public fc::Component, public IMission {
    FC_COMPONENT(PlaneOpeningMission, fc::Component)
public:
    fc::Handle<M_Task> start;
    void onStart() override { missionsteps::startTask(*this, start, "start"); }
    void TaskisCompleted() override {
        GamePlayUI* ui = GamePlayUI::Instance();
        ui->ChangeCamera(ui->planeCamera.get());
        levelsetup::setShown(ui->airPlane, true);
        levelsetup::setShown(ui->PlaneJumpBtn, true);
    }
};
inline void PlaneOpeningMission::describe(fc::ClassBuilder<PlaneOpeningMission>& c) {
    describeMission(c);
}

TEST(PlaneStart, the_plane_carries_the_hidden_hero_until_the_jump_button_drops_him) {
    TempFolder store("fc_plane_start");
    GameRun game(store.path, GameRun::Setup{});
    game.wait(1);
    fc::Engine& e = game.engine();
    GamePlayUI* ui = GamePlayUI::Instance();
    fc::GameObject* hero = game.object("IceHeroPlayer");
    auto* brain = e.findFirst<fc::CameraBrain>();
    ASSERT_TRUE(ui && hero && brain && ui->airPlaneStart);

    fc::GameObject* root = e.createObject("PlaneMissionRoot");
    fc::GameObject* startObj = e.createObject("missionStart", &root->transform());
    startObj->setActive(false);
    auto* startTask = startObj->addComponent<M_MissionStart>();
    startTask->isAirplaneStart = true;
    root->addComponent<PlaneOpeningMission>()->start = startTask->handleAs<M_Task>();
    game.wait(0.1);

    fc::Transform& seat = ui->airPlaneStart->transform();
    EXPECT_FALSE(hero->activeSelf());
    EXPECT_EQ(hero->transform().parent(), &seat);
    EXPECT_TRUE(game.shown("airPlane"));
    EXPECT_TRUE(game.shown("PlaneJumpBtn"));
    // The plane starts high on one of the start points' circle, heading into the city.
    const fc::Vec3 from = seat.position();
    EXPECT_GT(from.y, 100);
    EXPECT_NEAR(std::hypot(from.x, from.z), 260, 10);

    game.wait(3);
    EXPECT_EQ(brain->activeRig(), ui->planeCamera.get());
    const fc::Vec3 at = seat.position();
    EXPECT_GT(glm::length(at - from), 30) << "the plane does not fly";
    EXPECT_LT(glm::length(hero->transform().position() - at), 0.01f) << "the hero left his seat";
    EXPECT_LT(glm::length(brain->transform().position() - at), 40) << "the plane camera lags";
    const fc::Vec3 heading = fc::normalizedOrZero(fc::Vec3(at.x - from.x, 0, at.z - from.z));
    EXPECT_GT(glm::dot(heading, fc::normalizedOrZero(fc::Vec3(-from.x, 0, -from.z))), 0.9f)
        << "the plane does not head for the city";

    ASSERT_TRUE(game.tap("PlaneJumpBtn")) << game.why;
    game.wait(0.2);
    EXPECT_TRUE(hero->activeSelf());
    EXPECT_EQ(hero->transform().parent(), nullptr);
    EXPECT_FALSE(game.shown("PlaneJumpBtn"));
    EXPECT_EQ(brain->activeRig(), ui->thirdPersonCamera.get());
    auto* tpc = hero->getComponent<ThirdPersonController>();
    ASSERT_TRUE(tpc);
    EXPECT_GE(
        game.waitUntil([&] { return tpc->IsGrounded && hero->transform().position().y < 60; }, 20),
        0)
        << "the hero never came down";
    EXPECT_LT(glm::length(brain->transform().position() - hero->transform().position()), 15);
    EXPECT_TRUE(game.problems().empty()) << game.problems().front();
}

} // namespace
