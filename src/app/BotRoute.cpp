#include "app/BotRoute.h"

#include "platform/kits/TrafficGraph.h"
#include "platform/kits/TrafficSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <utility>

namespace botroute {

namespace {

constexpr float kTopSpeed = 12;   // m/s on a clear road (43 km/h: the city has traffic)
constexpr float kBendSlow = 0.3f; // share of the top speed left for a right-angle bend
constexpr float kBraking = 3;     // m/s² the arrival plans with, well inside the brakes
constexpr float kArriveSpeed = 1; // m/s still allowed at the end, so the last metre is driven
constexpr float kFullLock = 35;   // degrees off the aim that take full steering
constexpr float kOverSpeed = 2;   // m/s over the wanted speed that take the brake
constexpr float kThrottleGain = 0.4f;

fc::Vec2 ground(fc::Vec3 v) {
    return {v.x, v.z};
}

constexpr float kWindowAhead = 30; // metres of route past the progress so far searched
constexpr float kWindowBack = 5;   // and before it (a back-up)
constexpr float kWrongWay = 15;    // metres a lane against the car's heading counts extra

// The lane nearest `p` on the ground, lanes against `forward` counted kWrongWay further
// (none: -1); in `t` the fraction along it.
int laneAt(const fc::TrafficGraph& g, fc::Vec3 p, fc::Vec3 forward, float& t) {
    int best = -1;
    float bestCost = INFINITY;
    for (size_t i = 0; i < g.lanes.size(); ++i) {
        const fc::TrafficLane& l = g.lanes[i];
        if (l.speed <= 0) continue;
        float d = 0;
        const float share = fc::nearestOnSegment(l.start, l.end, p, d);
        const float cost =
            d + (glm::dot(ground(l.direction()), ground(forward)) < 0 ? kWrongWay : 0.0f);
        if (cost < bestCost) {
            bestCost = cost;
            best = static_cast<int>(i);
            t = share;
        }
    }
    return best;
}

} // namespace

std::vector<fc::Vec3> laneRoute(const fc::TrafficGraph& g, fc::Vec3 from, fc::Vec3 forward,
                                fc::Vec3 to) {
    float t0 = 0, t1 = 0;
    const int first = laneAt(g, from, forward, t0);
    const int last = laneAt(g, to, fc::Vec3(0), t1); // either way: a stop is on one side
    if (first < 0 || last < 0) return {to};
    const auto point = [&](int lane, float t) {
        const fc::TrafficLane& l = g.lanes[static_cast<size_t>(lane)];
        return l.start + (l.end - l.start) * t;
    };
    if (first == last && t1 >= t0) return {point(first, t0), point(last, t1), to};
    // Dijkstra over the lanes: the cost of reaching each lane's start.
    const size_t n = g.lanes.size();
    std::vector<float> cost(n, INFINITY);
    std::vector<int> prev(n, -1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    const auto relax = [&](int lane, float base) {
        const fc::TrafficLane& l = g.lanes[static_cast<size_t>(lane)];
        for (int next : l.next) {
            if (next < 0 || static_cast<size_t>(next) >= n) continue;
            const float c =
                base + fc::TrafficTurn::between(l, g.lanes[static_cast<size_t>(next)]).length;
            if (c < cost[static_cast<size_t>(next)]) {
                cost[static_cast<size_t>(next)] = c;
                prev[static_cast<size_t>(next)] = lane;
                open.push({c, next});
            }
        }
    };
    relax(first, (1 - t0) * g.lanes[static_cast<size_t>(first)].length());
    while (!open.empty()) {
        const auto [c, lane] = open.top();
        open.pop();
        if (c > cost[static_cast<size_t>(lane)] || lane == last) continue;
        relax(lane, c + g.lanes[static_cast<size_t>(lane)].length());
    }
    if (prev[static_cast<size_t>(last)] < 0) return {to};
    // Back from the goal to the first lane (at least one step: the goal may be the first
    // lane itself, reached round the block).
    std::vector<int> chain{last};
    do {
        chain.push_back(prev[static_cast<size_t>(chain.back())]);
        if (chain.back() < 0 || chain.size() > n + 1) return {to};
    } while (chain.back() != first);
    std::reverse(chain.begin(), chain.end());
    std::vector<fc::Vec3> out{point(first, t0)};
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
        const fc::TrafficLane& a = g.lanes[static_cast<size_t>(chain[i])];
        const fc::TrafficLane& b = g.lanes[static_cast<size_t>(chain[i + 1])];
        // Through the corner where the lanes' lines meet, not along the traffic's curve: a
        // follower rounds a corner off inside its line, and the curve's inside is a kerb.
        out.push_back(a.end);
        out.push_back(fc::TrafficTurn::between(a, b).p1);
        out.push_back(b.start);
    }
    out.push_back(point(last, t1));
    out.push_back(to);
    return out;
}

float clearAhead(const std::vector<fc::TrafficSnapshot>& traffic, const Car& car, float width,
                 float range) {
    float nearest = range;
    for (const fc::TrafficSnapshot& s : traffic) {
        if (s.kind != fc::TrafficKind::Car) continue;
        const fc::Vec2 d = ground(s.position) - ground(car.position);
        const float along = glm::dot(d, ground(car.forward));
        if (along > 0.5f && along < nearest && std::abs(glm::dot(d, ground(car.right))) < width)
            nearest = along;
    }
    return nearest;
}

float angleTo(fc::Vec3 forward, fc::Vec3 right, fc::Vec3 to) {
    const fc::Vec2 f = ground(forward), r = ground(right), d = ground(to);
    return glm::degrees(std::atan2(glm::dot(d, r), glm::dot(d, f)));
}

Aim along(const std::vector<fc::Vec3>& route, fc::Vec3 from, float ahead, float after) {
    if (route.empty()) return {from, 0};
    if (route.size() == 1)
        return {route.front(), glm::distance(ground(route.front()), ground(from))};
    // The nearest point: its segment, its share of the segment and the route length before it.
    size_t best = 0;
    float bestShare = 0, bestDist = INFINITY, before = 0, bestBefore = 0, total = 0;
    for (size_t i = 0; i + 1 < route.size(); ++i) {
        const fc::Vec2 a = ground(route[i]), b = ground(route[i + 1]);
        const float len = glm::distance(a, b);
        if (std::isfinite(after) &&
            (before > after + kWindowAhead || before + len < after - kWindowBack)) {
            before += len;
            continue;
        }
        const float share =
            len > 1e-4f ? std::clamp(glm::dot(ground(from) - a, b - a) / (len * len), 0.0f, 1.0f)
                        : 0.0f;
        const float d = glm::distance(ground(from), a + (b - a) * share);
        if (d < bestDist) {
            bestDist = d;
            best = i;
            bestShare = share;
            bestBefore = before;
        }
        before += len;
    }
    total = before;
    const float at =
        bestBefore + bestShare * glm::distance(ground(route[best]), ground(route[best + 1]));
    // Walk on `ahead` metres from there.
    float want = at + ahead, run = 0;
    fc::Vec3 point = route.back();
    for (size_t i = 0; i + 1 < route.size(); ++i) {
        const float len = glm::distance(ground(route[i]), ground(route[i + 1]));
        if (run + len >= want && len > 1e-4f) {
            point = route[i] + (route[i + 1] - route[i]) * ((want - run) / len);
            break;
        }
        run += len;
    }
    return {point, total - at + bestDist, at, bestDist};
}

float lookAhead(float speed) {
    return std::clamp(3 + 0.5f * std::abs(speed), 3.0f, 9.0f);
}

Pedals driveTo(const Car& car, fc::Vec3 aim, fc::Vec3 further, float left) {
    Pedals p;
    const float off = angleTo(car.forward, car.right, aim - car.position);
    p.steer = std::clamp(off / kFullLock, -1.0f, 1.0f);
    const float worst =
        std::max(std::abs(off), std::abs(angleTo(car.forward, car.right, further - car.position)));
    const float bend = std::clamp(1 - worst / 90, kBendSlow, 1.0f);
    const float stopping = std::sqrt(2 * kBraking * std::max(left, 0.0f)) + kArriveSpeed;
    const float wanted = std::min(kTopSpeed * bend, stopping);
    const float gap = wanted - car.speed;
    if (gap < -kOverSpeed)
        p.brake = true;
    else
        p.throttle = std::clamp(kThrottleGain * gap + 0.2f, 0.0f, 1.0f);
    return p;
}

} // namespace botroute
