// City traffic in the real open world: ten seconds after the start the spawner keeps cars on
// the lanes and people on the pavements around the view, and they move.
#include "GameRun.h"
#include "TempFolder.h"

#include "content/city/CityGenerator.h"
#include "platform/kits/TrafficCarAI.h"
#include "platform/kits/TrafficSpawner.h"
#include "platform/kits/TrafficWalker.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using fc::Vec3;

float toSegment(const Vec3& p, Vec3 a, Vec3 b) {
    a.y = b.y = 0;
    const Vec3 q{p.x, 0, p.z};
    const Vec3 ab = b - a;
    const float t = std::clamp(glm::dot(q - a, ab) / std::max(1e-4f, glm::dot(ab, ab)), 0.0f, 1.0f);
    return glm::length(q - (a + ab * t));
}

TEST(TrafficStreet, ten_seconds_in_cars_drive_the_lanes_and_people_walk_the_pavements) {
    TempFolder store("fc_traffic_street");
    GameRun game(store.path, GameRun::Setup{});
    game.wait(8);
    auto* spawner = game.engine().findFirst<fc::TrafficSpawner>();
    auto* city = game.engine().findFirst<fc::CityGenerator>();
    ASSERT_TRUE(spawner && city);
    std::map<fc::GameObject*, Vec3> before;
    for (const auto& list : {spawner->cars, spawner->pedestrians})
        for (const auto& h : list)
            before[h.get()] = h->transform().position();
    game.wait(2);

    const fc::CityLayout& layout = city->layout();
    EXPECT_GE(spawner->cars.size(), 20u);
    EXPECT_GE(spawner->pedestrians.size(), 40u);
    const Vec3 view = spawner->transform().position();
    int carsMoved = 0, carsOnRoad = 0, knocked = 0;
    for (const auto& h : spawner->cars) {
        ASSERT_TRUE(h && h->activeInHierarchy());
        const Vec3 p = h->transform().position();
        EXPECT_LT(std::hypot(p.x - view.x, p.z - view.z), spawner->despawnRadius + 5);
        if (before.count(h.get()) && glm::length(p - before[h.get()]) > 3) ++carsMoved;
        float nearest = 1e9f;
        for (const auto& l : layout.lanes.lanes)
            nearest = std::min(nearest, toSegment(p, l.start, l.end));
        bool inJunction = false;
        for (const auto& n : layout.lanes.intersections)
            inJunction |= n.area.contains(p.x, p.z);
        const bool off = h->getComponent<fc::TrafficCarAI>()->knockedOff;
        knocked += off;
        if (!off && (nearest < 1.5f || inJunction)) ++carsOnRoad;
    }
    // The open world's patrol and gangster cars drive their own loops and may ram a few
    // traffic cars off their lanes; those stop where they are.
    const int cars = static_cast<int>(spawner->cars.size());
    EXPECT_EQ(carsOnRoad + knocked, cars);
    EXPECT_LE(knocked * 10, cars) << "at most one car in ten knocked off";
    EXPECT_GE(carsMoved * 10, cars * 6) << "most cars drive (some wait at junctions)";

    int peopleMoved = 0, peopleOnPaths = 0;
    for (const auto& h : spawner->pedestrians) {
        ASSERT_TRUE(h && h->activeInHierarchy());
        const Vec3 p = h->transform().position();
        if (before.count(h.get()) && glm::length(p - before[h.get()]) > 1.5f) ++peopleMoved;
        float nearest = 1e9f;
        for (const auto& e : layout.walk.edges)
            nearest = std::min(nearest, toSegment(p, layout.walk.nodes[static_cast<size_t>(e[0])],
                                                  layout.walk.nodes[static_cast<size_t>(e[1])]));
        // On a pavement (or a crossing) within the walker's spread of its middle line, at kerb
        // height or down on a crossing.
        if (nearest < 1.6f && p.y > -0.05f && p.y < 0.25f) ++peopleOnPaths;
    }
    const int people = static_cast<int>(spawner->pedestrians.size());
    EXPECT_EQ(peopleOnPaths, people);
    EXPECT_GE(peopleMoved * 10, people * 7);
    const std::vector<std::string> problems = game.problems();
    EXPECT_TRUE(problems.empty()) << problems.front();
}

} // namespace
