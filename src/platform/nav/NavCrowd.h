#pragma once
// The crowd of agents moving on one navigation mesh, addressed by slot index. Internal to
// the navigation kind: NavMeshWorld owns it and NavMeshAgent drives its own slot.
#include "platform/nav/NavTypes.h"

#include <memory>
#include <optional>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;

namespace fc {

struct NavAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float maxSpeed = 3.5f;        // metres per second
    float maxAcceleration = 8.0f; // metres per second squared
    int areaMask = kNavAllAreas;
    bool avoidance = true;
};

// How far the goal is, once it is among the next few corners.
struct NavGoalDistance {
    float alongPath = 0; // metres along the remaining corners
    float straight = 0;  // horizontal metres in a straight line
};

class NavCrowd {
public:
    NavCrowd();
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Starts an empty crowd on `mesh`; `query` serves the full path searches. Drops every agent.
    bool init(const dtNavMesh* mesh, dtNavMeshQuery* query, int capacity, float maxRadius,
              const Vec3& halfExtents);
    void clear();
    bool ready() const { return crowd_ != nullptr; }
    int capacity() const { return capacity_; }
    bool full() const { return count_ >= capacity_; }
    float maxRadius() const { return maxRadius_; }

    // A slot for an agent put on the mesh point nearest `position`; -1 when off the mesh or full.
    int add(const Vec3& position, const NavAgentParams& params);
    void remove(int slot);
    void setParams(int slot, const NavAgentParams& params);

    // Plans a full path from the agent to the mesh point nearest `target` now and hands it to
    // the agent; `end` gets the path's last point. `truncated` reports a path cut to fit.
    NavPathStatus setTarget(int slot, const Vec3& target, Vec3& end, bool& truncated);
    void clearTarget(int slot);
    void stopNow(int slot);
    // Moves the agent onto the mesh near `position` without planning; false when off the mesh.
    bool place(int slot, const Vec3& position);

    Vec3 position(int slot) const;
    Vec3 velocity(int slot) const;
    bool pending(int slot) const;
    bool hasTarget(int slot) const;
    std::optional<NavGoalDistance> goalDistance(int slot) const;
    // The straight path from the agent to its target; empty without one.
    std::vector<Vec3> corners(int slot) const;

    void update(float seconds);

private:
    int filterSlot(int areaMask);

    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd_;
    dtNavMeshQuery* query_ = nullptr;
    int capacity_ = 0;
    int count_ = 0;
    float maxRadius_ = 0;
    Vec3 halfExtents_{2, 4, 2};
    std::vector<int> filterMasks_; // area mask of each query filter slot in use
};

} // namespace fc
