// A police car on flat ground chasing a hero on foot 60 m ahead: it stops within 10 m, engine
// off, opens its doors a second later and 1.25 s after that its seated officers are replaced
// by officers on foot, handed to the wanted system.
#include "PoliceFixture.h"

#include "platform/kits/CarController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "police/CarSittingPoliceMan.h"
#include "police/PoliceCarAiController.h"

namespace {

// Builds a drivable police car with two seated officers on a flat floor, then lets the simulation
// run and reads the outcome from the car's AI and the wanted system. SetUp makes the car before
// any part of it, since child() parents to it. Doors, exit points and officers are added in one
// loop, so an index means the same side in each list, and each officer's doorToOpen holds that
// index. The first test lets the AI drive and checks each stage by time since the stop; the second
// removes parts and calls the exit step directly.
struct PoliceCar : PoliceFixture {
    fc::GameObject* hero = nullptr;
    fc::GameObject* car = nullptr;
    PoliceCarAiController* ai = nullptr;
    std::vector<fc::GameObject*> doors;

    fc::GameObject* child(const char* name, const fc::Vec3& at) {
        fc::GameObject* o = engine.createObject(name, &car->transform());
        o->transform().setLocalPosition(at);
        return o;
    }
    void SetUp() override {
        PoliceFixture::SetUp();
        fc::GameObject* ground = engine.createObject("Ground");
        // The box is 1 high, so its top lies at y = 0.
        ground->transform().setPosition({0, -0.5f, 0});
        ground->addComponent<fc::BoxCollider>()->size = {600, 1, 600};
        hero = engine.createObject("Hero");
        hero->tag = "Player";
        hero->transform().setPosition({0, 0, 60});

        car = engine.createObject("PoliceCar");
        car->transform().setPosition({0, 0.9f, 0});
        car->addComponent<fc::BoxCollider>()->size = {1.8f, 0.6f, 4};
        car->addComponent<fc::Rigidbody>()->mass = 1200;
        for (const fc::Vec3& c : {fc::Vec3(-0.9f, -0.2f, 1.4f), fc::Vec3(0.9f, -0.2f, 1.4f),
                                  fc::Vec3(-0.9f, -0.2f, -1.4f), fc::Vec3(0.9f, -0.2f, -1.4f)}) {
            auto* w = child("Wheel", c)->addComponent<fc::WheelCollider>();
            w->radius = 0.35f;
            w->suspensionDistance = 0.3f;
        }
        car->addComponent<fc::CarController>();
        ai = car->addComponent<PoliceCarAiController>();
        ai->speedLimit = 45; // as the police car template drives
        ai->policeManAi = codeTemplate(CodeObject("policeManAi"));
        for (int i = 0; i < 2; ++i) {
            const float side = i == 0 ? -1.0f : 1.0f;
            doors.push_back(child("Door", {side * 0.95f, 0, 0.8f}));
            ai->allDoorAnim.push_back(doors.back()->handle());
            // 0.9 below a car that starts at 0.9, so the exit point is at ground level.
            ai->allEndPos.push_back(child("ExitPoint", {side * 2, -0.9f, 0.5f})->handle());
            auto* officer =
                child("PoliceMan", {side * 0.4f, 0, 0.3f})->addComponent<CarSittingPoliceMan>();
            officer->doorToOpen = i;
            ai->allPoliceMans.push_back(officer->handleAs<CarSittingPoliceMan>());
        }
    }
    float heroDistance() const {
        return glm::distance(car->transform().position(), hero->transform().position());
    }
    float doorYaw(int i) const {
        // Angles above 180 are read as negative turns, so a door at 285 counts as -75 and the two
        // sides can be compared by sign.
        const float y = doors[static_cast<size_t>(i)]->transform().localEulerAngles().y;
        return y > 180 ? y - 360 : y;
    }
};

TEST_F(PoliceCar, it_stops_near_a_hero_on_foot_and_its_officers_get_out) {
    float stoppedAt = -1;
    // The frame limit ends the loop if the car never stops; stoppedAt then keeps its -1 and the
    // assertion below reports the distance.
    for (int i = 0; i < 1000 && stoppedAt < 0; ++i) {
        run(kFrame);
        if (ai->carIsStoped) stoppedAt = static_cast<float>(i) * kFrame;
    }
    ASSERT_GE(stoppedAt, 0) << "still " << heroDistance() << " m away";
    EXPECT_EQ(police->currentHeroStatus, HeroStatus::Grounded);
    EXPECT_FALSE(ai->car()->engineOn);
    EXPECT_FALSE(ai->car()->canControl);
    // Just short of the one second wait, so the doors must still be shut.
    run(0.98f);
    EXPECT_NEAR(doorYaw(0), 0, 0.5f) << "the doors wait a second";
    // Now 2.08 s after the stop: the doors have finished turning, but the officers are due only at
    // 1 + 1.25 = 2.25 s.
    run(1.1f);
    EXPECT_NEAR(doorYaw(0), 75, 1);
    EXPECT_NEAR(doorYaw(1), -75, 1);
    EXPECT_LT(heroDistance(), ai->DistanceToStop);
    EXPECT_GT(heroDistance(), 4);
    EXPECT_TRUE(police->currentPoliceMan.empty()) << "getting out takes 1.25 s";
    // At 2.38 s the exchange is over.
    run(0.3f);
    ASSERT_EQ(police->currentPoliceMan.size(), 2u);
    // The handles no longer resolve, so the seated officers are gone and not merely hidden.
    EXPECT_TRUE(!ai->allPoliceMans[0] && !ai->allPoliceMans[1]);
    const fc::Vec3 spot = car->transform().position();
    run(2);
    EXPECT_LT(glm::distance(car->transform().position(), spot), 0.05f) << "stopped for good";
}

TEST_F(PoliceCar, a_missing_door_or_officer_template_is_an_error_not_a_crash) {
    // Only the handle list shrinks. The second officer still has doorToOpen 1, which now points
    // past its end.
    ai->allDoorAnim.pop_back();
    ai->policeManAi = {};
    // Must exist before the first frame to catch errors logged at any point from there on.
    fc::LogCapture log;
    run(0.1f);
    ai->GetPoliceManOut();
    // Outlasts the 1.25 s of getting out, so an empty list below means that no officer was made,
    // not that it is too early.
    run(1.5f);
    EXPECT_TRUE(log.has(fc::LogLevel::Error, "allDoorAnim[1]"));
    EXPECT_TRUE(log.has(fc::LogLevel::Error, "policeManAi"));
    EXPECT_TRUE(police->currentPoliceMan.empty());
    EXPECT_TRUE(ai->allPoliceMans[0] && ai->allPoliceMans[1]) << "they stay seated";
}

} // namespace
