#include "platform/kits/CarAiController.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/kits/CarController.h"
#include "platform/kits/RoadNetwork.h"
#include "platform/kits/TrafficAgent.h"
#include "platform/kits/TrafficSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fc {

namespace {

float groundDistance(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

Vec3 flatDir(const Vec3& v) {
    return normalizedOrZero(Vec3(v.x, 0, v.z));
}

// Steering eases toward the wanted value at this many times the step length.
constexpr float kSteerEase = 20;
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kBendDegrees = 30;    // a route bend sharper than this is taken at cornerSpeed
constexpr size_t kBendLookFar = 4;    // route points looked at for bends
constexpr float kPassedReach = 15;    // metres: a point this near and behind the next leg is passed
constexpr float kBlockCarHalf = 2.0f; // a car this near the way ahead (sideways) is in it
constexpr float kBlockPersonHalf = 1.4f;
constexpr float kCarLengths = 4.6f;   // centre to centre of two cars nose to tail
constexpr float kFollowGap = 2.5f;    // metres kept to a car it cannot pass
constexpr float kKeepRouteReach = 70; // metres: nearer its next route point it keeps the route
constexpr float kBlockedWait = 3; // seconds standing behind unpassable traffic before backing off

} // namespace

void CarAiController::describe(ClassBuilder<CarAiController>& c) {
    c.field("aiMode", &CarAiController::aiMode);
    c.field("chaseTarget", &CarAiController::chaseTarget);
    c.field("speedLimit", &CarAiController::speedLimit);
    c.field("directChaseDistance", &CarAiController::directChaseDistance);
    c.field("waypointRadius", &CarAiController::waypointRadius);
    c.field("repathInterval", &CarAiController::repathInterval);
    c.field("cornerSpeed", &CarAiController::cornerSpeed);
    c.field("lookAhead", &CarAiController::lookAhead);
    c.field("cornerBraking", &CarAiController::cornerBraking);
    c.field("passDistance", &CarAiController::passDistance);
    c.field("passOffset", &CarAiController::passOffset);
    c.field("stuckSpeed", &CarAiController::stuckSpeed);
    c.field("stuckTime", &CarAiController::stuckTime);
    c.field("backOffTime", &CarAiController::backOffTime);
    c.field("steering", &CarAiController::steering);
    c.field("throttle", &CarAiController::throttle);
    c.field("brake", &CarAiController::brake);
    c.field("backingOff", &CarAiController::backingOff);
    c.field("passing", &CarAiController::passing);
    c.op("EngineOff", &CarAiController::EngineOff);
}

void CarAiController::SetAiMode(CarAiMode mode) {
    aiMode = mode;
    route_.clear();
    routeNodes_.clear();
    next_ = 0;
    repathLeft_ = 0;
    freshRoute_ = true;
}

void CarAiController::SetChaseTarget(GameObject* target) {
    chaseTarget = target ? target->handle() : Handle<GameObject>();
    repathLeft_ = 0;
    freshRoute_ = true;
}

void CarAiController::EngineOff() {
    if (CarController* c = car_.get()) {
        c->EngineOff();
        c->canControl = false;
    }
}

bool CarAiController::AlignToRoad(const Vec3& toward) {
    const RoadNetwork* roads = engine().findService<RoadNetwork>();
    const RoadRouter* router = roads ? roads->router() : nullptr;
    const Vec3 here = transform().position();
    const auto spot = router ? router->nearestEdge(here, flatDir(toward - here)) : std::nullopt;
    if (!spot) return false;
    const auto& e = router->spotEdge(*spot);
    const Vec3 along = flatDir(router->graph().nodes[static_cast<size_t>(e[1])] -
                               router->graph().nodes[static_cast<size_t>(e[0])]);
    if (along == Vec3(0)) return false;
    transform().setRotation(lookRotation(along));
    return true;
}

void CarAiController::onStart() {
    if (CarController* c = gameObject().getComponentInParent<CarController>())
        car_ = c->handleAs<CarController>();
    else
        logError("CarAiController on " + gameObject().name + ": no CarController to drive");
    route_.reserve(256);
    routeNodes_.reserve(256);
}

void CarAiController::onFrame() {
    if (aiMode != CarAiMode::ChaseTarget || !chaseTarget) return;
    repathLeft_ -= time().deltaTime;
    if (repathLeft_ <= 0) replan();
}

void CarAiController::replan() {
    repathLeft_ = std::max(0.05f, repathInterval);
    const RoadNetwork* roads = engine().findService<RoadNetwork>();
    const RoadRouter* router = roads ? roads->router() : nullptr;
    if (!router || !chaseTarget) {
        route_.clear();
        routeNodes_.clear();
        next_ = 0;
        return;
    }
    const Vec3 here = transform().position(), heading = transform().forward();
    const Vec3 target = chaseTarget->transform().position();
    // Keeping to the route: on from the point it drives to, so a fresh look at the nearest
    // lane in the middle of a junction cannot send it down a crossing road.
    if (!freshRoute_ && next_ < route_.size() && routeNodes_[next_] >= 0 &&
        groundDistance(here, route_[next_]) < kKeepRouteReach) {
        const int node = routeNodes_[next_];
        next_ = 0;
        if (router->routeFromNode(node, target, route_, &routeNodes_)) return;
    }
    next_ = 0;
    freshRoute_ = false;
    if (!router->route(here, heading, target, route_, &routeNodes_)) return;
    // First the car's own place on the lane it should be on: a car standing beside it (put
    // down on the lane the other way) moves over at once instead of along the whole lane.
    if (const auto spot = router->nearestEdge(here, heading)) {
        const auto& e = router->spotEdge(*spot);
        const Vec3 a = router->graph().nodes[static_cast<size_t>(e[0])];
        const Vec3 b = router->graph().nodes[static_cast<size_t>(e[1])];
        route_.push_back(a + (b - a) * spot->along);
        std::rotate(route_.begin(), route_.end() - 1, route_.end());
        routeNodes_.push_back(-1);
        std::rotate(routeNodes_.begin(), routeNodes_.end() - 1, routeNodes_.end());
    }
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
        passing = false;
        if (backOffLeft_ > 0) return;
        backingOff = false; // retry: drive on, on a fresh route
        repathLeft_ = 0;
        freshRoute_ = true;
    }
    const Vec3 here = transform().position();
    const Vec3 target = chaseTarget->transform().position();
    const float speed = std::abs(c.currentSpeed) / 3.6f;
    const bool onRoute = groundDistance(here, target) > directChaseDistance && !route_.empty();
    Vec3 aim = onRoute ? routeAim(here, lookAhead + 0.8f * speed) : target;
    float gap = kInf;
    const bool clear = passTraffic(here, speed, aim, gap);
    blocked_ = !clear;
    steering = SteerToward(aim);
    float allowed = onRoute ? bendSpeed(here, speed) : kInf;
    if (!clear) allowed = std::min(allowed, std::sqrt(2 * cornerBraking * std::max(0.0f, gap)));
    const bool sharp = std::abs(steering) > 0.5f && c.currentSpeed > cornerSpeed;
    throttle = sharp || speed > allowed ? 0.0f : 1.0f;
    brake = std::clamp((speed - allowed - 0.5f) / 3, 0.0f, 1.0f);
}

Vec3 CarAiController::routeAim(const Vec3& here, float distance) {
    // Passed: a point within reach, or one the car has gone by along the leg after it (a
    // bend it overshot is not driven back to).
    while (next_ < route_.size()) {
        const Vec3& p = route_[next_];
        const float d = groundDistance(p, here);
        if (d < waypointRadius) {
            ++next_;
            continue;
        }
        if (next_ + 1 < route_.size() && d < kPassedReach &&
            glm::dot(Vec3(here.x - p.x, 0, here.z - p.z), flatDir(route_[next_ + 1] - p)) > 0) {
            ++next_;
            continue;
        }
        break;
    }
    const Vec3 target = chaseTarget->transform().position();
    if (next_ >= route_.size()) return target;
    Vec3 at = here;
    if (next_ > 0) { // from the car's place on the leg it drives
        const Vec3 a = route_[next_ - 1], b = route_[next_];
        const Vec3 ab{b.x - a.x, 0, b.z - a.z};
        const float len2 = glm::dot(ab, ab);
        const float t =
            len2 > 0
                ? std::clamp(glm::dot(Vec3(here.x - a.x, 0, here.z - a.z), ab) / len2, 0.0f, 1.0f)
                : 1.0f;
        at = a + (b - a) * t;
    }
    float left = distance;
    for (size_t i = next_; i <= route_.size(); ++i) {
        const Vec3 to = i < route_.size() ? route_[i] : target;
        const float d = groundDistance(at, to);
        if (d >= left || i == route_.size())
            return d > 0 ? at + (to - at) * std::min(1.0f, left / d) : to;
        left -= d;
        at = to;
    }
    return target;
}

float CarAiController::bendSpeed(const Vec3& here, float speed) const {
    const float reach = speed * speed / (2 * cornerBraking) + 10;
    const float slow = cornerSpeed / 3.6f;
    const float cosBend = std::cos(glm::radians(kBendDegrees));
    float allowed = kInf, along = 0;
    Vec3 at = here;
    const size_t last = std::min(route_.size(), next_ + kBendLookFar);
    for (size_t i = next_; i < last && i + 1 < route_.size(); ++i) {
        along += groundDistance(at, route_[i]);
        if (along > reach) break;
        const Vec3 in = flatDir(route_[i] - at), out = flatDir(route_[i + 1] - route_[i]);
        if (in != Vec3(0) && out != Vec3(0) && glm::dot(in, out) < cosBend)
            allowed = std::min(
                allowed, std::sqrt(slow * slow + 2 * cornerBraking * std::max(0.0f, along - 2)));
        at = route_[i];
    }
    return allowed;
}

bool CarAiController::passTraffic(const Vec3& here, float speed, Vec3& aim, float& gap) {
    passing = false;
    TrafficSystem* traffic = engine().findService<TrafficSystem>();
    const Vec3 dir = flatDir(aim - here);
    if (!traffic || dir == Vec3(0)) return true;
    const Vec3 right{dir.z, 0, -dir.x};
    const float reach = passDistance + speed;
    const TrafficSnapshot* ahead = nullptr;
    float nearest = kInf, side = 0;
    const auto offsets = [&](const TrafficSnapshot& s, float& along, float& lateral) {
        const Vec3 d{s.position.x - here.x, 0, s.position.z - here.z};
        along = glm::dot(d, dir);
        lateral = glm::dot(d, right);
    };
    for (const TrafficSnapshot& s : traffic->agents()) {
        if (&s.agent->gameObject() == &gameObject()) continue; // the car itself
        float along = 0, lateral = 0;
        offsets(s, along, lateral);
        const float half = s.kind == TrafficKind::Person ? kBlockPersonHalf : kBlockCarHalf;
        if (along <= 0 || along > reach || std::abs(lateral) > half || along >= nearest) continue;
        nearest = along;
        ahead = &s;
        side = lateral;
    }
    if (!ahead) return true;
    // Pass on the side away from it; straight behind it, on the left (traffic keeps right,
    // so the left is the road's middle), then on the right.
    const float first = side > 0.3f ? -1.0f : side < -0.3f ? 1.0f : -1.0f;
    for (const float s : {first, -first}) {
        const float wanted = side + s * passOffset;
        bool free = true;
        for (const TrafficSnapshot& o : traffic->agents()) {
            if (&o == ahead || &o.agent->gameObject() == &gameObject()) continue;
            float along = 0, lateral = 0;
            offsets(o, along, lateral);
            if (along > nearest - kCarLengths && along < nearest + reach &&
                std::abs(lateral - wanted) < kBlockCarHalf)
                free = false;
        }
        if (!free) continue;
        aim = here + dir * nearest + right * wanted;
        passing = true;
        return true;
    }
    gap = nearest - kCarLengths - kFollowGap;
    return false;
}

void CarAiController::watchForStuck(const CarController& c, float dt) {
    // Waiting behind a car it cannot pass counts too once the wait is long: traffic that
    // brakes for this car would otherwise wait on it for ever.
    const bool waiting = blocked_ && std::abs(c.currentSpeed) < stuckSpeed;
    blockedFor_ = waiting && !backingOff ? blockedFor_ + dt : 0;
    if (blockedFor_ > kBlockedWait) {
        blockedFor_ = 0;
        stuckFor_ = 0;
        backOff();
        return;
    }
    if (backingOff || throttle <= 0.1f || !c.canControl || !c.engineOn) {
        stuckFor_ = 0;
        return;
    }
    // Headway over the whole watch, not the speed of a moment: a car grinding along a wall
    // or shoving another can creep faster than stuckSpeed now and then.
    const Vec3 here = transform().position();
    if (stuckFor_ == 0) stuckFrom_ = here;
    stuckFor_ += dt;
    if (stuckFor_ < stuckTime) return;
    stuckFor_ = 0;
    if (groundDistance(here, stuckFrom_) >= stuckSpeed / 3.6f * stuckTime) return;
    backOff();
}

void CarAiController::backOff() {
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
