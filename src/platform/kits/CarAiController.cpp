#include "platform/kits/CarAiController.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/kits/CarController.h"
#include "platform/kits/RoadNetwork.h"

#include <algorithm>
#include <cmath>

namespace fc {

namespace {

float groundDistance(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

// Steering eases toward the wanted value at this many times the step length.
constexpr float kSteerEase = 20;

} // namespace

void CarAiController::describe(ClassBuilder<CarAiController>& c) {
    c.field("aiMode", &CarAiController::aiMode);
    c.field("chaseTarget", &CarAiController::chaseTarget);
    c.field("speedLimit", &CarAiController::speedLimit);
    c.field("directChaseDistance", &CarAiController::directChaseDistance);
    c.field("waypointRadius", &CarAiController::waypointRadius);
    c.field("repathInterval", &CarAiController::repathInterval);
    c.field("cornerSpeed", &CarAiController::cornerSpeed);
    c.field("stuckSpeed", &CarAiController::stuckSpeed);
    c.field("stuckTime", &CarAiController::stuckTime);
    c.field("backOffTime", &CarAiController::backOffTime);
    c.field("steering", &CarAiController::steering);
    c.field("throttle", &CarAiController::throttle);
    c.field("brake", &CarAiController::brake);
    c.field("backingOff", &CarAiController::backingOff);
    c.op("EngineOff", &CarAiController::EngineOff);
}

void CarAiController::SetAiMode(CarAiMode mode) {
    aiMode = mode;
    route_.clear();
    next_ = 0;
    repathLeft_ = 0;
}

void CarAiController::SetChaseTarget(GameObject* target) {
    chaseTarget = target ? target->handle() : Handle<GameObject>();
    repathLeft_ = 0;
}

void CarAiController::EngineOff() {
    if (CarController* c = car_.get()) {
        c->EngineOff();
        c->canControl = false;
    }
}

void CarAiController::onStart() {
    if (CarController* c = gameObject().getComponentInParent<CarController>())
        car_ = c->handleAs<CarController>();
    else
        logError("CarAiController on " + gameObject().name + ": no CarController to drive");
    route_.reserve(64);
}

void CarAiController::onFrame() {
    if (aiMode != CarAiMode::ChaseTarget || !chaseTarget) return;
    repathLeft_ -= time().deltaTime;
    if (repathLeft_ <= 0) replan();
}

void CarAiController::replan() {
    repathLeft_ = std::max(0.05f, repathInterval);
    next_ = 0;
    const RoadNetwork* roads = engine().findService<RoadNetwork>();
    const RoadRouter* router = roads ? roads->router() : nullptr;
    if (!router || !chaseTarget) {
        route_.clear();
        return;
    }
    router->route(transform().position(), transform().forward(),
                  chaseTarget->transform().position(), route_);
}

void CarAiController::onPhysicsStep() {
    CarController* c = car_.get();
    if (!c) return;
    const float dt = time().deltaTime;
    if (aiMode == CarAiMode::ChaseTarget && chaseTarget) {
        chase(*c, dt);
        watchForStuck(*c, dt);
    } else {
        steering = 0;
        throttle = 0;
        brake = 1;
        backingOff = false;
    }
    FeedInputs();
}

void CarAiController::chase(const CarController& c, float dt) {
    if (backingOff) {
        backOffLeft_ -= dt;
        steering = backOffSteer_;
        throttle = -1;
        brake = 0;
        if (backOffLeft_ > 0) return;
        backingOff = false; // retry: drive on, on a fresh route
        repathLeft_ = 0;
    }
    const Vec3 here = transform().position();
    const Vec3 target = chaseTarget->transform().position();
    Vec3 aim = target;
    if (groundDistance(here, target) > directChaseDistance) {
        while (next_ < route_.size() && groundDistance(route_[next_], here) < waypointRadius)
            ++next_;
        if (next_ < route_.size()) aim = route_[next_];
    }
    steering = SteerToward(aim);
    const bool sharp = std::abs(steering) > 0.5f && c.currentSpeed > cornerSpeed;
    throttle = sharp ? 0.0f : 1.0f;
    brake = 0;
}

void CarAiController::watchForStuck(const CarController& c, float dt) {
    if (backingOff || throttle <= 0.1f || !c.canControl || !c.engineOn) {
        stuckFor_ = 0;
        return;
    }
    stuckFor_ = std::abs(c.currentSpeed) < stuckSpeed ? stuckFor_ + dt : 0.0f;
    if (stuckFor_ < stuckTime) return;
    stuckFor_ = 0;
    backingOff = true;
    backOffLeft_ = backOffTime;
    // Reversing with the wheels the other way swings the nose toward where it wanted to go.
    backOffSteer_ = steering > 0 ? -1.0f : 1.0f;
}

float CarAiController::SteerToward(const Vec3& point) const {
    Vec3 local = transform().inverseTransformDirection(point - transform().position());
    local.y = 0;
    const float d = glm::length(local);
    if (d <= 0) return 0;
    if (local.z < 0) return local.x >= 0 ? 1.0f : -1.0f;
    return std::clamp(local.x / d, -1.0f, 1.0f);
}

void CarAiController::FeedInputs() {
    HandInputsToCar();
}

void CarAiController::HandInputsToCar() {
    CarController* c = car_.get();
    if (!c) return;
    float t = backingOff ? std::min(throttle, 0.0f) : std::max(throttle, 0.0f);
    if (!backingOff && speedLimit > 0) {
        const float band = std::max(1.0f, 0.1f * speedLimit);
        t *= std::clamp((speedLimit - c->currentSpeed) / band, 0.0f, 1.0f);
    }
    c->throttleInput = t;
    c->steerInput += (steering - c->steerInput) * std::min(1.0f, kSteerEase * time().deltaTime);
    c->brakeInput = brake;
}

} // namespace fc
