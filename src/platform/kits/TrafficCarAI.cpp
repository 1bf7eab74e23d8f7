/*
 * Works out, once per physics step, how fast a traffic car may go and which point it should steer
 * at. The step first updates the car's place on its lane or turn, then tests whether it was
 * knocked off, then picks the target point. The speed starts from the lane's and passes through
 * limits for the junction or turn, for agents ahead and for obstacles; a limit can lower it but
 * not raise it. Right of way is asked of the traffic system and handed back when the turn ends,
 * the car is knocked off or placed anew, or the component is disabled.
 */
#include "platform/kits/TrafficCarAI.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/kits/TrafficAgent.h"
#include "platform/kits/TrafficSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace fc {

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kCarHalfLength = 2.3f; // of the car ahead
constexpr float kPersonRadius = 0.4f;
constexpr float kCarLaneHalfWidth = 1.8f; // cars nearer the path than this are in the way
constexpr float kPersonHalfWidth = 1.9f;  // people nearer than this (plus a step) are too
constexpr float kPersonMargin = 2.5f;     // metres it stops short of a person
constexpr float kLookRange = 40;          // metres of road it looks along
constexpr float kStopLine = 0.8f;         // metres short of the lane end its bumper stops

// Drops the height, so distances and directions are measured on the ground plane and slopes or
// bouncing do not count.
Vec3 flat(Vec3 v) {
    v.y = 0;
    return v;
}
} // namespace

void TrafficCarAI::describe(ClassBuilder<TrafficCarAI>& c) {
    c.field("speedFactor", &TrafficCarAI::speedFactor);
    c.field("turnSpeed", &TrafficCarAI::turnSpeed);
    c.field("minGap", &TrafficCarAI::minGap);
    c.field("timeGap", &TrafficCarAI::timeGap);
    c.field("braking", &TrafficCarAI::braking);
    c.field("lookAhead", &TrafficCarAI::lookAhead);
    c.field("halfLength", &TrafficCarAI::halfLength);
    c.field("knockOffDistance", &TrafficCarAI::knockOffDistance);
    c.field("knockOffSideSpeed", &TrafficCarAI::knockOffSideSpeed);
    c.field("knockOffTilt", &TrafficCarAI::knockOffTilt);
    c.field("obstacleMask", &TrafficCarAI::obstacleMask);
    c.field("obstacleCheckInterval", &TrafficCarAI::obstacleCheckInterval);
    c.field("lane", &TrafficCarAI::lane);
    c.field("nextLane", &TrafficCarAI::nextLane);
    c.field("inTurn", &TrafficCarAI::inTurn);
    c.field("waiting", &TrafficCarAI::waiting);
    c.field("knockedOff", &TrafficCarAI::knockedOff);
    c.field("targetSpeed", &TrafficCarAI::targetSpeed);
    c.field("targetPoint", &TrafficCarAI::targetPoint);
    c.op("KnockOff", &TrafficCarAI::knockOff);
}

bool TrafficCarAI::placeOnLane(int laneIndex, float along) {
    TrafficSystem& sys = engine().service<TrafficSystem>();
    const TrafficGraph& g = sys.graph();
    if (laneIndex < 0 || static_cast<size_t>(laneIndex) >= g.lanes.size() ||
        g.lanes[static_cast<size_t>(laneIndex)].speed <= 0) {
        logError("TrafficCarAI on \"" + gameObject().name + "\": no usable lane " +
                 std::to_string(laneIndex) + "; it stands still");
        // With lane -1 onLane() is false, so the physics step holds targetSpeed at 0.
        lane = -1;
        return false;
    }
    // Gives up any claim held from the old place before the lane changes, since the car will not
    // finish that turn.
    sys.leaveJunction(*this);
    const TrafficLane& l = g.lanes[static_cast<size_t>(laneIndex)];
    lane = laneIndex;
    along_ = std::clamp(along, 0.0f, l.length());
    inTurn = waiting = knockedOff = granted_ = false;
    // The lane, along_, inTurn and nextLane must all be set before pointAhead() below, which reads
    // them.
    nextLane = chooseNext(lane);
    // Zero makes the next step cast a fresh ray instead of trusting a distance measured at the old
    // place.
    obstacleTimeLeft_ = 0;
    obstacleDistance_ = gapAhead_ = kInf;
    settleLeft_ = 0.5f;
    transform().setPositionAndRotation(l.start + l.direction() * along_,
                                       lookRotation(l.direction()));
    targetPoint = pointAhead(lookAhead);
    targetSpeed = 0;
    return true;
}

// Acts once; later calls return early. The lane index stays, but onLane() turns false through the
// flag, and placeOnLane() clears it. The junction is released so that a wrecked car does not keep
// others waiting.
void TrafficCarAI::knockOff() {
    if (knockedOff) return;
    knockedOff = true;
    targetSpeed = 0;
    if (attached())
        if (auto* s = engine().findService<TrafficSystem>()) s->leaveJunction(*this);
}

void TrafficCarAI::onEnable() {
    agent_ = gameObject().getComponent<TrafficAgent>();
    // Refreshes the agent's handles, because checkKnockedOff() and the speed readings go through
    // the agent to the body.
    if (agent_) agent_->findParts();
}

void TrafficCarAI::onDisable() {
    waiting = false;
    // The claim is handed back below, so the car has to ask again once it is enabled.
    granted_ = false;
    if (auto* s = engine().findService<TrafficSystem>()) s->leaveJunction(*this);
}

// Draws a following lane at random by weight, or returns -1 at a dead end. A lane within about 25
// degrees of the current direction (dot above 0.9) weighs 2, others 1.
int TrafficCarAI::chooseNext(int from) {
    TrafficSystem& sys = engine().service<TrafficSystem>();
    const TrafficLane& l = sys.graph().lanes[static_cast<size_t>(from)];
    if (l.next.empty()) return -1;
    // Straight on counts twice, so cars keep to the avenues more than they wander.
    int total = 0;
    for (int n : l.next)
        total +=
            glm::dot(sys.graph().lanes[static_cast<size_t>(n)].direction(), l.direction()) > 0.9f
                ? 2
                : 1;
    // With weights 2, 1, 1 the total is 4: a pick of 0 or 1 falls below zero at the first lane, 2
    // at the second and 3 at the third. Both loops must use the same weights.
    int pick = sys.random().range(0, total);
    for (int n : l.next) {
        pick -=
            glm::dot(sys.graph().lanes[static_cast<size_t>(n)].direction(), l.direction()) > 0.9f
                ? 2
                : 1;
        if (pick < 0) return n;
    }
    return l.next.back();
}

// The highest speed from which the car can still stop within `distance` at its planned braking,
// from v² = 2ad. With braking 6, 3 metres allow 6 m/s; zero or negative distance means stop.
float TrafficCarAI::stopSpeed(float distance) const {
    return distance <= 0 ? 0 : std::sqrt(2 * braking * distance);
}

// Walks `distance` metres along the path from the car's current place: the rest of the lane, the
// turn, then the next lane. It looks no farther than the end of that lane. Needs a valid `lane`,
// and a valid `nextLane` while in a turn.
Vec3 TrafficCarAI::pointAhead(float distance) const {
    const TrafficGraph& g = engine().service<TrafficSystem>().graph();
    const TrafficLane& l = g.lanes[static_cast<size_t>(lane)];
    if (!inTurn) {
        const float left = l.length() - along_;
        // Without a next lane the point stays at the lane's end.
        if (distance <= left || nextLane < 0)
            return l.start + l.direction() * std::min(l.length(), along_ + distance);
        distance -= left;
        const TrafficTurn turn = TrafficTurn::between(l, g.lanes[static_cast<size_t>(nextLane)]);
        // With 3 metres of lane left, a distance of 8 and a turn 10 long, 5 metres fall in the
        // turn, so t = 0.5. The 0.1 floor keeps a turn of no length from dividing by zero.
        if (distance <= turn.length) return turn.at(distance / std::max(0.1f, turn.length));
        const TrafficLane& n = g.lanes[static_cast<size_t>(nextLane)];
        return n.start + n.direction() * std::min(n.length(), distance - turn.length);
    }
    // At turnT_ 0.8 on a turn 10 long, 5 metres more give t = 1.3, which is 3 metres into the next
    // lane.
    const float t = turnT_ + distance / std::max(0.1f, turn_.length);
    if (t <= 1) return turn_.at(t);
    const TrafficLane& n = g.lanes[static_cast<size_t>(nextLane)];
    return n.start + n.direction() * std::min(n.length(), (t - 1) * turn_.length);
}

// Makes the next lane the current one and draws a new follower. The junction is released first,
// and granted_ is cleared so that the next junction needs its own grant.
void TrafficCarAI::finishTurn() {
    TrafficSystem& sys = engine().service<TrafficSystem>();
    sys.leaveJunction(*this);
    granted_ = false;
    inTurn = false;
    lane = nextLane;
    along_ = 0;
    nextLane = chooseNext(lane);
}

bool TrafficCarAI::checkKnockedOff(const Vec3& pos, const Vec3& fwd) {
    const TrafficGraph& g = engine().service<TrafficSystem>().graph();
    const TrafficLane& l = g.lanes[static_cast<size_t>(lane)];
    // Where the car should be by its own progress, on the curve or on the lane, so `off` measures
    // how far it has drifted from that point.
    const Vec3 onPath = inTurn ? turn_.at(turnT_) : l.start + l.direction() * along_;
    const float off = glm::length(flat(pos - onPath));
    // The up vector's y is the cosine of the tilt; the clamp keeps rounding just past 1 from
    // making acos return NaN.
    const float tilt = glm::degrees(std::acos(std::clamp(transform().up().y, -1.0f, 1.0f)));
    float side = 0, rise = 0;
    if (agent_)
        if (Rigidbody* b = agent_->body(); b && !b->isKinematic) {
            const Vec3 v = b->velocity();
            // Speed across the heading, either way; a car thrown sideways shows up here before it
            // is far from its path.
            side = std::abs(glm::dot(v, Vec3(fwd.z, 0, -fwd.x)));
            rise = v.y;
        }
    // Just placed, it settles on its springs first.
    if (settleLeft_ > 0) rise = 0;
    return off > knockOffDistance || tilt > knockOffTilt || side > knockOffSideSpeed || rise > 3;
}

float TrafficCarAI::limitForJunction(float v) {
    TrafficSystem& sys = engine().service<TrafficSystem>();
    const TrafficLane& l = sys.graph().lanes[static_cast<size_t>(lane)];
    const float toEnd = l.length() - along_;
    waiting = false;
    // A dead end: the centre stops 3.1 metres short by default, half the car plus the stop line.
    if (nextLane < 0) return std::min(v, stopSpeed(toEnd - halfLength - kStopLine));
    const TrafficLane& n = sys.graph().lanes[static_cast<size_t>(nextLane)];
    // Slow for a turn in time to take it at turn speed.
    if (glm::dot(n.direction(), l.direction()) < 0.9f)
        v = std::min(v, std::sqrt(turnSpeed * turnSpeed + 2 * braking * std::max(0.0f, toEnd - 2)));
    // A lane end without a junction needs no permission, and a grant holds until the turn is
    // finished.
    if (l.junction < 0 || granted_) return v;
    const float speedNow = agent_ ? glm::length(agent_->velocity()) : 0;
    // Asks early enough to still stop if refused, and never later than 12 metres out. At 12 m/s
    // with braking 6 that is 144 / 12 + 2.3 + 6 = 20.3 metres.
    const float askAt = std::max(12.0f, speedNow * speedNow / (2 * braking) + halfLength + 6);
    if (toEnd > askAt) return v;
    // While refused, the car asks again on each step and slows toward the stop line.
    granted_ = sys.requestJunction(*this, l.junction, lane, nextLane);
    if (granted_) return v;
    waiting = true;
    return std::min(v, stopSpeed(toEnd - halfLength - kStopLine));
}

// Finds the nearest agent in a straight strip along `fwd` and limits the speed by the room left.
// Things behind, beyond kLookRange or too far to the side are skipped.
float TrafficCarAI::limitForAhead(float v, const Vec3& pos, const Vec3& fwd) {
    TrafficSystem& sys = engine().service<TrafficSystem>();
    const Vec3 right{fwd.z, 0, -fwd.x};
    float gap = kInf;
    const auto consider = [&](const Vec3& p, bool person) {
        const Vec3 d = flat(p - pos);
        const float along = glm::dot(d, fwd);
        if (along <= 0 || along > kLookRange) return;
        const float lateral = std::abs(glm::dot(d, right));
        if (lateral > (person ? kPersonHalfWidth : kCarLaneHalfWidth)) return;
        // For a person minGap is taken out here because it is subtracted again below, leaving
        // kPersonMargin as the final gap. With the defaults the room is along - 5.2 for a person
        // and along - 7.6 for a car.
        const float g =
            along - halfLength - (person ? kPersonRadius + kPersonMargin - minGap : kCarHalfLength);
        gap = std::min(gap, g);
    };
    for (const TrafficSnapshot& s : sys.agents())
        if (s.agent != agent_) consider(s.position, s.kind == TrafficKind::Person);
    // The hero is treated as a person, with the same width and margin.
    if (GameObject* hero = sys.avoid(); hero && hero->activeInHierarchy())
        consider(hero->transform().position(), true);
    // Overwrites the last step's value, so this must run before limitForObstacle(), which lowers
    // it further.
    gapAhead_ = gap;
    if (gap == kInf) return v;
    const float room = gap - minGap;
    // The smaller of the headway speed and the stopping speed. A room of 6 gives 6 / 1.2 = 5 and
    // about 8.5, so 5; past about 17 metres the stopping speed is the lower one.
    return std::min(v, std::min(std::max(0.0f, room / timeGap), stopSpeed(room)));
}

// Casts a ray forward at intervals and brakes for what it last hit; between rays the stored
// distance is used unchanged.
float TrafficCarAI::limitForObstacle(float v, const Vec3& pos, const Vec3& fwd) {
    obstacleTimeLeft_ -= time().deltaTime;
    if (obstacleTimeLeft_ <= 0) {
        obstacleTimeLeft_ = obstacleCheckInterval;
        obstacleDistance_ = kInf;
        // In a turn the ray would cut the corner into the kerb's lamps and lights.
        if (!inTurn) {
            const Vec3 origin = pos + fwd * (halfLength + 0.2f) + Vec3(0, 0.7f, 0);
            // Far enough to stop from `v`, plus the gap and 6 metres to spare: 12 m/s gives 12 + 3
            // + 6 = 21, capped at 30.
            const float reach = std::min(30.0f, v * v / (2 * braking) + minGap + 6);
            RaycastHit hit;
            if (engine().service<PhysicsWorld>().raycast(origin, fwd, hit, reach,
                                                         static_cast<uint32_t>(obstacleMask),
                                                         QueryTriggers::Ignore))
                obstacleDistance_ = hit.distance;
        }
    }
    if (obstacleDistance_ == kInf) return v;
    gapAhead_ = std::min(gapAhead_, obstacleDistance_);
    return std::min(v, stopSpeed(obstacleDistance_ - minGap));
}

void TrafficCarAI::onPhysicsStep() {
    TrafficSystem& sys = engine().service<TrafficSystem>();
    const TrafficGraph& g = sys.graph();
    // The graph can be shorter than when the lane was chosen, so the index is tested before it is
    // used below.
    if (lane >= 0 && static_cast<size_t>(lane) >= g.lanes.size()) {
        logError("TrafficCarAI on \"" + gameObject().name + "\": lane " + std::to_string(lane) +
                 " is not in the graph; it stops");
        lane = -1;
    }
    if (!onLane()) {
        targetSpeed = 0;
        waiting = false;
        return;
    }
    const float dt = time().deltaTime;
    settleLeft_ -= dt;
    const Vec3 pos = transform().position();
    const TrafficLane& l = g.lanes[static_cast<size_t>(lane)];
    const Vec3 vel = agent_ ? agent_->velocity() : Vec3(0);
    if (!inTurn) {
        // Progress is measured from the real position, not added up, so it cannot drift away from
        // the car.
        along_ = std::clamp(glm::dot(flat(pos - l.start), l.direction()), 0.0f, l.length());
        // Without a grant the car stays in lane mode even at the very end, where
        // limitForJunction() holds it.
        if (along_ >= l.length() - 0.3f && nextLane >= 0 && (granted_ || l.junction < 0)) {
            inTurn = true;
            turnT_ = 0;
            turn_ = TrafficTurn::between(l, g.lanes[static_cast<size_t>(nextLane)]);
        }
    }
    if (inTurn) {
        const Vec3 tan = turn_.tangent(turnT_);
        const float tan2 = std::max(1e-3f, glm::dot(tan, tan));
        // The tangent's length is metres per unit of t, so speed along it is divided by that
        // length squared. A tangent 10 long and 5 m/s along it advance t by 0.5 per second. Moving
        // backward does not reduce t.
        turnT_ = std::min(1.0f, turnT_ + std::max(0.0f, glm::dot(vel, tan)) / tan2 * dt);
        // Being close to the curve's end also finishes it, in case the estimate of t lags behind
        // the car.
        if (turnT_ >= 1 || glm::length(flat(pos - turn_.p2)) < 0.8f) finishTurn();
    }
    const Vec3 heading = normalizedOrZero(flat(transform().forward()));
    // Uses the progress updated above. On a knock-off the step ends here, with targetSpeed already
    // set to 0.
    if (checkKnockedOff(pos, heading)) {
        knockOff();
        return;
    }
    targetPoint = pointAhead(lookAhead + 0.4f * glm::length(vel));
    Vec3 fwd = normalizedOrZero(flat(targetPoint - pos));
    if (fwd == Vec3(0)) fwd = heading;
    // Looked up again because finishTurn() may have changed `lane` since `l` was taken.
    const TrafficLane& now = g.lanes[static_cast<size_t>(lane)];
    float v = now.speed * speedFactor;
    if (inTurn)
        v = std::min(v, turnSpeed);
    else
        v = limitForJunction(v);
    v = limitForAhead(v, pos, fwd);
    // The ray follows the car's nose, while the agent check above looks toward the steering point.
    v = limitForObstacle(v, pos, heading);
    targetSpeed = std::max(0.0f, v);
}

} // namespace fc
