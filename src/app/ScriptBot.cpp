#include "app/ScriptBot.h"

#include "app/Watch.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

constexpr const char* kRunButton = "RunButton";
constexpr float kProbeDrag = 5;   // face's first drag, before the rig's response is known
constexpr float kMaxDrag = 200;   // the largest drag of one frame
constexpr float kDragShare = 0.5; // of the remaining turn asked for in one frame

// The first live object of that name, as the runner's tap finds its button.
fc::GameObject* findLive(fc::Engine& e, const std::string& name) {
    for (const auto& o : e.objects())
        if (o->name == name && o->activeInHierarchy() && !o->isBeingDestroyed()) return o.get();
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

} // namespace

void ScriptBot::begin(const InputLine& line, double now) {
    line_ = line;
    started_ = now;
    pressed_ = found_ = haveYaw_ = false;
    lastDrag_ = gain_ = 0;
}

ScriptBot::State ScriptBot::step(fc::Engine& engine, double now, std::string& error) {
    if (!line_) return State::Done;
    State s = State::Failed;
    switch (line_->kind) {
    case InputLine::Kind::Goto:
        s = steerTo(engine, error);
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

// Full stick toward the object, turned into the live camera's frame on the ground, since
// the hero (or the car) reads the move axes relative to the view.
ScriptBot::State ScriptBot::steerTo(fc::Engine& engine, std::string& error) {
    fc::GameObject* target = findLive(engine, line_->name);
    if (!target) {
        if (found_) return State::Done; // taken by the hero's touch, or gone: the walk is over
        error = "no active object named " + inQuotes(line_->name);
        return State::Failed;
    }
    found_ = true;
    fc::GameObject* player = engine.findWithTag("Player");
    if (!player) {
        error = "no active object tagged \"Player\" to walk to " + inQuotes(line_->name);
        return State::Failed;
    }
    const fc::Vec3 to = target->transform().position() - player->transform().position();
    if (glm::length(fc::Vec3(to.x, 0, to.z)) <= line_->within) return State::Done;
    fc::Camera* cam = fc::Camera::main(engine);
    const fc::Vec3 forward = cam ? flat(cam->transform().forward()) : fc::Vec3(0, 0, 1);
    const fc::Vec3 right = cam ? flat(cam->transform().right()) : fc::Vec3(1, 0, 0);
    const fc::Vec3 dir = flat(to);
    engine.input().setAxis("MoveVertical", glm::dot(dir, forward), source_);
    engine.input().setAxis("MoveHorizontal", glm::dot(dir, right), source_);
    if (line_->run && !pressed_) pressed_ = engine.input().press(kRunButton, source_);
    return State::Running;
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
    }
    if (pressed_)
        engine.input().release(line_->kind == InputLine::Kind::Hold ? line_->name : kRunButton,
                               source_);
    pressed_ = false;
}
