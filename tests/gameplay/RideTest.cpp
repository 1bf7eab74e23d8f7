// The open world's bicycle, motorbike and helicopter, headless in the real scene: the hero
// steps onto each entry point, taps the get-in button, rides or flies it away and gets out
// beside it, and the view never jumps on a camera switch.
#include "GameRun.h"
#include "TempFolder.h"

#include "hero/ThirdPersonController.h"
#include "platform/camera/CameraBrain.h"
#include "platform/core/Transform.h"
#include "platform/kits/BicycleRider.h"
#include "platform/kits/HelicopterFlight.h"
#include "platform/physics/Rigidbody.h"
#include "vehicles/BicycleHelper.h"
#include "vehicles/HelicopterHelper.h"
#include "vehicles/VehicalSwitcher.h"

#include "platform/physics/WheelCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Collider.h"

#include <gtest/gtest.h>
#include <cstdio>

#include <algorithm>
#include <cmath>

namespace {

using fc::Vec3;
constexpr double kFrame = 1.0 / 60;

float flat(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

struct Ride {
    GameRun& game;
    fc::GameObject* hero;
    ThirdPersonController* tpc;
    fc::CameraBrain* brain;
    Vec3 lastView{0};
    float viewJump = 0;

    void watch(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            game.wait(kFrame);
            const Vec3 p = brain->transform().position();
            viewJump = std::max(viewJump, glm::length(p - lastView));
            lastView = p;
        }
    }
    // Puts the hero on the vehicle's entry point, as if it walked there, and taps get-in.
    void getIn(const std::string& vehicle) {
        fc::GameObject* v = game.object(vehicle);
        ASSERT_TRUE(v) << vehicle;
        fc::Transform* entry = v->transform().find("getInObj");
        ASSERT_TRUE(entry) << vehicle;
        const Vec3 at = entry->position() - entry->right() * 0.6f;
        hero->transform().setPosition(at);
        if (auto* b = tpc->rb.get()) b->setVelocity(Vec3(0));
        game.wait(0.3); // the entry trigger reports at the next physics steps
        ASSERT_GE(game.waitUntil([&] { return game.shown("GetInCarButton"); }, 2), 0)
            << vehicle << ": the get-in button never showed";
        lastView = brain->transform().position();
        ASSERT_TRUE(game.tap("GetInCarButton")) << game.why;
    }
    void getOut() {
        auto* switcher = game.engine().findFirst<VehicalSwitcher>();
        ASSERT_TRUE(switcher);
        switcher->GetOutVehical();
    }
};

TEST(Ride, bicycle_motorbike_and_helicopter_are_entered_moved_and_left) {
    TempFolder store("fc_ride");
    GameRun game(store.path, GameRun::Setup{});
    game.wait(2);
    fc::GameObject* hero = game.object("IceHeroPlayer");
    auto* brain = game.engine().findFirst<fc::CameraBrain>();
    ASSERT_TRUE(hero && brain);
    Ride r{game, hero, hero->getComponent<ThirdPersonController>(), brain};
    ASSERT_TRUE(r.tpc);

    // Bicycle: seated after the entry's 1.8 s, pedalled 10 m and more, left standing.
    fc::GameObject* bicycle = game.object("Bicycle1");
    ASSERT_TRUE(bicycle);
    auto* cycle = bicycle->getComponent<BicycleHelper>();
    for (auto* w : bicycle->getComponentsInChildren<fc::WheelCollider>())
        std::printf("DBG0 wheel %s grounded=%d pos=%f,%f,%f\n", w->gameObject().name.c_str(), w->isGrounded(), w->transform().position().x, w->transform().position().y, w->transform().position().z);
    for (auto* w : game.object("Motorbike1")->getComponentsInChildren<fc::WheelCollider>())
        std::printf("DBG0 mwheel %s grounded=%d y=%f\n", w->gameObject().name.c_str(), w->isGrounded(), w->transform().position().y);
    {
        auto& ph = game.engine().service<fc::PhysicsWorld>();
        for (const char* n : {"Motorbike1", "Bicycle1"}) {
            auto hits = ph.raycastAll(game.object(n)->transform().position() + Vec3(0, 2, 0), Vec3(0, -1, 0), 4);
            for (auto& h : hits) std::printf("DBGR %s hit %s layer=%d trig=%d y=%f\n", n, h.gameObject ? h.gameObject->name.c_str() : "?", h.gameObject ? h.gameObject->layer() : -1, h.collider ? h.collider->isTrigger : -1, h.point.y);
        }
    }
    std::printf("DBG0 moto y=%f kin=%d en=%d\n", game.object("Motorbike1")->transform().position().y, game.object("Motorbike1")->getComponent<fc::Rigidbody>()->isKinematic, game.object("Motorbike1")->activeInHierarchy());
    for (auto* w : game.object("ParkedCar1")->getComponentsInChildren<fc::WheelCollider>())
        std::printf("DBG0 cwheel %s grounded=%d\n", w->gameObject().name.c_str(), w->isGrounded());
    std::printf("DBG0 bike y=%f kin=%d\n", bicycle->transform().position().y, bicycle->getComponent<fc::Rigidbody>()->isKinematic);
    r.getIn("Bicycle1");
    for (int k = 0; k < 8; ++k) {
        r.watch(0.25);
        auto* rb = bicycle->getComponent<fc::Rigidbody>();
        std::printf("DBG1 y=%f kin=%d g=%d\n", bicycle->transform().position().y, rb->isKinematic, bicycle->getComponentsInChildren<fc::WheelCollider>()[1]->isGrounded());
    }
    r.watch(2);
    EXPECT_TRUE(cycle->isCharacterOn);
    EXPECT_TRUE(r.tpc->isInVehical);
    EXPECT_TRUE(game.shown("CarControls"));
    Vec3 start = bicycle->transform().position();
    game.axis("MoveVertical", 1);
    r.watch(1);
    {
        auto* rr = hero->getComponent<fc::BicycleRider>();
        auto* rb = bicycle->getComponent<fc::Rigidbody>();
        std::printf("DBG rider=%p en=%d thr=%f kin=%d v=%f grounded=%d rpm=%f mt=%f\n", static_cast<void*>(rr), rr ? rr->isActiveAndEnabled() : 0, rr ? rr->throttle : 0, rb->isKinematic, rb->speed(), rr && rr->rearWheel ? rr->rearWheel->isGrounded() : -1, rr && rr->rearWheel ? rr->rearWheel->rpm() : 0, rr && rr->rearWheel ? rr->rearWheel->motorTorque : 0);
    }
    for (int k = 0; k < 4; ++k) {
        r.watch(0.25);
        auto* rb = bicycle->getComponent<fc::Rigidbody>();
        std::printf("DBG2 y=%f v=%f kin=%d\n", bicycle->transform().position().y, rb->speed(), rb->isKinematic);
    }
    r.watch(3);
    game.axis("MoveVertical", 0);
    EXPECT_GE(flat(bicycle->transform().position(), start), 10) << "the bicycle was not ridden";
    EXPECT_LT(std::abs(bicycle->transform().eulerAngles().z - 0), 1) << "it stays upright";
    r.getOut();
    r.watch(2);
    EXPECT_FALSE(r.tpc->isInVehical);
    EXPECT_FALSE(cycle->isCharacterOn);
    EXPECT_EQ(hero->getComponent<fc::BicycleRider>(), nullptr);
    EXPECT_EQ(hero->transform().parent(), nullptr);
    EXPECT_LT(flat(hero->transform().position(), bicycle->transform().position()), 2.5f);
    const Vec3 parked = bicycle->transform().position();
    r.watch(1);
    EXPECT_LT(flat(bicycle->transform().position(), parked), 0.05f) << "nobody on it: it stands";

    // Motorbike: its Vehicle runs under the stick while the hero sits on it.
    fc::GameObject* bike = game.object("Motorbike1");
    ASSERT_TRUE(bike);
    r.getIn("Motorbike1");
    r.watch(2);
    EXPECT_TRUE(r.tpc->IsDriving);
    start = bike->transform().position();
    game.axis("MoveVertical", 1);
    r.watch(3);
    game.axis("MoveVertical", 0);
    EXPECT_GE(flat(bike->transform().position(), start), 10) << "the motorbike was not ridden";
    r.watch(1);
    r.getOut();
    r.watch(2);
    EXPECT_FALSE(r.tpc->isInVehical);
    EXPECT_EQ(hero->transform().parent(), nullptr);
    EXPECT_LT(flat(hero->transform().position(), bike->transform().position()), 3);

    // Helicopter: the hero is hidden, it climbs and flies on, and lands before the exit.
    fc::GameObject* heliObj = game.object("Helicopter");
    ASSERT_TRUE(heliObj);
    auto* heli = heliObj->getComponent<HelicopterHelper>();
    auto* flight = heliObj->getComponent<fc::HelicopterFlight>();
    r.getIn("Helicopter");
    r.watch(2);
    EXPECT_FALSE(hero->activeSelf());
    EXPECT_TRUE(heli->piloted());
    start = heliObj->transform().position();
    game.press("HeliUp");
    r.watch(3);
    game.release("HeliUp");
    EXPECT_GT(heliObj->transform().position().y - start.y, 8) << "the helicopter did not lift";
    EXPECT_FALSE(heli->onGround);
    game.axis("MoveVertical", 1);
    r.watch(3);
    game.axis("MoveVertical", 0);
    EXPECT_GE(flat(heliObj->transform().position(), start), 25) << "the helicopter did not fly";
    // Down again: it settles level on its skids.
    game.press("HeliDown");
    EXPECT_GE(game.waitUntil([&] { return flight->landed; }, 12), 0);
    game.release("HeliDown");
    r.watch(2);
    EXPECT_TRUE(heli->onGround);
    EXPECT_LT(std::abs(fc::deltaAngle(0, heliObj->transform().eulerAngles().x)), 2);
    r.getOut();
    r.watch(1);
    EXPECT_TRUE(hero->activeSelf());
    EXPECT_FALSE(r.tpc->isInVehical);
    EXPECT_FALSE(heli->shouldDestroy) << "left on the ground, it stays whole";
    EXPECT_LT(r.viewJump, 1.5f) << "the view jumped on a camera switch";
    EXPECT_TRUE(game.problems().empty()) << game.problems().front();
}

} // namespace
