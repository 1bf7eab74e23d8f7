// The traffic kit on small graphs: cars follow lanes and turn, keep their gap, yield at a
// junction, brake for what is ahead and stop for good when knocked off; people walk, wait
// at crossings and run from alarms; the spawner places out of view and recycles far agents.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/kits/TrafficAgent.h"
#include "platform/kits/TrafficAntiRollBar.h"
#include "platform/kits/TrafficCarAI.h"
#include "platform/kits/TrafficCarDriver.h"
#include "platform/kits/TrafficSpawner.h"
#include "platform/kits/TrafficSystem.h"
#include "platform/kits/TrafficWalker.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

namespace fc::test {
namespace {

// The grid lookups must find exactly what a scan of every segment finds: points on, between
// and far outside the lanes and pavements, unusable lanes and crossings never chosen.
TEST(TrafficGraphLookup, nearest_lane_and_pavement_match_a_full_scan) {
    TrafficGraph g;
    // A fixed seed gives the same segments and query points on every run, so a failure can be
    // repeated.
    uint32_t seed = 12345;
    // The whole 32-bit state is stored and wraps on overflow, as unsigned arithmetic is defined to
    // do. The result takes 16 bits from above the lowest 8, because the low bits of such a
    // generator repeat quickly.
    const auto next = [&] { return (seed = seed * 1664525u + 1013904223u) >> 8 & 0xffff; };
    // Whole metres from -200 to 199.
    const auto coord = [&] { return static_cast<float>(next() % 400) - 200.0f; };
    for (int i = 0; i < 120; ++i) {
        TrafficLane l;
        l.start = {coord(), 0, coord()};
        l.end =
            l.start +
            Vec3(static_cast<float>(next() % 60) - 30, 0, static_cast<float>(next() % 60) - 30) +
            Vec3(2, 0, 0);
        // Lanes 0, 7, 14 and so on get speed 0, which the scan below treats as unusable.
        l.speed = i % 7 == 0 ? 0 : 10; // some unusable
        g.lanes.push_back(l);
    }
    for (int i = 0; i < 80; ++i)
        g.walkNodes.push_back({coord(), 0.15f, coord()});
    // Links the 80 nodes into one chain of 79 edges, of which numbers 0, 5, 10 and so on are
    // crossings.
    for (int i = 0; i + 1 < 80; ++i)
        g.walkEdges.push_back({i, i + 1, i % 5 == 0, 0.15f});
    // Called once the lists are complete and before the first lookup.
    g.finish("test");
    for (int k = 0; k < 400; ++k) {
        // With a spread of 3 the points reach about 600 m out, while the lanes start within 200 m.
        const float spread = k % 4 == 0 ? 3.0f : 1.0f; // a quarter well outside the grid
        const Vec3 p{coord() * spread, 0, coord() * spread};
        int lane = -1, edge = -1;
        float best = 1e30f, bestEdge = 1e30f;
        for (size_t i = 0; i < g.lanes.size(); ++i) {
            float d = 0;
            nearestOnSegment(g.lanes[i].start, g.lanes[i].end, p, d);
            // The strict comparison keeps the lowest index when two lanes are equally near, so the
            // lookup has to settle ties the same way to match.
            if (g.lanes[i].speed > 0 && d < best) best = d, lane = static_cast<int>(i);
        }
        for (size_t i = 0; i < g.walkEdges.size(); ++i) {
            const TrafficWalkEdge& e = g.walkEdges[i];
            float d = 0;
            nearestOnSegment(g.walkNodes[static_cast<size_t>(e.a)],
                             g.walkNodes[static_cast<size_t>(e.b)], p, d);
            // Crossings are passed over but still counted by i, so the result is an index into the
            // full edge list.
            if (!e.crossing && d < bestEdge) bestEdge = d, edge = static_cast<int>(i);
        }
        float t = 0;
        EXPECT_EQ(g.nearestLane(p, t), lane) << p.x << ", " << p.z;
        EXPECT_EQ(g.nearestWalkEdge(p, t), edge) << p.x << ", " << p.z;
    }
}

// By default a lane leads nowhere, belongs to no junction (-1) and allows 10 m/s.
TrafficLane lane(Vec3 a, Vec3 b, std::vector<int> next = {}, int junction = -1, float speed = 10) {
    TrafficLane l;
    l.start = a;
    l.end = b;
    l.next = std::move(next);
    l.junction = junction;
    l.speed = speed;
    return l;
}

struct TrafficRig {
    Engine engine;
    // Initialised from engine, so it must stay declared after it.
    TrafficSystem& sys = engine.service<TrafficSystem>();

    TrafficRig() {
        GameObject* g = engine.createObject("Ground");
        // The slab is 1 m thick, which puts the road surface at y = 0.
        g->transform().setPosition({0, -0.5f, 0});
        g->addComponent<BoxCollider>()->size = {800, 1, 800};
        g->setLayer(8);
    }
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i)
            engine.frame(1.0f / 60);
    }
    // Steps a frame first and then asks done, so success returns at least 1/60 s and can be told
    // from the -1 given when the limit runs out.
    template <class Done>
    float runUntil(Done done, float limit) {
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            engine.frame(1.0f / 60);
            if (done()) return static_cast<float>(i + 1) / 60;
        }
        return -1;
    }

    // A 1200 kg traffic car on four light wheels, with its agent, AI, driver and bars.
    GameObject* car(const std::string& name) {
        GameObject* c = engine.createObject(name);
        c->setLayer(16);
        auto* shell = c->addComponent<BoxCollider>();
        // The shell covers heights 0.55 to 1.25, leaving the space below it to the wheels.
        shell->center = {0, 0.9f, 0};
        shell->size = {1.8f, 0.7f, 4.2f};
        auto* rb = c->addComponent<Rigidbody>();
        rb->mass = 1200;
        c->addComponent<TrafficAgent>();
        c->addComponent<TrafficCarAI>();
        auto* driver = c->addComponent<TrafficCarDriver>();
        // The order is front left, front right, rear left, rear right. The loop that builds the
        // anti-roll bars relies on it.
        const Vec3 corners[] = {{-0.85f, 0.55f, 1.4f},
                                {0.85f, 0.55f, 1.4f},
                                {-0.85f, 0.55f, -1.4f},
                                {0.85f, 0.55f, -1.4f}};
        for (const Vec3& p : corners) {
            GameObject* w = engine.createObject("Wheel", &c->transform());
            w->transform().setLocalPosition(p);
            auto* wc = w->addComponent<WheelCollider>();
            wc->radius = 0.35f;
            driver->wheels.push_back(wc->handleAs<WheelCollider>());
        }
        for (int pair = 0; pair < 2; ++pair) {
            GameObject* o = engine.createObject("AntiRoll", &c->transform());
            auto* bar = o->addComponent<TrafficAntiRollBar>();
            // Pair 0 joins wheels 0 and 1 at the front, pair 1 joins wheels 2 and 3 at the rear.
            bar->wheelLeft = driver->wheels[static_cast<size_t>(pair * 2)];
            bar->wheelRight = driver->wheels[static_cast<size_t>(pair * 2 + 1)];
            driver->antiRollBars.push_back(bar->handleAs<TrafficAntiRollBar>());
        }
        return c;
    }
    // The graph must be set first, since the car is placed on one of its lanes. The check is an
    // EXPECT because an ASSERT cannot be used in a function that returns a value.
    GameObject* carOn(const std::string& name, int laneIndex, float along) {
        GameObject* c = car(name);
        EXPECT_TRUE(ai(c)->placeOnLane(laneIndex, along));
        return c;
    }
    // t is a fraction of the edge: 0.3 on a 40 m edge is 12 m from its first node. towardB picks
    // the walking direction.
    GameObject* person(const std::string& name, int edge, float t, bool towardB) {
        GameObject* p = engine.createObject(name);
        p->addComponent<TrafficAgent>()->kind = "person";
        auto* w = p->addComponent<TrafficWalker>();
        EXPECT_TRUE(w->placeOnEdge(edge, t, towardB));
        return p;
    }
    static TrafficCarAI* ai(GameObject* c) { return c->getComponent<TrafficCarAI>(); }
    static float speed(GameObject* c) { return c->getComponent<Rigidbody>()->speed(); }
};

// One straight lane 200 m along +Z.
TrafficGraph straightRoad() {
    TrafficGraph g;
    g.lanes.push_back(lane({0, 0, 0}, {0, 0, 200}));
    return g;
}

TEST(Traffic, car_follows_its_lane_and_turns_right_into_the_next) {
    TrafficRig rig;
    TrafficGraph g;
    // Lane 0 ends at the origin and lane 1 starts at (8, 0, 8), so no lane covers the turn and the
    // car has to find its way across the junction.
    g.lanes.push_back(lane({0, 0, -40}, {0, 0, 0}, {1}, 0));
    g.lanes.push_back(lane({8, 0, 8}, {80, 0, 8}));
    g.junctions.push_back({{4, 0, 4}, 8});
    rig.sys.setGraph(g, "test");
    GameObject* c = rig.carOn("Car", 0, 2);
    float worstOff = 0;
    const float took = rig.runUntil(
        [&] {
            const Vec3 p = c->transform().position();
            // Sideways error is measured only up to 2 m before the lane's end, so that beginning
            // the turn does not count as drifting.
            if (p.z < -2) worstOff = std::max(worstOff, std::abs(p.x));
            // Waits until the car is 22 m into the second lane, which gives it room to straighten
            // before its heading is checked.
            return TrafficRig::ai(c)->lane == 1 && p.x > 30;
        },
        20);
    ASSERT_GT(took, 0) << "never reached the second lane";
    EXPECT_LT(worstOff, 0.5f);
    EXPECT_NEAR(c->transform().position().z, 8, 1.0f);
    // A forward x above 0.95 means within about 18 degrees of the lane's direction.
    EXPECT_GT(c->transform().forward().x, 0.95f);
    EXPECT_FALSE(TrafficRig::ai(c)->knockedOff);
    EXPECT_GT(TrafficRig::speed(c), 6);
}

TEST(Traffic, follower_stops_behind_a_standing_car_without_touching_it) {
    TrafficRig rig;
    rig.sys.setGraph(straightRoad(), "test");
    GameObject* lead = rig.carOn("Lead", 0, 80);
    TrafficRig::ai(lead)->setEnabled(false); // no AI: the driver holds the brakes
    GameObject* follower = rig.carOn("Follower", 0, 5);
    rig.run(20);
    // Positions are centres, and these tests count 2.3 m from a centre to a bumper. Two cars
    // therefore take up 4.6 m, and centres 7 m apart mean a gap of 2.4 m.
    const float gap = lead->transform().position().z - follower->transform().position().z - 4.6f;
    EXPECT_LT(TrafficRig::speed(follower), 0.3f);
    EXPECT_GT(gap, 1.5f);
    EXPECT_LT(gap, 6.0f);
    EXPECT_NEAR(lead->transform().position().z, 80, 0.5f); // never pushed
}

TEST(Traffic, follower_keeps_a_gap_that_grows_with_speed) {
    TrafficRig rig;
    rig.sys.setGraph(straightRoad(), "test");
    GameObject* lead = rig.carOn("Lead", 0, 40);
    // The leader is held to 0.6 of the lane's 10 m/s, so the follower wants to go faster. It
    // closes the 35 m between them at up to about 4 m/s and must then settle at 6 m/s.
    TrafficRig::ai(lead)->speedFactor = 0.6f;
    GameObject* follower = rig.carOn("Follower", 0, 5);
    rig.run(15);
    const float gap = lead->transform().position().z - follower->transform().position().z - 4.6f;
    EXPECT_NEAR(TrafficRig::speed(follower), TrafficRig::speed(lead), 1.0f);
    // About minGap + speed * timeGap at 6 m/s (10 m), never bumper to bumper.
    EXPECT_GT(gap, 6);
    EXPECT_LT(gap, 16);
}

TEST(Traffic, car_brakes_for_what_stands_ahead) {
    struct Case {
        const char* what;
        std::function<void(TrafficRig&)> place;
    };
    const Case cases[] = {
        {"a wall on the road",
         [](TrafficRig& r) {
             GameObject* w = r.engine.createObject("Wreck");
             // The wall is 1 m deep, so its near face is at z = 59.5, the limit checked for the
             // car's front below.
             w->transform().setPosition({0, 1, 60});
             w->addComponent<BoxCollider>()->size = {3, 2, 1};
         }},
        {"the hero",
         [](TrafficRig& r) {
             GameObject* h = r.engine.createObject("Hero");
             h->transform().setPosition({0.5f, 0, 60});
             // This object has no collider and no agent, so the car learns of it through setAvoid.
             r.sys.setAvoid(h->handle());
         }},
        {"a person",
         [](TrafficRig& r) {
             GameObject* p = r.engine.createObject("Person");
             // There is no collider here either; what marks the object as a person is its agent.
             // It stands 0.8 m off the lane's middle, which is still within the car's width.
             p->transform().setPosition({-0.8f, 0, 60});
             p->addComponent<TrafficAgent>()->kind = "person";
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A new rig for each case keeps one obstacle from standing in the road of the next.
        TrafficRig rig;
        rig.sys.setGraph(straightRoad(), "test");
        k.place(rig);
        GameObject* c = rig.carOn("Car", 0, 5);
        rig.run(15);
        const float front = c->transform().position().z + 2.3f;
        EXPECT_LT(TrafficRig::speed(c), 0.3f);
        EXPECT_LT(front, 59.5f);
        // The lower limit makes sure that the car drives up to the obstacle and does not give up
        // far short of it.
        EXPECT_GT(front, 52.0f);
        EXPECT_FALSE(TrafficRig::ai(c)->knockedOff);
    }
}

TEST(Traffic, crossing_cars_take_the_junction_one_at_a_time) {
    TrafficRig rig;
    TrafficGraph g;
    // A northbound and an eastbound lane meet at the junction at the origin, both straight on.
    g.lanes.push_back(lane({0, 0, -50}, {0, 0, -6}, {1}, 0));
    g.lanes.push_back(lane({0, 0, 6}, {0, 0, 80}));
    g.lanes.push_back(lane({-50, 0, 0}, {-6, 0, 0}, {3}, 0));
    g.lanes.push_back(lane({6, 0, 0}, {80, 0, 0}));
    g.junctions.push_back({{0, 0, 0}, 6});
    rig.sys.setGraph(g, "test");
    // Both cars start 10 m along lanes of equal length and speed, so they reach the junction at
    // about the same time and one has to give way.
    GameObject* north = rig.carOn("North", 0, 10);
    GameObject* east = rig.carOn("East", 2, 10);
    bool bothInside = false, someoneWaited = false;
    const float took = rig.runUntil(
        [&] {
            // Collected on every frame, so even a single frame with two cars inside fails the
            // test.
            bothInside |= rig.sys.carsInJunction(0) > 1;
            someoneWaited |= TrafficRig::ai(north)->waiting || TrafficRig::ai(east)->waiting;
            return TrafficRig::ai(north)->lane == 1 && TrafficRig::ai(east)->lane == 3;
        },
        30);
    ASSERT_GT(took, 0) << "a car never got through";
    EXPECT_FALSE(bothInside);
    // Without this the test could pass because the cars happened to miss each other and not
    // because one yielded.
    EXPECT_TRUE(someoneWaited);
    EXPECT_FALSE(TrafficRig::ai(north)->knockedOff);
    EXPECT_FALSE(TrafficRig::ai(east)->knockedOff);
}

TEST(Traffic, knocked_off_car_stops_driving_for_good) {
    TrafficRig rig;
    rig.sys.setGraph(straightRoad(), "test");
    GameObject* c = rig.carOn("Car", 0, 5);
    rig.run(3);
    // The car must be under way first, or its standing still later would say nothing about the
    // knock.
    ASSERT_GT(TrafficRig::speed(c), 5);
    // The rope's yank: a hard sideways pull.
    c->getComponent<Rigidbody>()->AddForce({9000, 0, 0}, ForceMode::Impulse);
    // An impulse of 9000 on 1200 kg adds about 7.5 m/s sideways.
    rig.run(0.5f);
    EXPECT_TRUE(TrafficRig::ai(c)->knockedOff);
    rig.run(8);
    EXPECT_LT(TrafficRig::speed(c), 0.5f);
    // Compared again 3 s later, to show that the car stays put and does not set off once more.
    const Vec3 at = c->transform().position();
    rig.run(3);
    EXPECT_LT(glm::length(c->transform().position() - at), 0.3f);
}

// A pavement from node 0 to 1, then a crossing over a road (along Z at x = 26) to node 2.
TrafficGraph crossing() {
    TrafficGraph g;
    // Pavement nodes lie at 0.15 m and the road at 0. The crossing runs from x = 20 to 32, with
    // the lane passing midway at 26.
    g.walkNodes = {{0, 0.15f, 0}, {20, 0.15f, 0}, {32, 0.15f, 0}};
    g.walkEdges.push_back({0, 1});
    g.walkEdges.push_back({1, 2, true, 0.15f});
    g.lanes.push_back(lane({26, 0, -150}, {26, 0, 150}, {}, -1, 12));
    return g;
}

// A square block: walk nodes at its corners.
TrafficGraph block() {
    TrafficGraph g;
    g.walkNodes = {{0, 0.15f, 0}, {20, 0.15f, 0}, {20, 0.15f, 20}, {0, 0.15f, 20}};
    // The modulo closes the ring, as the last edge runs from node 3 back to node 0.
    for (int k = 0; k < 4; ++k)
        g.walkEdges.push_back({k, (k + 1) % 4});
    return g;
}

TEST(Traffic, people_walk_to_a_crossing_and_wait_there_while_a_car_comes) {
    TrafficRig rig;
    rig.sys.setGraph(crossing(), "test");
    GameObject* p = rig.person("Walker", 0, 0.5f, true); // toward node 1 and the crossing
    auto* w = p->getComponent<TrafficWalker>();
    // The car starts at z = -145, so the walker must look further than that to notice it from the
    // kerb.
    w->crossingLookDistance = 200;
    GameObject* c = rig.carOn("Car", 0, 5); // coming up the road, 150 m off
    bool waited = false, crossedWhileBusy = false;
    float lowest = 1;
    const float took = rig.runUntil(
        [&] {
            waited |= w->waiting;
            const Vec3 at = p->transform().position();
            // Keeps the lowest height reached. It would stay near 0.15 if the walker crossed at
            // pavement height.
            lowest = std::min(lowest, at.y);
            const bool onRoad = at.x > 22 && at.x < 30;
            // The car counts as close within 15 m on either side of the crossing line, and the
            // walker as on the road within 4 m of the lane's middle.
            crossedWhileBusy |= onRoad && std::abs(c->transform().position().z) < 15;
            return at.x > 31;
        },
        40);
    ASSERT_GT(took, 0) << "never got across";
    EXPECT_TRUE(waited);
    EXPECT_FALSE(crossedWhileBusy);
    EXPECT_GT(c->transform().position().z, 0) << "crossed before the car went by";
    EXPECT_NEAR(lowest, 0, 0.05f) << "walks down onto the road";
}

TEST(Traffic, alarm_makes_people_near_it_run_away_and_leaves_others_alone) {
    TrafficRig rig;
    rig.sys.setGraph(block(), "test");
    GameObject* near = rig.person("Near", 0, 0.5f, true);
    GameObject* far = rig.person("Far", 2, 0.5f, true);
    // Near stands around (10, 0, 0), so the alarm goes off about 3 m away from it. Far is on the
    // opposite side of the block, some 20 m off and outside the radius of 8.
    const Vec3 bang = near->transform().position() + Vec3(3, 0, 0);
    EXPECT_EQ(rig.sys.alarm(bang, 8), 1);
    // Measured before any frame runs, so the last check compares how far the person got in 2 s.
    const float before = glm::length(near->transform().position() - bang);
    rig.run(2);
    EXPECT_TRUE(near->getComponent<TrafficWalker>()->running);
    EXPECT_FALSE(far->getComponent<TrafficWalker>()->running);
    EXPECT_GT(glm::length(near->transform().position() - bang), before + 4);
}

TEST(Traffic, two_people_meeting_head_on_step_around_each_other) {
    TrafficRig rig;
    TrafficGraph g;
    g.walkNodes = {{0, 0, 0}, {0, 0, 40}};
    g.walkEdges.push_back({0, 1});
    rig.sys.setGraph(g, "test");
    GameObject* a = rig.person("A", 0, 0.3f, true);
    GameObject* b = rig.person("B", 0, 0.7f, false);
    for (auto* o : {a, b})
        o->getComponent<TrafficWalker>()->sidewalkSpread = 1.2f;
    // Put both on the middle line so they would walk into each other.
    a->transform().setPosition({0, 0, 12});
    // The two now stand 16 m apart on the line x = 0, facing each other.
    b->transform().setPosition({0, 0, 28});
    float closest = 100;
    rig.runUntil(
        [&] {
            closest = std::min(closest,
                               glm::length(a->transform().position() - b->transform().position()));
            // Stops once A is 3 m past B, by which time the closest approach has been recorded.
            return a->transform().position().z > b->transform().position().z + 3;
        },
        20);
    EXPECT_GT(closest, 0.6f);
}

// ---- spawner --------------------------------------------------------------------------

struct SpawnerRig : TrafficRig {
    TrafficSpawner* spawner = nullptr;
    Camera* camera = nullptr;
    SpawnerRig() {
        TrafficGraph g;
        // A grid of long lanes both ways every 40 m, and pavements beside them.
        for (int i = -5; i <= 5; ++i) {
            // Gives 11 columns from x = -200 to 200, each with a lane toward +Z at c + 2, one
            // toward -Z at c - 2 and a pavement at c + 7.
            const float c = static_cast<float>(i) * 40;
            g.lanes.push_back(lane({c + 2, 0, -300}, {c + 2, 0, 300}));
            g.lanes.push_back(lane({c - 2, 0, 300}, {c - 2, 0, -300}));
            // Read before the two nodes are added, so n is the index of the first and n + 1 that
            // of the second.
            const int n = static_cast<int>(g.walkNodes.size());
            g.walkNodes.push_back({c + 7, 0.15f, -300});
            g.walkNodes.push_back({c + 7, 0.15f, 300});
            g.walkEdges.push_back({n, n + 1});
        }
        sys.setGraph(g, "test");
        GameObject* cam = engine.createObject("Camera");
        cam->tag = "MainCamera";
        camera = cam->addComponent<Camera>();
        cam->transform().setPosition({0, 2, 0});
        GameObject* s = engine.createObject("trafficSpawner");
        // Kept inactive so that a test can fill the pools and change settings first; the test
        // switches the spawner on when it is ready.
        s->setActive(false);
        spawner = s->addComponent<TrafficSpawner>();
        spawner->maxCars = 12;
        spawner->maxPedestrians = 10;
    }
    // Cars and people made in code stand in for the templates.
    void stockPools() {
        // Makes exactly as many cars as the cap allows, so a full road leaves no spare in the
        // pool. Call this before the spawner is activated.
        for (int i = 0; i < spawner->maxCars; ++i) {
            GameObject* c = car("PoolCar" + std::to_string(i));
            c->setActive(true);
            spawner->cars.push_back(c->handle());
            c->transform().setPosition({1000, 0, 1000}); // far: the first sweep pools it
        }
        for (int i = 0; i < spawner->maxPedestrians; ++i) {
            GameObject* p = engine.createObject("PoolPerson" + std::to_string(i));
            p->addComponent<TrafficAgent>()->kind = "person";
            p->addComponent<TrafficWalker>();
            p->transform().setPosition({1000, 0, 1000});
            spawner->pedestrians.push_back(p->handle());
        }
    }
};

TEST(TrafficSpawnerTest, fills_from_its_pools_out_of_view_and_within_the_band) {
    SpawnerRig rig;
    rig.stockPools();
    rig.spawner->gameObject().setActive(true);
    rig.run(1);
    EXPECT_EQ(rig.spawner->liveCars(), 12);
    EXPECT_EQ(rig.spawner->livePedestrians(), 10);
    EXPECT_EQ(rig.spawner->pooledCars(), 0u);
    const Vec3 eye = rig.camera->transform().position();
    int seen = 0, inViewNear = 0;
    for (const auto& list : {rig.spawner->cars, rig.spawner->pedestrians})
        for (const auto& h : list) {
            ASSERT_TRUE(h);
            const Vec3 d = h->transform().position() - eye;
            // Height is left out, since the camera is 2 m up and the spawn distances lie on the
            // ground.
            const float dist = std::hypot(d.x, d.z);
            // The 3 m of slack allow for agents that have moved toward the camera since they were
            // placed.
            EXPECT_GE(dist, rig.spawner->fillRadius - 3);
            EXPECT_LT(dist, rig.spawner->despawnRadius);
            // The camera looks along +Z with a 60° frustum: in view means ahead and inside it.
            if (d.z > 0 && std::abs(d.x) / d.z < 1.1f) {
                ++seen;
                if (dist < rig.spawner->spawnRadius) ++inViewNear;
            }
        }
    // Where no place out of view was found, it appears in view, but never near.
    EXPECT_LE(seen, 4);
    // Whatever had to appear in view must at least keep to the spawn radius.
    EXPECT_EQ(inViewNear, 0);
}

TEST(TrafficSpawnerTest, after_the_first_fill_newcomers_keep_beyond_spawn_radius) {
    SpawnerRig rig;
    rig.stockPools();
    rig.spawner->gameObject().setActive(true);
    rig.run(6); // past the first fill
    // Recycle everything by moving the view far away and back; the refill after a jump
    // counts as a first fill, so instead drop a few and let the spawner replace them.
    for (int i = 0; i < 4; ++i)
        rig.spawner->recycle(*rig.spawner->cars.back());
    // Counted after the recycling, so the refill is expected to bring the list to exactly four
    // more.
    const size_t before = rig.spawner->cars.size();
    std::vector<GameObject*> old;
    for (const auto& h : rig.spawner->cars)
        old.push_back(h.get());
    // Long enough to refill, but short enough that newcomers are still close to where they were
    // placed.
    rig.run(0.2f);
    ASSERT_EQ(rig.spawner->cars.size(), before + 4);
    for (const auto& h : rig.spawner->cars) {
        // Cars that were already out may have driven nearer in the meantime, so the distance rule
        // is checked for newcomers only.
        if (std::find(old.begin(), old.end(), h.get()) != old.end()) continue;
        const Vec3 p = h->transform().position();
        EXPECT_GE(std::hypot(p.x, p.z), rig.spawner->spawnRadius - 1);
    }
}

TEST(TrafficSpawnerTest, recycles_beyond_despawn_radius_and_reuses_the_same_objects) {
    SpawnerRig rig;
    rig.stockPools();
    rig.spawner->gameObject().setActive(true);
    rig.run(1);
    std::vector<GameObject*> first;
    for (const auto& h : rig.spawner->cars)
        first.push_back(h.get());
    // The view leaves: everything is now beyond despawnRadius.
    rig.spawner->transform().setPosition({0, 0, 2000});
    rig.camera->transform().setPosition({0, 2, 2000});
    // A single frame has to be enough to sweep everything back into the pool.
    rig.engine.frame(1.0f / 60);
    EXPECT_EQ(rig.spawner->liveCars(), 0) << "the lanes end 1700 m before the new view";
    EXPECT_EQ(rig.spawner->pooledCars(), 12u);
    for (GameObject* o : first)
        EXPECT_FALSE(o->activeSelf());
    // Back home, the same objects come out of the pool.
    rig.spawner->transform().setPosition({0, 0, 0});
    rig.camera->transform().setPosition({0, 2, 0});
    rig.run(1);
    EXPECT_EQ(rig.spawner->liveCars(), 12);
    // Compares addresses: a car that is not among the first twelve would mean a new object had
    // been made.
    for (const auto& h : rig.spawner->cars)
        EXPECT_NE(std::find(first.begin(), first.end(), h.get()), first.end());
}

TEST(TrafficSpawnerTest, objects_that_left_the_traffic_are_not_counted_or_recycled) {
    SpawnerRig rig;
    rig.stockPools();
    rig.spawner->gameObject().setActive(true);
    rig.run(1);
    GameObject* taken = rig.spawner->cars.front().get();
    taken->getComponent<TrafficAgent>()->setEnabled(false); // the hero drives it now
    // At 900 m a car still counted as traffic would be swept up, so staying active shows that the
    // spawner has let go of it.
    taken->transform().setPosition({0, 0, 900});
    rig.run(0.5f);
    EXPECT_TRUE(taken->activeSelf());
    EXPECT_EQ(rig.spawner->liveCars(), 11) << "no spare car in the pool to replace it";
    // Deactivated by the game (a dead gangster), it goes back to the pool for reuse.
    taken->setActive(false);
    rig.run(0.2f);
    // The pool was empty, so the twelfth car can only be the one that was just deactivated.
    EXPECT_EQ(rig.spawner->liveCars(), 12);
}

TEST(TrafficSpawnerTest, bad_data_is_logged_with_the_objects_name_and_skipped) {
    LogCapture log;
    {
        TrafficGraph g;
        // Start and end coincide, so the lane has no length and no direction to drive in.
        g.lanes.push_back(lane({0, 0, 0}, {0, 0, 0})); // a one-point lane
        g.lanes.push_back(
            lane({0, 0, 0}, {0, 0, 50}, {0, 7})); // into the bad one and a missing one
        g.walkNodes = {{0, 0, 0}};
        g.walkEdges.push_back({0, 3});
        TrafficRig rig;
        rig.sys.setGraph(g, "trafficSpawner");
        EXPECT_TRUE(log.has(LogLevel::Error, "\"trafficSpawner\": lane 0 is shorter than 1 m"));
        EXPECT_TRUE(log.has(LogLevel::Error, "lane 1 leads to missing lane 7"));
        EXPECT_TRUE(log.has(LogLevel::Error, "walk edge 0-3"));
        // Both links are dropped, one for leading to the unusable lane 0 and one for naming lane
        // 7, which does not exist. Lane 1 becomes a dead end.
        EXPECT_TRUE(rig.sys.graph().lanes[1].next.empty());
        EXPECT_FALSE(rig.sys.graph().hasWalks());
        GameObject* c = rig.car("Car");
        EXPECT_FALSE(TrafficRig::ai(c)->placeOnLane(0, 0));
        EXPECT_TRUE(log.has(LogLevel::Error, "TrafficCarAI on \"Car\": no usable lane 0"));
        // A bad lane keeps its place in the list, so the good one is still reached by index 1.
        EXPECT_TRUE(TrafficRig::ai(c)->placeOnLane(1, 0));
        // The lane is 50 m long and allows 10 m/s, so about 5 s of driving leaves time to come to
        // rest.
        rig.run(8); // drives to the dead end and stops there
        EXPECT_LT(c->transform().position().z, 50);
        EXPECT_LT(TrafficRig::speed(c), 0.3f);
    }
    // Forgets the first half's errors, so the messages checked below must come from the spawner's
    // own run.
    log.clear();
    SpawnerRig rig;
    // Replaces the grid that the rig's constructor set up.
    rig.sys.setGraph(TrafficGraph{}, "trafficSpawner");
    rig.spawner->carPrefabs.push_back(TemplateRef{}); // a template that did not load
    rig.spawner->gameObject().setActive(true);
    rig.run(0.5f);
    EXPECT_TRUE(
        log.has(LogLevel::Error,
                "TrafficSpawner on \"trafficSpawner\": carPrefabs[0] names no usable template"));
    EXPECT_TRUE(log.has(LogLevel::Error,
                        "TrafficSpawner on \"trafficSpawner\": the traffic graph has no lanes"));
    // With no usable template and no lanes, the spawner must go on running and simply place
    // nothing.
    EXPECT_TRUE(rig.spawner->cars.empty());
}

} // namespace
} // namespace fc::test
