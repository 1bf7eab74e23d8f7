/*
 * Checks which trigger and contact hooks fire, in what order and on which objects. Recorder
 * components write each hook they receive into a text log, and the tests run steps and compare the
 * logs of both partners. Some expectations are read before another frame runs, which pins down
 * whether a hook is sent at once or during a later frame.
 */
#include "PhysicsFixture.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

#include <string>
#include <vector>

namespace fc::test {
namespace {

// Records every trigger and contact hook it receives as "kind:other".
class Recorder : public Component {
    // The matching describe() at the bottom has an empty body, as the log is plain test state with
    // no fields to register.
    FC_COMPONENT(Recorder, fc::Component)
public:
    std::vector<std::string> log;
    // Written on enter only. A later stay would replace the impact velocity with that of a body at
    // rest, which the contact test could not use.
    Contact lastContact;
    void onTriggerEnter(Collider& c) override { log.push_back("TE:" + c.gameObject().name); }
    void onTriggerStay(Collider& c) override { log.push_back("TS:" + c.gameObject().name); }
    void onTriggerExit(Collider& c) override { log.push_back("TX:" + c.gameObject().name); }
    void onContactEnter(const Contact& c) override {
        log.push_back("CE:" + c.gameObject->name);
        lastContact = c;
    }
    void onContactStay(const Contact& c) override { log.push_back("CS:" + c.gameObject->name); }
    void onContactExit(const Contact& c) override { log.push_back("CX:" + c.gameObject->name); }
    // Distinct kinds in order, collapsing repeats ("TS" x n -> one).
    std::vector<std::string> kinds() const {
        // Only neighbouring repeats collapse, so the order stays visible: TE, TS, TS, TX gives TE,
        // TS, TX, while two partners staying in turn would still be listed alternately.
        std::vector<std::string> out;
        for (const auto& l : log)
            if (out.empty() || out.back() != l) out.push_back(l);
        return out;
    }
};
void Recorder::describe(ClassBuilder<Recorder>&) {}

using EventsTest = PhysicsTest;

TEST_F(EventsTest, TriggerEnterStayExitInOrderOnBothSides) {
    GameObject* zone = box("Zone", {0, 0, 0}, Vec3(2), true);
    auto* zoneLog = zone->addComponent<Recorder>();
    GameObject* mover = box("Mover", {-5, 0, 0}, Vec3(1));
    Rigidbody* rb = body(mover, 1, false);
    auto* moverLog = mover->addComponent<Recorder>();
    // The boxes overlap while the mover's centre is between x = -1.5 and 1.5. At 10 m/s that is
    // 0.3 s, about 15 steps of 0.02 s, hence more than five log entries.
    rb->setVelocity({10, 0, 0}); // crosses the zone in about a second
    steps(120);
    EXPECT_EQ(zoneLog->kinds(), (std::vector<std::string>{"TE:Mover", "TS:Mover", "TX:Mover"}));
    EXPECT_EQ(moverLog->kinds(), (std::vector<std::string>{"TE:Zone", "TS:Zone", "TX:Zone"}));
    EXPECT_GT(moverLog->log.size(), 5u); // one stay per step while inside
}

TEST_F(EventsTest, DeactivatingEitherSideSendsExitToTheOtherOnly) {
    for (bool deactivateZone : {false, true}) {
        Engine e;
        GameObject* zone = e.createObject("Zone");
        zone->addComponent<BoxCollider>()->isTrigger = true;
        auto* zoneLog = zone->addComponent<Recorder>();
        GameObject* coin = e.createObject("Coin");
        coin->addComponent<BoxCollider>();
        coin->addComponent<Rigidbody>()->useGravity = false;
        auto* coinLog = coin->addComponent<Recorder>();
        // Both objects sit at the origin, so they overlap from the start and the logs already hold
        // entries when one side goes away.
        for (int i = 0; i < 3; ++i)
            e.frame(0.02f);
        (deactivateZone ? zone : coin)->setActive(false);
        Recorder* live = deactivateZone ? coinLog : zoneLog;
        Recorder* gone = deactivateZone ? zoneLog : coinLog;
        ASSERT_FALSE(live->log.empty());
        // No frame has run since setActive(false), so the exit must have been sent from within
        // that call.
        EXPECT_EQ(live->log.back(), deactivateZone ? "TX:Zone" : "TX:Coin");
        EXPECT_NE(gone->log.back().substr(0, 2), "TX");
        const size_t before = live->log.size();
        for (int i = 0; i < 3; ++i)
            e.frame(0.02f);
        EXPECT_EQ(live->log.size(), before); // nothing more, no second exit
    }
}

TEST_F(EventsTest, DestroyingSendsExitAndReactivationEntersAgain) {
    GameObject* zone = box("Zone", {0, 0, 0}, Vec3(2), true);
    auto* zoneLog = zone->addComponent<Recorder>();
    GameObject* a = box("A", {0, 0, 0}, Vec3(1));
    body(a, 1, false);
    GameObject* b = box("B", {0.2f, 0, 0}, Vec3(1));
    body(b, 1, false);
    steps(2);
    // destroy() takes effect later, while setActive(false) acts at once. That is why the expected
    // list has TX:B before TX:A, although A is destroyed first.
    engine.destroy(a);
    b->setActive(false);
    steps(1);
    b->setActive(true);
    steps(1);
    std::vector<std::string> got;
    // The second character tells the kinds apart (TE, TS, TX). Stays are dropped because their
    // number depends on how many steps were run.
    for (const auto& l : zoneLog->log)
        if (l[1] != 'S') got.push_back(l);
    EXPECT_EQ(got, (std::vector<std::string>{"TE:A", "TE:B", "TX:B", "TX:A", "TE:B"}));
}

TEST_F(EventsTest, KinematicBodyReportsWithStaticTriggerAndChildCollidersReportToTheBody) {
    GameObject* zone = box("Zone", {0, 0, 0}, Vec3(2), true);
    auto* zoneLog = zone->addComponent<Recorder>();
    GameObject* car = engine.createObject("Car");
    car->transform().setPosition({10, 0, 0});
    body(car)->isKinematic = true;
    auto* carLog = car->addComponent<Recorder>();
    // The car itself has no collider; the shell's box belongs to the body on its parent. The zone
    // therefore names the shell as the other side, while both the car's and the shell's recorder
    // hear of the zone.
    GameObject* shell = engine.createObject("Shell", &car->transform());
    shell->addComponent<BoxCollider>();
    auto* shellLog = shell->addComponent<Recorder>();
    // At x = 10 nothing touches the zone, so the first log entry can only come from the move to x
    // = 0.5.
    steps(2);
    car->transform().setPosition({0.5f, 0, 0});
    steps(2);
    ASSERT_FALSE(zoneLog->log.empty());
    EXPECT_EQ(zoneLog->log[0], "TE:Shell");
    EXPECT_EQ(carLog->log.at(0), "TE:Zone");
    EXPECT_EQ(shellLog->log.at(0), "TE:Zone");
}

TEST_F(EventsTest, ContactsCarryPointsNormalsAndImpactVelocity) {
    GameObject* floor = ground();
    auto* floorLog = floor->addComponent<Recorder>();
    GameObject* crate = box("Crate", {0, 3, 0}, Vec3(1));
    body(crate);
    auto* crateLog = crate->addComponent<Recorder>();
    // The crate's underside starts at y = 2.5 and lands after about 0.71 s, near step 36 of 60.
    // The steps left over let it settle, so the last entry is a stay.
    steps(60);
    ASSERT_FALSE(crateLog->log.empty());
    EXPECT_EQ(crateLog->log[0], "CE:Ground");
    EXPECT_EQ(floorLog->log.at(0), "CE:Crate");
    EXPECT_EQ(crateLog->log.back(), "CS:Ground");
    const Contact& c = crateLog->lastContact;
    EXPECT_EQ(c.gameObject, floor);
    // The ground is a collider without a body, so the contact has a game object but no rigidbody.
    EXPECT_EQ(c.rigidbody, nullptr);
    ASSERT_FALSE(c.points.empty());
    EXPECT_NEAR(c.points[0].normal.y, 1, 1e-3f); // from the ground toward the crate
    EXPECT_NEAR(c.points[0].point.y, 0, 0.1f);   // the impact step sinks in a little
    // Fell 2.5 m: about 7 m/s downward relative to the ground.
    EXPECT_NEAR(c.relativeVelocity.y, -7.0f, 0.3f);
    // Each side gets the contact from its own point of view: velocity and normal have the opposite
    // sign of what the crate saw.
    EXPECT_NEAR(floorLog->lastContact.relativeVelocity.y, 7.0f, 0.3f);
    EXPECT_NEAR(floorLog->lastContact.points.at(0).normal.y, -1, 1e-3f);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
}

TEST_F(EventsTest, SwitchingTriggerAtRunTimeAndTheLayerMatrix) {
    GameObject* floor = ground();
    auto* floorCollider = floor->getComponent<BoxCollider>();
    auto* floorLog = floor->addComponent<Recorder>();
    GameObject* crate = box("Crate", {0, 0.5f, 0}, Vec3(1));
    body(crate);
    steps(5);
    floorCollider->isTrigger = true;
    floorCollider->markChanged(); // a static collider is read again only when told
    // 20 steps are 0.4 s, enough for a free fall of about 0.8 m from y = 0.5. The exit and the
    // trigger enter are searched for separately, so their order is left open.
    steps(20);
    EXPECT_EQ(floorLog->kinds().front(), "CE:Crate");
    EXPECT_NE(std::find(floorLog->log.begin(), floorLog->log.end(), "CX:Crate"),
              floorLog->log.end());
    EXPECT_NE(std::find(floorLog->log.begin(), floorLog->log.end(), "TE:Crate"),
              floorLog->log.end());
    EXPECT_LT(crate->transform().position().y, 0.3f); // falls through the trigger

    // Layer 2 against itself off: two bodies pass through each other.
    world.setLayerCollision(2, 2, false);
    // Both boxes straddle the floor's top at y = 0, which works only because the floor is a
    // trigger by now; a solid floor would push them out.
    GameObject* a = box("A", {20, 0, 0}, Vec3(1), false, 2);
    body(a, 1, false)->setVelocity({5, 0, 0});
    GameObject* b = box("B", {22, 0, 0}, Vec3(1), false, 2);
    body(b, 1, false);
    // In one second A travels from x = 20 to about 25. Its front is only 1 m from B at the start,
    // so with collisions on it would hit B after 0.2 s and move it.
    steps(50);
    EXPECT_GT(a->transform().position().x, 23);
    EXPECT_NEAR(b->transform().position().x, 22, 1e-4f);
    EXPECT_FALSE(world.layersCollide(2, 2));
    EXPECT_TRUE(world.layersCollide(2, 3));
}

} // namespace
} // namespace fc::test
