// The AI driver: routes round a wall over a small lane graph and steers straight at a near
// target, holds its speed limit, backs off and retries when it runs into something, and
// lets a derived driver replace how inputs reach the car.
#include "CarRig.h"

#include "platform/kits/CarAiController.h"
#include "platform/kits/RoadNetwork.h"
#include "platform/kits/TrafficAgent.h"

#include <gtest/gtest.h>

namespace fc::test {
namespace {

struct AiRig : CarRig {
    CarAiController* ai = nullptr;
    GameObject* target = nullptr;

    explicit AiRig(const Vec3& targetAt) {
        ai = car->addComponent<CarAiController>();
        target = engine.createObject("Target");
        target->transform().setPosition(targetAt);
        ai->SetChaseTarget(target);
        ai->SetAiMode(CarAiMode::ChaseTarget);
    }
    float toTarget() const {
        const Vec3 d = target->transform().position() - position();
        return glm::length(Vec2(d.x, d.z));
    }
};

TEST(CarAiController, ReachesATargetBehindAWallAlongTheLanes) {
    AiRig rig({0, 0, 60});
    rig.wall({0, 1.5f, 30}, {50, 3, 1});
    // Up, right round the wall's end, up past it and back toward the middle.
    rig.engine.service<RoadNetwork>().setGraph(
        {{{0, 0, 0}, {0, 0, 15}, {40, 0, 15}, {40, 0, 50}, {10, 0, 55}},
         {{0, 1}, {1, 2}, {2, 3}, {3, 4}}});
    float widest = 0;
    bool reached = false;
    for (int i = 0; i < 40 * 10 && !reached; ++i) {
        rig.run(0.1f);
        widest = std::max(widest, rig.position().x);
        reached = rig.toTarget() < 4;
    }
    EXPECT_TRUE(reached) << "stopped at " << rig.position().x << ", " << rig.position().z;
    EXPECT_GT(widest, 30.0f); // went round, not through
    EXPECT_FALSE(rig.ai->backingOff);
}

TEST(CarAiController, WithoutRoadsSteersStraightAtTheTarget) {
    AiRig rig({30, 0, 40});
    float nearest = rig.toTarget();
    for (int i = 0; i < 60; ++i) {
        rig.run(0.1f);
        nearest = std::min(nearest, rig.toTarget());
    }
    EXPECT_LT(nearest, 3.0f); // a chase rams its target; it does not park at it
    EXPECT_TRUE(rig.ai->route().empty());
}

TEST(CarAiController, SpeedLimitHolds) {
    AiRig rig({0, 0, 400});
    rig.ai->speedLimit = 40;
    float fastest = 0;
    for (int i = 0; i < 50; ++i) {
        rig.run(0.2f);
        fastest = std::max(fastest, rig.speedKmh());
    }
    EXPECT_GT(fastest, 36.0f);
    EXPECT_LT(fastest, 41.5f);
}

TEST(CarAiController, BacksOffWhenStuckAndRetries) {
    AiRig rig({20, 0, 30});
    rig.wall({0, 1.5f, 8}, {10, 3, 1}); // the way to the target clips its right end
    bool backedOff = false;
    float furthestBack = 0, stuckAt = 0;
    bool reached = false;
    for (int i = 0; i < 30 * 10 && !reached; ++i) {
        rig.run(0.1f);
        if (rig.ai->backingOff && !backedOff) {
            backedOff = true;
            stuckAt = rig.position().z;
        }
        if (backedOff) furthestBack = std::max(furthestBack, stuckAt - rig.position().z);
        reached = rig.toTarget() < 4;
    }
    EXPECT_TRUE(backedOff);
    EXPECT_GT(furthestBack, 1.0f);
    EXPECT_TRUE(reached) << "stopped at " << rig.position().x << ", " << rig.position().z;
}

TEST(CarAiController, PassesATrafficCarStandingInItsWay) {
    AiRig rig({0, 0, 70});
    rig.ai->speedLimit = 40;
    // A car of the traffic standing on the way, square in the middle of it.
    GameObject* standing = rig.wall({0, 0.8f, 30}, {1.8f, 1.6f, 4.4f});
    standing->addComponent<TrafficAgent>()->kind = "car";
    bool passed = false, backedOff = false, reached = false;
    for (int i = 0; i < 20 * 10 && !reached; ++i) {
        rig.run(0.1f);
        passed |= rig.ai->passing;
        backedOff |= rig.ai->backingOff;
        reached = rig.toTarget() < 4;
    }
    EXPECT_TRUE(reached) << "stopped at " << rig.position().x << ", " << rig.position().z;
    EXPECT_TRUE(passed);
    EXPECT_FALSE(backedOff) << "it went round, it did not run into it";
}

// A driver that stops short of its target for good, the way a game driver overrides inputs.
class StopShortDriver : public CarAiController {
    FC_COMPONENT(StopShortDriver, fc::CarAiController)
public:
    int fed = 0;
    void FeedInputs() override {
        ++fed;
        const Vec3 d = chaseTarget->transform().position() - transform().position();
        if (glm::length(Vec2(d.x, d.z)) < 10) {
            steering = 0;
            throttle = 0;
            brake = 1;
            EngineOff();
        }
        HandInputsToCar();
    }
};
void StopShortDriver::describe(ClassBuilder<StopShortDriver>&) {}

TEST(CarAiController, ADerivedDriverReplacesTheInputStep) {
    CarRig rig;
    auto* ai = rig.car->addComponent<StopShortDriver>();
    GameObject* target = rig.engine.createObject("Target");
    target->transform().setPosition({0, 0, 50});
    ai->SetChaseTarget(target);
    ai->SetAiMode(CarAiMode::ChaseTarget);
    ai->speedLimit = 40;
    rig.run(12);
    EXPECT_GT(ai->fed, 500);
    EXPECT_FALSE(rig.controller->canControl);
    EXPECT_FALSE(rig.controller->engineOn);
    EXPECT_NEAR(rig.speedKmh(), 0, 0.5f);
    const float left = 50 - rig.position().z;
    EXPECT_GT(left, 3.0f);
    EXPECT_LT(left, 10.0f);
}

TEST(CarAiController, SteeringEasesTowardTheBearing) {
    // Wanted steering is the sine of the bearing (0 for a target on the car itself); the car
    // gets 20 x the 0.02 s step of the way there in one step.
    struct Case {
        Vec3 target;
        float wanted, fed;
    };
    const Case cases[] = {
        {{20, 0.9f, 0}, 1, 0.4f}, {{-20, 0.9f, 20}, -0.7071f, -0.2828f}, {{0, 0.9f, 0}, 0, 0}};
    for (const Case& c : cases) {
        AiRig rig(c.target);
        rig.run(0.02f);
        EXPECT_NEAR(rig.ai->steering, c.wanted, 1e-3f) << c.target.x << " " << c.target.z;
        EXPECT_NEAR(rig.controller->steerInput, c.fed, 1e-3f) << c.target.x << " " << c.target.z;
    }
}

} // namespace
} // namespace fc::test
