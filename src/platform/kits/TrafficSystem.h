#pragma once
// What the traffic of one engine shares (engine.service<TrafficSystem>()): the lane and
// walk graph, the live cars and people (a snapshot of their poses, fresh for each physics
// step and frame), the junction reservations that make cars yield, the one object traffic
// keeps clear of (the hero), and the alarms that make people run.
#include "platform/core/Handle.h"
#include "platform/core/Random.h"
#include "platform/kits/TrafficGraph.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace fc {

class Engine;
class GameObject;
class TrafficAgent;
class TrafficCarAI;

enum class TrafficKind { Car, Person };

// One live agent as of this step or frame. Valid until the next step or frame.
struct TrafficSnapshot {
    Vec3 position{0};
    Vec3 velocity{0};
    Vec3 forward{0, 0, 1};
    TrafficAgent* agent = nullptr;
    TrafficKind kind = TrafficKind::Car;
    bool drivesLane = false; // a car whose driver follows its lane right now
};

class TrafficSystem {
public:
    explicit TrafficSystem(Engine& engine);

    // Takes the graph, checks it (problems are logged naming `owner`) and hands it to every
    // agent from now on.
    void setGraph(TrafficGraph graph, std::string_view owner);
    const TrafficGraph& graph() const { return graph_; }

    void add(TrafficAgent& agent);
    void remove(TrafficAgent& agent);
    // Every live agent, fresh for the current physics step or frame.
    const std::vector<TrafficSnapshot>& agents();

    // The object cars brake for and people step around besides each other (the hero).
    void setAvoid(Handle<GameObject> object) { avoid_ = std::move(object); }
    GameObject* avoid() const { return avoid_.get(); }

    // Junctions: a car asks before it enters junction `junction` from lane `from` into
    // lane `to`; it is let in when no car inside crosses its way and no car that has waited
    // longer at that junction would. Granted cars hold it until they leave.
    bool requestJunction(const TrafficCarAI& car, int junction, int from, int to);
    void leaveJunction(const TrafficCarAI& car);
    int carsInJunction(int junction) const;

    // People within `radius` metres of `position` run from it (gunfire, explosions); the
    // number of people alarmed.
    int alarm(const Vec3& position, float radius);

    Random& random() { return random_; }
    Engine& engine() const { return engine_; }

private:
    bool snapshotFresh() const;
    static TrafficSnapshot snapshotOf(TrafficAgent& a);
    struct Claim {
        const TrafficCarAI* car = nullptr;
        int junction = -1, from = -1, to = -1;
        double since = 0, lastAsk = 0;
    };
    bool conflicts(int fromA, int toA, int fromB, int toB) const;
    double now() const;

    Engine& engine_;
    TrafficGraph graph_;
    std::vector<TrafficAgent*> registered_;
    std::vector<TrafficSnapshot> snapshot_;
    uint64_t snapshotFrame_ = ~0ull, snapshotStep_ = ~0ull;
    Handle<GameObject> avoid_;
    std::vector<Claim> inside_, waiting_;
    Random random_{0x7a11c};
};

} // namespace fc
