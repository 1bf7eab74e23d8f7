#pragma once
// An AI driver for the CarController on its object. In chase mode it routes over the
// engine's RoadNetwork to its target, follows the route a speed-dependent distance ahead,
// brakes for sharp bends, passes the traffic in its way (TrafficSystem's cars and people),
// steers straight at the target once close (or when no road leads there), and backs off and
// retries when it makes no headway. Each physics step it decides steering, throttle and
// brake, then FeedInputs hands them to the car.
// Game drivers derive from it: the start, frame and physics hooks and FeedInputs are virtual;
// an override calls the base step it keeps.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <vector>

namespace fc {

class CarController;

enum class CarAiMode { Idle, ChaseTarget };
template <>
struct EnumNames<CarAiMode> {
    static constexpr const char* names[] = {"Idle", "ChaseTarget"};
};

class CarAiController : public Component {
    FC_COMPONENT(CarAiController, fc::Component)
public:
    CarAiMode aiMode = CarAiMode::Idle;
    Handle<GameObject> chaseTarget;
    float speedLimit = 0;           // km/h; 0: none (the car's own top speed holds)
    float directChaseDistance = 25; // metres: closer than this it steers straight at the target
    float waypointRadius = 5;       // metres: a route point this near counts as passed
    float repathInterval = 1;       // seconds between routes to a moving target
    float cornerSpeed = 30;         // km/h: above it a sharp turn lifts the throttle
    float lookAhead = 6;            // metres along the route it steers at, plus 0.8 s of speed
    float cornerBraking = 5;        // m/s²: how early it brakes for a bend of the route
    float passDistance = 14;        // metres: traffic nearer ahead is passed (plus 1 s of speed)
    float passOffset = 3.2f;        // metres beside the car ahead it passes through
    float stuckSpeed = 2;           // km/h: slower than this while driving on counts as stuck
    float stuckTime = 1.5f;         // seconds stuck before backing off
    float backOffTime = 1.2f;       // seconds of reversing before driving on again

    // What the driver wants this step, before FeedInputs: -1..1, -1..1, 0..1.
    float steering = 0;
    float throttle = 0;
    float brake = 0;
    bool backingOff = false; // reversing away from an obstacle; throttle is then negative
    bool passing = false;    // steering round traffic ahead

    // The route being driven (world points), the next one at nextPoint.
    const std::vector<Vec3>& route() const { return route_; }
    size_t nextPoint() const { return next_; }
    CarController* car() const { return car_.get(); }

    void SetAiMode(CarAiMode mode);
    void SetChaseTarget(GameObject* target);
    // Engine off and no more control: the car stands on its brakes.
    void EngineOff();
    // Turns the car to face along the road edge under it, of the two ways the one nearer
    // `toward` (a point); false without roads. For a car put down with no heading of its own.
    bool AlignToRoad(const Vec3& toward);

    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;
    // Hands steering, throttle and brake to the car; the stock rule is HandInputsToCar.
    virtual void FeedInputs();

protected:
    // The stock rule: throttle only when driving forward (a back-off passes its reverse),
    // reduced near the speed limit when one is set; steering eased toward the wanted value by
    // 20 x the step time; the brake as it is.
    void HandInputsToCar();
    // Steering toward a world point: the sine of its bearing, full lock when it lies behind.
    float SteerToward(const Vec3& point) const;

private:
    void chase(const CarController& c, float dt);
    void watchForStuck(const CarController& c, float dt);
    void backOff();
    void replan();
    // The route point `distance` metres on from the car's place along it; the target once
    // the route is driven.
    Vec3 routeAim(const Vec3& here, float distance);
    // The fastest it may go now (m/s) to take the sharpest bend within reach at cornerSpeed.
    float bendSpeed(const Vec3& here, float speed) const;
    // Moves `aim` beside traffic in the way; false when the car ahead cannot be passed (it
    // then keeps its distance).
    bool passTraffic(const Vec3& here, float speed, Vec3& aim, float& gap);

    Handle<CarController> car_;
    std::vector<Vec3> route_;
    std::vector<int> routeNodes_; // per route point its graph node; -1 for the car's own spot
    bool freshRoute_ = true;      // the next route starts from where the car is, not its route
    size_t next_ = 0;
    float repathLeft_ = 0;
    float stuckFor_ = 0;
    Vec3 stuckFrom_{0}; // where the present stuck watch started
    float backOffLeft_ = 0;
    float backOffSteer_ = 0;
    bool blocked_ = false; // the last step found traffic ahead it could not pass
    float blockedFor_ = 0;
};

} // namespace fc
