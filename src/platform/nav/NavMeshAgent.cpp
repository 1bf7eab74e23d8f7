/*
 * Steers one object through its slot in the world's crowd. Enabling enlists the agent, and
 * attached later supplies the slot. Around each crowd update, beforeCrowdStep passes on speed and
 * teleports, and afterCrowdStep copies the new position and heading to the object and detects
 * arrival. The destination is stored here and not just in the crowd, so plan can repeat the search
 * whenever the slot's path is lost.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshWorld.h"

#include <algorithm>
#include <cmath>

namespace fc {

namespace {
// Closer than this (or than one frame's travel) to where it should stop, the agent has arrived.
constexpr float kArriveTolerance = 0.05f;
// Moving the object by more than this between steps counts as a teleport by game code.
constexpr float kMovedTolerance = 1e-3f;
} // namespace

void NavMeshAgent::describe(ClassBuilder<NavMeshAgent>& c) {
    c.field("speed", &NavMeshAgent::speed);
    c.field("angularSpeed", &NavMeshAgent::angularSpeed);
    c.field("acceleration", &NavMeshAgent::acceleration);
    c.field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    c.field("autoBraking", &NavMeshAgent::autoBraking);
    c.field("radius", &NavMeshAgent::radius);
    c.field("height", &NavMeshAgent::height);
    c.field("baseOffset", &NavMeshAgent::baseOffset);
    c.field("areaMask", &NavMeshAgent::areaMask);
    c.field("obstacleAvoidance", &NavMeshAgent::obstacleAvoidance);
    c.field("updatePosition", &NavMeshAgent::updatePosition);
    c.field("updateRotation", &NavMeshAgent::updateRotation);
    c.field("isStopped", &NavMeshAgent::isStopped);
    c.op("Stop", &NavMeshAgent::stopOp);
    c.op("Resume", &NavMeshAgent::resumeOp);
    c.op("ResetPath", &NavMeshAgent::resetPathOp);
}

// The object sits baseOffset above the mesh, so the offset is taken off going into the crowd and
// added again coming out.
Vec3 NavMeshAgent::meshPoint() const {
    return transform().position() - Vec3(0, baseOffset, 0);
}

NavMeshWorld* NavMeshAgent::world() const {
    return &engine().service<NavMeshWorld>();
}

void NavMeshAgent::onEnable() {
    world()->enlist(*this);
}

void NavMeshAgent::onDisable() {
    // Uses findService because the world may already be gone when the object is switched off.
    if (auto* w = engine().findService<NavMeshWorld>()) w->delist(*this);
    slot_ = -1;
    hasDestination_ = false;
    arrived_ = false;
    truncated_ = false;
    status_ = NavPathStatus::Invalid;
}

// The lower bounds keep a zero or negative field from reaching the crowd; radius, for one, also
// sets its query ranges.
NavAgentParams NavMeshAgent::crowdParams() const {
    NavAgentParams p;
    p.radius = std::max(0.05f, radius);
    p.height = std::max(0.1f, height);
    p.maxSpeed = std::max(0.0f, speed);
    p.maxAcceleration = std::max(0.0f, acceleration);
    p.areaMask = areaMask;
    p.avoidance = obstacleAvoidance;
    return p;
}

void NavMeshAgent::attached(int slot) {
    slot_ = slot;
    offMeshLogged_ = false;
    // Without this the next beforeCrowdStep would compare against an old position and take the
    // difference for a teleport.
    lastWritten_ = transform().position();
    // A new slot starts without a path, so a destination that is still open is planned again.
    if (hasDestination_ && !arrived_) plan();
}

void NavMeshAgent::notOnMesh() {
    // Reported once per stretch off the mesh; attached rearms the message.
    if (offMeshLogged_) return;
    offMeshLogged_ = true;
    logError("NavMeshAgent on '" + gameObject().name +
             "': too far from the navigation mesh to join it; it waits until it is near");
}

bool NavMeshAgent::ensureOnMesh() {
    return slot_ >= 0 || world()->attach(*this);
}

// Searches from the slot's present place to destination_ and refreshes the path state, including
// arrived_. It leaves hasDestination_ alone, so the caller decides whether a failed search gives
// up the destination.
bool NavMeshAgent::plan() {
    Vec3 end{0};
    bool truncated = false;
    status_ = world()->crowd().setTarget(slot_, destination_, end, truncated);
    arrived_ = false;
    truncated_ = truncated;
    pathEnd_ = end;
    return status_ != NavPathStatus::Invalid;
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
    if (!isActiveAndEnabled() || !ensureOnMesh()) {
        logError("NavMeshAgent on '" + gameObject().name +
                 "': SetDestination needs an active agent on the navigation mesh");
        return false;
    }
    destination_ = target;
    hasDestination_ = true;
    if (plan()) return true;
    // An unreachable spot is no error worth a line each frame: callers retry with new targets.
    hasDestination_ = false;
    return false;
}

// Moves the agent and drops its destination, unlike setNextPosition, which plans to the same
// destination again. On failure the object stays or is put back where it was.
bool NavMeshAgent::Warp(const Vec3& position) {
    if (!isActiveAndEnabled()) {
        logError("NavMeshAgent on '" + gameObject().name + "': Warp needs an active agent");
        return false;
    }
    const Vec3 offset(0, baseOffset, 0);
    if (slot_ < 0) {
        const Vec3 before = transform().position();
        // The object is moved before attaching because attach receives just the agent and has to
        // find its place from there.
        transform().setPosition(position + offset);
        if (!world()->attach(*this)) {
            transform().setPosition(before);
            return false;
        }
    } else if (!world()->crowd().place(slot_, position)) {
        return false;
    }
    ResetPath();
    if (updatePosition) {
        transform().setPosition(world()->crowd().position(slot_) + offset);
        lastWritten_ = transform().position();
    }
    return true;
}

void NavMeshAgent::ResetPath() {
    hasDestination_ = false;
    arrived_ = false;
    truncated_ = false;
    status_ = NavPathStatus::Invalid;
    // Speed is not cleared, so a moving agent brakes at its acceleration limit instead of halting
    // at once.
    if (slot_ >= 0) world()->crowd().clearTarget(slot_);
}

bool NavMeshAgent::hasPath() const {
    // Arrival clears the crowd's target, so arrived_ keeps the path reported until it is reset or
    // planned again.
    return slot_ >= 0 && hasDestination_ && (arrived_ || world()->crowd().hasTarget(slot_));
}

bool NavMeshAgent::pathPending() const {
    return slot_ >= 0 && world()->crowd().pending(slot_);
}

float NavMeshAgent::remainingDistance() const {
    if (!hasPath()) return 0;
    const NavCrowd& crowd = world()->crowd();
    if (arrived_) return glm::distance(crowd.position(slot_), pathEnd_);
    const std::vector<Vec3> c = crowd.corners(slot_);
    float sum = 0;
    for (size_t i = 1; i < c.size(); ++i)
        sum += glm::distance(c[i - 1], c[i]);
    // A path longer than the crowd keeps: the rest is guessed as a straight line.
    if (truncated_) sum += glm::distance(pathEnd_, destination_);
    return sum;
}

std::vector<Vec3> NavMeshAgent::corners() const {
    if (!hasPath()) return {};
    const NavCrowd& crowd = world()->crowd();
    if (arrived_) return {crowd.position(slot_), pathEnd_};
    return crowd.corners(slot_);
}

Vec3 NavMeshAgent::velocity() const {
    return slot_ >= 0 ? world()->crowd().velocity(slot_) : Vec3(0);
}

Vec3 NavMeshAgent::nextPosition() const {
    return slot_ >= 0 ? world()->crowd().position(slot_) : meshPoint();
}

void NavMeshAgent::setNextPosition(const Vec3& position) {
    if (!isActiveAndEnabled() || !ensureOnMesh() || !world()->crowd().place(slot_, position)) {
        logError("NavMeshAgent on '" + gameObject().name +
                 "': nextPosition needs an active agent and a point near the navigation mesh");
        return;
    }
    // place has dropped the path. An agent that had arrived sets off again too, since it may now
    // be away from its goal.
    if (hasDestination_) plan();
}

// Requires a valid slot, as does afterCrowdStep: for slot -1 the crowd reports the origin, and the
// object would be moved there.
void NavMeshAgent::beforeCrowdStep() {
    NavCrowd& crowd = world()->crowd();
    const Vec3 now = transform().position();
    if (updatePosition && glm::distance(now, lastWritten_) > kMovedTolerance) {
        // Game code moved the object: the agent follows it there and keeps its destination.
        lastWritten_ = now;
        if (crowd.place(slot_, meshPoint()) && hasDestination_ && !arrived_) plan();
    }
    NavAgentParams p = crowdParams();
    // A speed of 0 holds the agent but keeps its path, so clearing isStopped lets it walk on
    // without a new search.
    if (isStopped) p.maxSpeed = 0;
    if (const auto goal = crowd.goalDistance(slot_); goal && !isStopped) {
        // Brake so that speed reaches 0 at the stopping distance: v = sqrt(2 a d).
        if (autoBraking)
            p.maxSpeed =
                std::min(p.maxSpeed, std::sqrt(2 * p.maxAcceleration *
                                               std::max(0.0f, goal->alongPath - stoppingDistance)));
        // The crowd itself slows agents within two radii of the goal; undo that, braking is ours.
        const float slowRadius = 2 * p.radius;
        // The crowd scales speed by distance / slowRadius, so this multiplies by the inverse. With
        // a radius of 0.5 and 0.25 m to go, its factor of 0.25 meets a 4 here. The 0.05 floor
        // keeps the factor finite at the goal.
        if (goal->straight < slowRadius) p.maxSpeed *= slowRadius / std::max(goal->straight, 0.05f);
    }
    crowd.setParams(slot_, p);
}

void NavMeshAgent::afterCrowdStep(float seconds) {
    NavCrowd& crowd = world()->crowd();
    const Vec3 offset(0, baseOffset, 0);
    if (updatePosition) {
        transform().setPosition(crowd.position(slot_) + offset);
        lastWritten_ = transform().position();
    }
    Vec3 flat = crowd.velocity(slot_);
    // Height is dropped so that walking on a slope turns the object without tilting it.
    flat.y = 0;
    // Below this speed the direction is mostly jitter, and a zero vector cannot be normalized.
    if (updateRotation && glm::length(flat) > 0.05f) {
        const Quat want = lookRotation(glm::normalize(flat));
        transform().setRotation(
            rotateTowards(transform().rotation(), want, angularSpeed * seconds));
    }
    if (!hasDestination_ || arrived_ || !crowd.hasTarget(slot_)) return;
    const auto goal = crowd.goalDistance(slot_);
    if (!goal) return;
    // The goal in view is merely the cut end of a longer path, so it must not count as arrival.
    if (truncated_) {
        plan(); // near the end of the part of a long path the crowd keeps
        return;
    }
    // The margin grows with the frame so a fast agent does not step past the goal unnoticed. At
    // 3.5 m/s a 0.02 s step gives 0.042, so 0.05 applies; a 0.05 s step gives 0.105.
    const float tolerance = std::max(kArriveTolerance, 0.6f * speed * seconds);
    if (goal->alongPath <= stoppingDistance + tolerance) {
        arrived_ = true;
        // Clearing the target alone would let the agent glide on while braking, hence the stopNow
        // after it. hasDestination_ stays set for hasPath and remainingDistance.
        crowd.clearTarget(slot_);
        crowd.stopNow(slot_);
    }
}

} // namespace fc
