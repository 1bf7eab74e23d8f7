#include "app/ScriptBot.h"

#include "app/BotRoute.h"
#include "app/Watch.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/kits/CarController.h"
#include "platform/kits/TrafficSystem.h"
#include "platform/math/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

constexpr const char* kRunButton = "RunButton";
constexpr const char* kBrakeButton = "CarBrake";
constexpr float kStoppedSpeed = 0.5f; // m/s: a car this slow has arrived
constexpr float kReplan = 5;          // metres the goal may move off the planned end
constexpr float kStray = 10;          // metres off the planned road that plan again
constexpr double kStraySeconds = 3;   // at most this often
constexpr float kLaneHalf = 1.6f;     // metres either side of the car's line counted in its way
constexpr float kCarGap = 7;          // metres between car centres kept to the car ahead
constexpr double kHeldSeconds = 3;    // held up this long behind a car: pass it
constexpr double kPassSeconds = 4;    // how long a pass lasts
constexpr float kPassSide = 3.5f;     // metres left of the road a pass aims
constexpr float kProbeDrag = 5;       // face's first drag, before the rig's response is known
constexpr float kMaxDrag = 200;       // the largest drag of one frame
constexpr float kDragShare = 0.5;     // of the remaining turn asked for in one frame

bool live(const fc::GameObject* o) {
    return o && o->activeInHierarchy() && !o->isBeingDestroyed();
}

// The first live object of that name, as the runner's tap finds its button; "Name/child/..."
// walks down from it, for a part that many objects share the name of (a car's entry point).
fc::GameObject* findLive(fc::Engine& e, const std::string& name) {
    const size_t slash = name.find('/');
    const std::string head = name.substr(0, slash);
    for (const auto& o : e.objects())
        if (o->name == head && live(o.get())) {
            if (slash == std::string::npos) return o.get();
            if (fc::GameObject* part = o->child(std::string_view(name).substr(slash + 1));
                live(part))
                return part;
        }
    return nullptr;
}

float yawOf(const fc::Vec3& v) {
    return glm::degrees(std::atan2(v.x, v.z));
}

fc::Vec3 flat(fc::Vec3 v) {
    v.y = 0;
    const float n = glm::length(v);
    return n > 1e-5f ? v / n : fc::Vec3(0);
}

std::string inQuotes(const std::string& s) {
    return "\"" + s + "\"";
}

// The line as an error names it: goto "Name", hold "Button", wait for PATH.
std::string whatOf(const InputLine& l) {
    static const std::pair<InputLine::Kind, const char*> kWords[] = {
        {InputLine::Kind::Goto, "goto "},
        {InputLine::Kind::Face, "face "},
        {InputLine::Kind::Hold, "hold "},
        {InputLine::Kind::Wait, "wait for "}};
    for (const auto& [kind, word] : kWords)
        if (kind == l.kind)
            return word + (l.kind == InputLine::Kind::Wait ? l.goalPath : inQuotes(l.name));
    return inQuotes(l.name);
}

// The route a goto follows: the named object's route line (its points in the world) with
// `route`, else the object itself; null when the line is hidden or empty.
bool routeOf(const fc::GameObject& target, bool route, std::vector<fc::Vec3>& out) {
    out.clear();
    if (!route) {
        out.push_back(target.transform().position());
        return true;
    }
    const auto* line = target.getComponent<fc::LineRenderer>();
    if (!line || !line->isActiveAndEnabled() || line->positions.empty()) return false;
    for (const fc::Vec3& p : line->positions)
        out.push_back(line->useWorldSpace ? p : target.transform().transformPoint(p));
    return true;
}

} // namespace

void ScriptBot::begin(const InputLine& line, double now) {
    line_ = line;
    started_ = now;
    pressed_ = found_ = haveYaw_ = braking_ = false;
    lastDrag_ = gain_ = backTurn_ = speed_ = 0;
    anchorTime_ = now;
    lastTime_ = backUntil_ = -1;
    anchor_ = lastAt_ = fc::Vec3(0);
    roadOff_ = 0;
    plannedAt_ = passUntil_ = -1;
    heldSince_ = now;
    road_.clear();
}

ScriptBot::State ScriptBot::step(fc::Engine& engine, double now, std::string& error) {
    if (!line_) return State::Done;
    State s = State::Failed;
    switch (line_->kind) {
    case InputLine::Kind::Goto:
        s = steerTo(engine, now, error);
        break;
    case InputLine::Kind::Face:
        s = turnTo(engine, error);
        break;
    default:
        s = holdUntil(engine, error);
        break;
    }
    if (s == State::Running && now - started_ > line_->timeout) {
        char secs[32];
        std::snprintf(secs, sizeof secs, "%g", line_->timeout);
        error = whatOf(*line_) + " timed out after " + secs + " s";
        s = State::Failed;
    }
    if (s != State::Running) {
        letGo(engine);
        line_.reset();
    }
    return s;
}

// Toward the object (or along its route line to the line's end) until within reach on the
// ground: on foot the move axes in the live camera's frame, since the hero reads them
// relative to the view; driving, the throttle and steering of the car the player sits in.
ScriptBot::State ScriptBot::steerTo(fc::Engine& engine, double now, std::string& error) {
    fc::GameObject* target = findLive(engine, line_->name);
    std::vector<fc::Vec3> route;
    if (!target || !routeOf(*target, line_->route, route)) {
        if (found_) return State::Done; // taken by the hero's touch, or its route is over
        error = (target ? "no route line on " : "no active object named ") + inQuotes(line_->name);
        return State::Failed;
    }
    found_ = true;
    fc::GameObject* player = engine.findWithTag("Player");
    if (!player) {
        error = "no active object tagged \"Player\" to walk to " + inQuotes(line_->name);
        return State::Failed;
    }
    auto* car = line_->drive ? player->getComponentInParent<fc::CarController>() : nullptr;
    if (line_->drive && !car) {
        error = "no car around the player to drive to " + inQuotes(line_->name);
        return State::Failed;
    }
    fc::GameObject& mover = car ? car->gameObject() : *player;
    const fc::Vec3 at = mover.transform().position();
    // A car's own speed; a walker's from its last step (only the look-ahead needs it).
    if (car && car->body())
        speed_ = car->forwardSpeed();
    else if (lastTime_ >= 0 && now > lastTime_)
        speed_ = glm::dot(at - lastAt_, flat(mover.transform().forward())) /
                 static_cast<float>(now - lastTime_);
    lastAt_ = at;
    lastTime_ = now;
    const fc::Vec3 end = route.back();
    if (car) route = roadTo(engine, mover, route, now);
    if (glm::length(fc::Vec3(end.x - at.x, 0, end.z - at.z)) <= line_->within) {
        // A car is stopped before the line ends, so the next line starts from rest.
        if (!car || std::abs(speed_) <= kStoppedSpeed) return State::Done;
        engine.input().setAxis("MoveVertical", 0, source_);
        engine.input().setAxis("MoveHorizontal", 0, source_);
        setBrake(engine, true);
        anchorTime_ = now;
        return State::Running;
    }
    const float ahead = botroute::lookAhead(speed_);
    // A planned road keeps its progress; a route line is planned afresh from the hero each step.
    const float after = car ? progress_ : -INFINITY;
    const botroute::Aim aim = botroute::along(route, at, ahead, after);
    if (car) {
        progress_ = aim.at;
        drive(engine, mover, aim, botroute::along(route, at, 2.5f * ahead, after).point, now);
    } else {
        walk(engine, at, aim.point, now);
    }
    return State::Running;
}

// Planned again when the route's end moves off the planned end, or the car strays off the
// road (a back-up, a crash).
const std::vector<fc::Vec3>& ScriptBot::roadTo(fc::Engine& engine, fc::GameObject& car,
                                               const std::vector<fc::Vec3>& route, double now) {
    const fc::Vec3 at = car.transform().position(), end = route.back();
    const bool moved = road_.empty() || glm::length(fc::Vec3(end.x - road_.back().x, 0,
                                                             end.z - road_.back().z)) > kReplan;
    const bool strayed = roadOff_ > kStray && now - plannedAt_ > kStraySeconds;
    if (moved || strayed) {
        const fc::TrafficSystem* traffic = engine.findService<fc::TrafficSystem>();
        progress_ = roadOff_ = 0;
        plannedAt_ = now;
        // Without a lane graph (a bare scene) the route as given.
        road_ =
            traffic && traffic->graph().hasLanes()
                ? botroute::laneRoute(traffic->graph(), at, flat(car.transform().forward()), end)
                : route;
    }
    return road_;
}

void ScriptBot::drive(fc::Engine& engine, fc::GameObject& car, const botroute::Aim& aim,
                      fc::Vec3 further, double now) {
    const fc::Transform& t = car.transform();
    const botroute::Car seen{t.position(), flat(t.forward()), flat(t.right()), speed_};
    roadOff_ = aim.off;
    float left = aim.left;
    // Keep behind the traffic in the car's way; a car that stays in the way (one waiting for
    // the hero to pass, as traffic does) is passed on its left.
    fc::Vec3 target = aim.point;
    if (now < passUntil_) {
        target -= seen.right * kPassSide;
    } else if (fc::TrafficSystem* traffic = engine.findService<fc::TrafficSystem>()) {
        const float clear = botroute::clearAhead(traffic->agents(), seen, kLaneHalf, 60);
        if (clear > kCarGap + 2) heldSince_ = now;
        if (now - heldSince_ > kHeldSeconds) passUntil_ = now + kPassSeconds;
        left = std::min(left, clear - kCarGap);
    }
    botroute::Pedals p = botroute::driveTo(seen, target, further, left);
    // The first back-up swings the nose toward the aim; each next one the other way, in case
    // the aim is what blocks.
    if (stuck(seen.position, now))
        backTurn_ = backTurn_ == 0 ? (p.steer >= 0 ? -1.0f : 1.0f) : -backTurn_;
    if (now < backUntil_) // reversing on the other lock swings the nose toward the aim
        p = {-1, backTurn_, false};
    engine.input().setAxis("MoveVertical", p.throttle, source_);
    engine.input().setAxis("MoveHorizontal", p.steer, source_);
    setBrake(engine, p.brake);
}

void ScriptBot::walk(fc::Engine& engine, fc::Vec3 from, fc::Vec3 aim, double now) {
    fc::Camera* cam = fc::Camera::main(engine);
    const fc::Vec3 forward = cam ? flat(cam->transform().forward()) : fc::Vec3(0, 0, 1);
    const fc::Vec3 right = cam ? flat(cam->transform().right()) : fc::Vec3(1, 0, 0);
    fc::Vec3 dir = flat(aim - from);
    // A plain walk keeps pushing (a play-test may walk into a prop on purpose); a route walk
    // gets round what blocks it, alternating the sides.
    if (line_->route && stuck(from, now)) backTurn_ = backTurn_ > 0 ? -1.0f : 1.0f;
    if (now < backUntil_) // a step back and aside, around what blocks the way
        dir = flat(-dir + backTurn_ * fc::Vec3(dir.z, 0, -dir.x));
    engine.input().setAxis("MoveVertical", glm::dot(dir, forward), source_);
    engine.input().setAxis("MoveHorizontal", glm::dot(dir, right), source_);
    if (line_->run && !pressed_) pressed_ = engine.input().press(kRunButton, source_);
}

bool ScriptBot::stuck(fc::Vec3 at, double now) {
    if (glm::length(fc::Vec3(at.x - anchor_.x, 0, at.z - anchor_.z)) >= 1 || now < backUntil_) {
        anchor_ = at;
        anchorTime_ = now;
        return false;
    }
    if (now - anchorTime_ < kStuckSeconds) return false;
    backUntil_ = now + kBackSeconds;
    anchorTime_ = now;
    return true;
}

void ScriptBot::setBrake(fc::Engine& engine, bool on) {
    if (on == braking_) return;
    braking_ = on && engine.input().press(kBrakeButton, source_);
    if (!on) engine.input().release(kBrakeButton, source_);
}

// Look drags until the main camera's yaw points at the object. How far a drag turns the
// view is the rig's business, so the bot learns it from what its last drag did.
ScriptBot::State ScriptBot::turnTo(fc::Engine& engine, std::string& error) {
    fc::GameObject* target = findLive(engine, line_->name);
    if (!target) {
        error = "no active object named " + inQuotes(line_->name);
        return State::Failed;
    }
    fc::Camera* cam = fc::Camera::main(engine);
    if (!cam) {
        error = "no main camera to turn toward " + inQuotes(line_->name);
        return State::Failed;
    }
    const float yaw = yawOf(cam->transform().forward());
    const fc::Vec3 to = target->transform().position() - cam->transform().position();
    const float turn = fc::deltaAngle(yaw, yawOf(to));
    if (haveYaw_ && lastDrag_ != 0) {
        const float seen = fc::deltaAngle(lastYaw_, yaw);
        if (std::abs(seen) > 0.01f) {
            const float g = seen / lastDrag_;
            gain_ = gain_ == 0 ? g : 0.5f * (gain_ + g);
        }
    }
    haveYaw_ = true;
    lastYaw_ = yaw;
    if (std::abs(turn) <= kFaceTolerance) return State::Done;
    lastDrag_ = gain_ == 0 ? std::copysign(kProbeDrag, turn)
                           : std::clamp(kDragShare * turn / gain_, -kMaxDrag, kMaxDrag);
    engine.input().addAxisDelta("RotateHorizontal", lastDrag_);
    return State::Running;
}

// hold (the button down while waiting) and wait: done on the first frame the path reads
// the value; a goal already met presses nothing.
ScriptBot::State ScriptBot::holdUntil(fc::Engine& engine, std::string& error) {
    if (readWatchPath(engine, line_->goalPath) == line_->goalValue) return State::Done;
    if (line_->kind == InputLine::Kind::Hold && !pressed_) {
        pressed_ = engine.input().press(line_->name, source_);
        if (!pressed_) {
            error = "no button named " + inQuotes(line_->name);
            return State::Failed;
        }
    }
    return State::Running;
}

void ScriptBot::letGo(fc::Engine& engine) {
    if (line_->kind == InputLine::Kind::Goto) {
        engine.input().setAxis("MoveVertical", 0, source_);
        engine.input().setAxis("MoveHorizontal", 0, source_);
        setBrake(engine, false);
    }
    if (pressed_)
        engine.input().release(line_->kind == InputLine::Kind::Hold ? line_->name : kRunButton,
                               source_);
    pressed_ = false;
}
