/*
 * Moves a person along the walk graph by two numbers: the distance from the node it left and the
 * offset to the right of the edge's middle line. Each frame onFrame settles fright and waiting,
 * advances both numbers and derives the pose from them, so a change made to the transform
 * elsewhere is overwritten. At the end of an edge arrive() picks the next one and converts the
 * current place into its terms. Cars and other people are seen through the shared snapshot of
 * TrafficSystem.
 */
#include "platform/kits/TrafficWalker.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/kits/TrafficAgent.h"
#include "platform/kits/TrafficSystem.h"

#include <algorithm>
#include <cmath>

namespace fc {

namespace {
Vec3 flatten(Vec3 v) {
    v.y = 0;
    return v;
}
// For a horizontal direction: facing +z (0, 0, 1) gives +x (1, 0, 0).
Vec3 rightOf(const Vec3& d) {
    return {d.z, 0, -d.x};
}
constexpr float kCrossingWeight = 0.5f; // a crossing is taken half as often as a pavement
constexpr float kTurnDegreesPerSecond = 400;
} // namespace

// The names are strings apart from the members, so renaming a member does not rename the described
// field. The progress along the edge and the side offset are not described.
void TrafficWalker::describe(ClassBuilder<TrafficWalker>& c) {
    c.field("walkSpeed", &TrafficWalker::walkSpeed);
    c.field("runSpeed", &TrafficWalker::runSpeed);
    c.field("fleeSeconds", &TrafficWalker::fleeSeconds);
    c.field("personalSpace", &TrafficWalker::personalSpace);
    c.field("sidewalkSpread", &TrafficWalker::sidewalkSpread);
    c.field("crossingLookDistance", &TrafficWalker::crossingLookDistance);
    c.field("carScareDistance", &TrafficWalker::carScareDistance);
    c.field("moveParameter", &TrafficWalker::moveParameter);
    c.field("runParameter", &TrafficWalker::runParameter);
    c.field("animator", &TrafficWalker::animator);
    c.field("joinNearest", &TrafficWalker::joinNearest);
    c.field("edge", &TrafficWalker::edge);
    c.field("toNode", &TrafficWalker::toNode);
    c.field("running", &TrafficWalker::running);
    c.field("waiting", &TrafficWalker::waiting);
}

void TrafficWalker::onEnable() {
    if (!animator)
        if (auto* a = gameObject().getComponent<Animator>()) animator = a->handleAs<Animator>();
    // Neither value can equal what animate() compares it with (1 or -1, and 0 or 1), so both
    // parameters are written afresh after each enabling.
    lastMove_ = 0;
    lastRun_ = -1;
    if (auto* a = gameObject().getComponent<TrafficAgent>()) a->findParts();
}

// The fraction is measured from the node it walks away from, whichever end that is: on a 20 m
// edge, 0.25 puts it 5 m past a when heading for b, and 5 m past b when heading for a. Side offset
// and pace are drawn anew, so people on one edge neither line up nor keep step, and any flight or
// wait ends.
bool TrafficWalker::placeOnEdge(int edgeIndex, float t, bool towardB) {
    TrafficSystem& sys = engine().service<TrafficSystem>();
    const TrafficGraph& g = sys.graph();
    if (edgeIndex < 0 || static_cast<size_t>(edgeIndex) >= g.walkEdges.size()) {
        logError("TrafficWalker on \"" + gameObject().name + "\": no walk edge " +
                 std::to_string(edgeIndex) + "; it stands still");
        edge = -1;
        return false;
    }
    const TrafficWalkEdge& e = g.walkEdges[static_cast<size_t>(edgeIndex)];
    edge = edgeIndex;
    toNode = towardB ? e.b : e.a;
    // fromNode() reads both edge and toNode, so they have to be set before this.
    const Vec3 a = g.walkNodes[static_cast<size_t>(fromNode())];
    const Vec3 b = g.walkNodes[static_cast<size_t>(toNode)];
    along_ = std::clamp(t, 0.0f, 1.0f) * glm::length(flatten(b - a));
    side_ = sys.random().range(-sidewalkSpread, sidewalkSpread) * (e.crossing ? 0.6f : 1.0f);
    speedFactor_ = sys.random().range(0.85f, 1.15f);
    running = waiting = false;
    fleeLeft_ = 0;
    const Vec3 dir = normalizedOrZero(flatten(b - a));
    transform().setPositionAndRotation(a + (b - a) * std::clamp(t, 0.0f, 1.0f) +
                                           rightOf(dir) * side_,
                                       lookRotation(dir == Vec3(0) ? kForward : dir));
    velocity_ = Vec3(0);
    return true;
}

bool TrafficWalker::joinNearestEdge() {
    const TrafficGraph& g = engine().service<TrafficSystem>().graph();
    float t = 0;
    const int k = g.nearestWalkEdge(transform().position(), t);
    if (k < 0) return false;
    const TrafficWalkEdge& e = g.walkEdges[static_cast<size_t>(k)];
    const Vec3 ab = g.walkNodes[static_cast<size_t>(e.b)] - g.walkNodes[static_cast<size_t>(e.a)];
    // A person facing square to the edge goes toward b. When heading for a, the fraction is turned
    // round, since placeOnEdge counts from the starting node: 0.25 from a becomes 0.75 from b.
    const bool towardB = glm::dot(flatten(ab), transform().forward()) >= 0;
    return placeOnEdge(k, towardB ? t : 1 - t, towardB);
}

// A new fright while already running restarts the full time and replaces the danger point.
void TrafficWalker::runFrom(const Vec3& danger) {
    danger_ = danger;
    fleeLeft_ = fleeSeconds;
    running = true;
    waiting = false;
}

int TrafficWalker::fromNode() const {
    const TrafficWalkEdge& e =
        engine().service<TrafficSystem>().graph().walkEdges[static_cast<size_t>(edge)];
    return e.a == toNode ? e.b : e.a;
}

// Any car within 4 m of the crossing's line blocks it, even a parked one. Farther out, up to
// crossingLookDistance, a car blocks only if it moves faster than 1 m/s and toward the nearest
// point of the crossing: at 10 m and 5 m/s it blocks when approaching, not when driving away.
bool TrafficWalker::crossingClear(int edgeIndex) const {
    TrafficSystem& sys = engine().service<TrafficSystem>();
    const TrafficGraph& g = sys.graph();
    const TrafficWalkEdge& e = g.walkEdges[static_cast<size_t>(edgeIndex)];
    const Vec3 a = flatten(g.walkNodes[static_cast<size_t>(e.a)]);
    const Vec3 b = flatten(g.walkNodes[static_cast<size_t>(e.b)]);
    const Vec3 ab = b - a;
    // Keeps the division below defined when both ends coincide.
    const float len2 = std::max(1e-3f, glm::dot(ab, ab));
    for (const TrafficSnapshot& s : sys.agents()) {
        if (s.kind != TrafficKind::Car) continue;
        const Vec3 p = flatten(s.position);
        const Vec3 closest = a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
        const Vec3 toCrossing = closest - p;
        const float d = glm::length(toCrossing);
        if (d < 4) return false; // a car on or at the crossing
        const Vec3 v = flatten(s.velocity);
        if (d < crossingLookDistance && glm::length(v) > 1 && glm::dot(v, toCrossing) > 0)
            return false;
    }
    return true;
}

// Splits the way from car to person into a part along the car's velocity and a part across it. For
// a car at the origin doing 10 m/s along +z and a person at (1, 0, 5), that is 5 m ahead and 1 m
// off its line, under the 1.5 m limit, so it scares. The speed test also keeps the divisions away
// from zero.
bool TrafficWalker::carComing(const Vec3& pos) const {
    for (const TrafficSnapshot& s : engine().service<TrafficSystem>().agents()) {
        if (s.kind != TrafficKind::Car) continue;
        const Vec3 d = flatten(pos - s.position);
        const float dist = glm::length(d);
        const Vec3 v = flatten(s.velocity);
        const float speed = glm::length(v);
        if (dist > carScareDistance || speed < 2) continue;
        // Its way runs through here: ahead of it and within a step of its line.
        const float ahead = glm::dot(d, v) / speed;
        const float off = std::abs(d.x * v.z - d.z * v.x) / speed;
        if (ahead > 0 && off < 1.5f) return true;
    }
    return false;
}

// Gives a signed push, positive to the right, that grows from 0 at twice personalSpace to nearly 1
// at contact. With 0.7 m of space, someone 0.7 m away adds 0.5. Pushes add up, so equal neighbours
// on both sides cancel out. With no personalSpace everyone is out of reach before the division.
float TrafficWalker::sideStep(const Vec3& pos, const Vec3& dir) const {
    TrafficSystem& sys = engine().service<TrafficSystem>();
    const Vec3 right = rightOf(dir);
    float push = 0;
    const float reach = personalSpace * 2;
    const auto away = [&](const Vec3& other) {
        const Vec3 d = flatten(pos - other);
        const float dist = glm::length(d);
        if (dist >= reach || dist < 1e-4f) return;
        // Step to the side away from them; someone straight ahead is passed on the right.
        float s = glm::dot(d, right);
        if (std::abs(s) < 0.05f) s = 0.05f;
        push += (s > 0 ? 1.0f : -1.0f) * (reach - dist) / reach;
    };
    for (const TrafficSnapshot& s : sys.agents())
        if (s.kind == TrafficKind::Person && &s.agent->gameObject() != &gameObject())
            away(s.position);
    if (GameObject* hero = sys.avoid(); hero && hero->activeInHierarchy())
        away(hero->transform().position());
    return push;
}

void TrafficWalker::arrive() {
    TrafficSystem& sys = engine().service<TrafficSystem>();
    const TrafficGraph& g = sys.graph();
    const int node = toNode;
    const Vec3 here = g.walkNodes[static_cast<size_t>(node)];
    const auto& at = g.walkEdgesAt[static_cast<size_t>(node)];
    const auto otherEnd = [&](int ei) {
        const TrafficWalkEdge& e = g.walkEdges[static_cast<size_t>(ei)];
        return e.a == node ? e.b : e.a;
    };
    // Stays the choice at a dead end, so the person turns round there.
    int pick = edge;
    if (running) {
        // Away from the danger: the way whose far end lies farthest from it.
        float best = -1;
        // The edge it came by is a candidate as well, so a fleeing person may turn back at a node.
        for (int ei : at) {
            const float d =
                glm::length(flatten(g.walkNodes[static_cast<size_t>(otherEnd(ei))] - danger_));
            if (d > best) best = d, pick = ei;
        }
    } else if (at.size() > 1) {
        // A weighted draw over the other edges: with two pavements and a crossing the weights are
        // 1, 1 and 0.5, so the crossing is taken one time in five. The pick is set before the
        // test, so rounding that leaves a little of r over still ends on a valid edge.
        float total = 0;
        for (int ei : at)
            if (ei != edge)
                total += g.walkEdges[static_cast<size_t>(ei)].crossing ? kCrossingWeight : 1;
        float r = sys.random().range(0.0f, total);
        for (int ei : at) {
            if (ei == edge) continue;
            r -= g.walkEdges[static_cast<size_t>(ei)].crossing ? kCrossingWeight : 1;
            pick = ei;
            if (r <= 0) break;
        }
    }
    const int next = otherEnd(pick);
    const Vec3 dir = normalizedOrZero(flatten(g.walkNodes[static_cast<size_t>(next)] - here));
    // Carry the current place over into the new edge's frame, so corners do not jump.
    const Vec3 rel = flatten(transform().position() - here);
    edge = pick;
    toNode = next;
    along_ = std::max(0.0f, glm::dot(rel, dir));
    const float spread =
        sidewalkSpread * (g.walkEdges[static_cast<size_t>(pick)].crossing ? 0.6f : 1.0f);
    side_ = std::clamp(glm::dot(rel, rightOf(dir)), -spread, spread);
    // Someone fleeing crosses without looking. The wait is decided only here, so once under way a
    // person does not stop halfway for a new car.
    waiting = g.walkEdges[static_cast<size_t>(pick)].crossing && !running && !crossingClear(pick);
}

void TrafficWalker::animate(bool moving) {
    Animator* a = animator.get();
    // Leaves the remembered values alone, so a change that happens while the animator is off is
    // written once it is back on.
    if (!a || !a->isActiveAndEnabled()) return;
    const int move = moving ? 1 : -1;
    // An empty parameter name is a controller without that parameter.
    if (move != lastMove_ && !moveParameter.empty())
        a->setFloat(moveParameter, static_cast<float>(move));
    if (static_cast<int>(running) != lastRun_ && !runParameter.empty())
        a->setBool(runParameter, running);
    lastMove_ = move;
    lastRun_ = running ? 1 : 0;
}

void TrafficWalker::onFrame() {
    TrafficSystem& sys = engine().service<TrafficSystem>();
    const TrafficGraph& g = sys.graph();
    // Checked each frame because setGraph may have put in a graph with fewer edges or nodes.
    // Without joinNearest, or with no edge to join, it stands still.
    if (edge < 0 || static_cast<size_t>(edge) >= g.walkEdges.size() || toNode < 0 ||
        static_cast<size_t>(toNode) >= g.walkNodes.size()) {
        if (joinNearest && g.hasWalks() && joinNearestEdge()) return;
        edge = -1;
        velocity_ = Vec3(0);
        animate(false);
        return;
    }
    const float dt = time().deltaTime;
    const Vec3 pos = transform().position();
    // The danger is put one metre behind its back, not at the car, so it normally runs on the way
    // it faces instead of turning round.
    if (!running && carComing(pos)) runFrom(pos - transform().forward());
    if (running && (fleeLeft_ -= dt) <= 0) running = false;

    const TrafficWalkEdge& e = g.walkEdges[static_cast<size_t>(edge)];
    Vec3 a = g.walkNodes[static_cast<size_t>(fromNode())];
    Vec3 b = g.walkNodes[static_cast<size_t>(toNode)];
    Vec3 dir = normalizedOrZero(flatten(b - a));
    float len = glm::length(flatten(b - a));
    if (running && glm::dot(dir, flatten(danger_ - pos)) > 0 &&
        glm::length(flatten(danger_ - pos)) < 30) {
        // Heading into the danger: turn back along the same edge.
        toNode = fromNode();
        std::swap(a, b);
        dir = -dir;
        along_ = std::max(0.0f, len - along_);
        side_ = -side_;
    }
    // Asked again each frame while waiting, until the crossing is clear.
    if (waiting && crossingClear(edge)) waiting = false;
    const float speed = waiting ? 0 : (running ? runSpeed : walkSpeed * speedFactor_);
    const float spread = sidewalkSpread * (e.crossing ? 0.6f : 1.0f);
    side_ = std::clamp(side_ + sideStep(pos, dir) * 1.5f * dt, -spread, spread);
    along_ += speed * dt;
    if (along_ >= len) {
        arrive(); // the next frame walks on along the new edge
        animate(!waiting);
        return;
    }
    // On a crossing the dip below reaches its full depth 1 m from either end: 0.5 m in, the person
    // is lowered by half of it.
    const float t = len > 0 ? along_ / len : 1;
    Vec3 target = a + (b - a) * t + rightOf(dir) * side_;
    // Crossings dip from the kerb to the road and back up.
    if (e.crossing) target.y -= e.dip * std::clamp(std::min(t, 1 - t) * len / 1.0f, 0.0f, 1.0f);
    Quat face = transform().rotation();
    if (speed > 0) face = rotateTowards(face, lookRotation(dir), kTurnDegreesPerSecond * dt);
    transform().setPositionAndRotation(target, face);
    // Worked out from the actual move, so it includes side steps and the dip; a zero time step
    // gives no speed.
    velocity_ = dt > 0 ? (target - pos) / dt : Vec3(0);
    animate(speed > 0);
}

} // namespace fc
