// The wanted level on a small scene: crime per event, stars that only rise, cars per level,
// the spawn points drawn, and the drain that clears everything.
#include "PoliceFixture.h"

#include <set>

namespace {

// Runs a wanted system frame by frame on the shared scene and checks how crime turns into stars,
// cars and a drain. Events raised on the hub add to one crime value, the value picks the star, and
// the star sets how many cars are sent. Once a car is out the value runs down, and when it falls
// below zero the cars, the officers and the star are cleared together. Some tests write the value
// directly; OnCrimeChange or a further event must then follow before the star is worked out again.
struct PoliceWanted : PoliceFixture {
    void SetUp() override {
        // The base goes first because addSpawnPoints writes into the police object created there.
        // Three points leave a single one that can be drawn, at x = 0.
        PoliceFixture::SetUp();
        addSpawnPoints(3);
    }
};

TEST_F(PoliceWanted, crimes_raise_the_stars_and_a_full_level_sends_its_cars) {
    raise(GameEvent::PropDestroyed, 25);
    EXPECT_EQ(police->currentPoliceStars, PoliceStars::NoStar) << "25 is not above 25";
    EXPECT_FALSE(police->isPoliceAttackStarted);
    raise(GameEvent::PropDestroyed);
    EXPECT_EQ(police->currentPoliceStars, PoliceStars::OneStar);
    EXPECT_EQ(police->currentPoliceCars.size(), 1u);
    EXPECT_EQ(police->currentPolice, 1);
    EXPECT_TRUE(police->isPoliceAttackStarted);
    raise(GameEvent::PropDestroyed, 20);
    EXPECT_FLOAT_EQ(police->crimeValue, 46);
    EXPECT_EQ(police->currentPoliceStars, PoliceStars::TwoStar);
    EXPECT_EQ(police->currentPoliceCars.size(), 1u) << "every level wants one car";

    // The new count takes effect with the next crime: the fill then adds two cars to the one
    // already out.
    police->twoStarPoliceCar = 3;
    raise(GameEvent::PropDestroyed);
    EXPECT_EQ(police->currentPoliceCars.size(), 3u) << "the fill tops up to the level's count";
}

TEST_F(PoliceWanted, one_large_crime_climbs_several_levels_and_the_level_never_steps_down) {
    // 20 + 40 = 60 takes the level from no star to the third within one event.
    police->crimeValue = 20;
    police->propCrimeRate = 40;
    raise(GameEvent::PropDestroyed);
    EXPECT_EQ(police->currentPoliceStars, PoliceStars::ThreeStar);
    // Starting from no star, 30 earns one star; here the three already reached must stay.
    police->crimeValue = 30;
    police->OnCrimeChange();
    EXPECT_EQ(police->currentPoliceStars, PoliceStars::ThreeStar);
    police->crimeValue = 95;
    police->OnCrimeChange();
    EXPECT_EQ(police->currentPoliceStars, PoliceStars::FiveStar);
}

TEST_F(PoliceWanted, each_event_adds_its_rate_the_police_ones_crossed) {
    const struct {
        GameEvent event;
        float added;
    } cases[] = {
        {GameEvent::PropDestroyed, 1},     {GameEvent::CarDestroyed, 2},
        {GameEvent::CivilianKilled, 3},    {GameEvent::PoliceCarDestroyed, 5},
        {GameEvent::PoliceManKilled, 4},   {GameEvent::EnemyKilled, 0},
        {GameEvent::CityPropDestroyed, 0},
    };
    for (const auto& c : cases) {
        // The cases share one running value, so each is measured as a difference. Together they
        // add 15, which stays under the first star and keeps the drain out of the sums.
        const float before = police->crimeValue;
        raise(c.event);
        EXPECT_FLOAT_EQ(police->crimeValue - before, c.added) << gameEventName(c.event);
    }
}

TEST_F(PoliceWanted, disabling_and_enabling_leaves_one_subscription_per_event) {
    const size_t before = EventManager::ListenerCount(GameEvent::PropDestroyed);
    police->setEnabled(false);
    EXPECT_EQ(EventManager::ListenerCount(GameEvent::PropDestroyed), before - 1);
    raise(GameEvent::PoliceCarDestroyed);
    EXPECT_FLOAT_EQ(police->crimeValue, 0) << "a disabled manager hears nothing";
    police->setEnabled(true);
    police->setEnabled(false);
    police->setEnabled(true);
    EXPECT_EQ(EventManager::ListenerCount(GameEvent::PropDestroyed), before);
    raise(GameEvent::PoliceCarDestroyed);
    // One subscription adds 5 once; a second one left over from the toggling would make it 10.
    EXPECT_FLOAT_EQ(police->crimeValue, 5);
}

TEST_F(PoliceWanted, the_last_two_spawn_points_are_never_drawn) {
    for (auto [points, expected] : {std::pair{3, std::set<float>{0}}, {5, {0, 50, 100}}}) {
        // addSpawnPoints appends, so the points from SetUp or the previous round must go first.
        police->spawnPoints.clear();
        addSpawnPoints(points);
        std::set<float> used;
        for (int i = 0; i < 60; ++i) {
            police->AddOneCar();
            used.insert(police->currentPoliceCars.back()->transform().position().x);
        }
        EXPECT_EQ(used, expected) << points << " points";
    }
}

TEST_F(PoliceWanted, without_spawn_points_the_star_comes_but_no_car_and_no_drain) {
    police->spawnPoints.clear();
    fc::LogCapture log;
    police->crimeValue = 30;
    police->OnCrimeChange();
    police->OnCrimeChange();
    EXPECT_EQ(police->currentPoliceStars, PoliceStars::OneStar);
    EXPECT_TRUE(police->currentPoliceCars.empty());
    // Two calls, one error: the missing points are reported once, not on every change.
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_TRUE(log.has(fc::LogLevel::Error, "spawnPoints"));
    run(2);
    EXPECT_FLOAT_EQ(police->crimeValue, 30) << "nothing was sent, so nothing drains";
}

TEST_F(PoliceWanted, without_a_car_template_nothing_is_sent) {
    police->policeCarPrefab = {};
    police->crimeValue = 30;
    police->OnCrimeChange();
    EXPECT_EQ(police->currentPoliceStars, PoliceStars::OneStar);
    EXPECT_EQ(police->currentPolice, 0);
    EXPECT_FALSE(police->isPoliceAttackStarted);
}

TEST_F(PoliceWanted, the_crime_drains_once_a_car_is_out_then_every_car_and_officer_goes) {
    raise(GameEvent::PropDestroyed, 20);
    run(3);
    EXPECT_FLOAT_EQ(police->crimeValue, 20) << "below one star nothing drains";
    raise(GameEvent::PropDestroyed, 6);
    police->twoStarPoliceCar = 2;
    // Officers on foot: one already removed by the scene, one still standing.
    fc::GameObject* gone = engine.createObject("policeManAi(Clone)");
    fc::GameObject* standing = engine.createObject("policeManAi(Clone)");
    // A handle can still be asked after the object is destroyed, where the raw pointer would
    // dangle.
    const fc::Handle<fc::GameObject> standingOfficer = standing->handle();
    police->currentPoliceMan = {gone->handle(), standingOfficer};
    // Its handle stays in currentPoliceMan, so the final clearing meets an entry whose object was
    // destroyed elsewhere.
    engine.destroy(gone);
    const fc::Handle<fc::GameObject> car = police->currentPoliceCars.at(0);

    // The value falls by about 1 a second: from 26 a little is left after 25.5 s, and a second
    // later it is below zero.
    run(25.5f);
    EXPECT_EQ(police->currentPoliceStars, PoliceStars::OneStar) << "still draining";
    EXPECT_TRUE(car);
    run(1);
    EXPECT_EQ(police->currentPoliceStars, PoliceStars::NoStar);
    EXPECT_FALSE(police->isPoliceAttackStarted);
    EXPECT_TRUE(police->currentPoliceCars.empty() && police->currentPoliceMan.empty());
    EXPECT_EQ(police->currentPolice, 0);
    EXPECT_LT(police->crimeValue, 0);
    // The lists empty at once, but the objects are checked one frame after their removal.
    run(kFrame);
    EXPECT_FALSE(car);
    EXPECT_FALSE(standingOfficer);

    // The leftover just below zero plus 26 still has to pass 25.
    raise(GameEvent::PropDestroyed, 26);
    EXPECT_EQ(police->currentPoliceStars, PoliceStars::OneStar) << "a fresh attack";
    EXPECT_EQ(police->currentPoliceCars.size(), 1u);
}

} // namespace
