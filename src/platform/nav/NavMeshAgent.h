#pragma once
// A path-finding agent on the navigation mesh: give it a destination and it walks there
// with the crowd, moving its object each frame (height kept on the mesh) and turning it
// toward its motion. Disabling it takes it out of the crowd and drops its path.
#include "platform/core/Component.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavTypes.h"

#include <vector>

namespace fc {

class NavMeshWorld;

class NavMeshAgent : public Component {
    FC_COMPONENT(NavMeshAgent, Component)
public:
    float speed = 3.5f;              // top speed, metres per second
    float angularSpeed = 120;        // turning, degrees per second
    float acceleration = 8;          // metres per second squared
    float stoppingDistance = 0;      // metres short of the destination where it stops
    bool autoBraking = true;         // slow down to stop at the destination
    float radius = 0.5f;             // metres
    float height = 2.0f;             // metres
    float baseOffset = 0;            // object height above the mesh, metres
    int32_t areaMask = kNavAllAreas; // areas it may walk on (bit per NavArea)
    bool obstacleAvoidance = true;   // steer around other agents
    bool updatePosition = true;      // move the object with the agent
    bool updateRotation = true;      // turn the object toward the motion
    bool isStopped = false;          // halts along the current path; false resumes

    // Plans the route to the mesh point nearest `target` now (partial when it cannot be
    // reached). False, with an error line, when the agent is not active on the mesh.
    bool SetDestination(const Vec3& target);
    // Jumps to the mesh point nearest `position` and drops the path; false when off the mesh.
    bool Warp(const Vec3& position);
    void ResetPath();
    void Stop() { isStopped = true; }
    void Resume() { isStopped = false; }

    Vec3 destination() const { return hasDestination_ ? destination_ : Vec3(0); }
    bool hasPath() const;
    bool pathPending() const;
    NavPathStatus pathStatus() const { return status_; }
    // Metres along the path to its end; 0 without a path.
    float remainingDistance() const;
    // The path as corners from the agent's position to its end; empty without a path.
    std::vector<Vec3> corners() const;
    Vec3 velocity() const;
    bool isOnNavMesh() const { return slot_ >= 0; }
    // Where the agent is on the mesh (the object follows at the next step when
    // updatePosition is set). Setting it moves the agent there and re-plans its path.
    Vec3 nextPosition() const;
    void setNextPosition(const Vec3& position);

    void onEnable() override;
    void onDisable() override;

    // ---- for NavMeshWorld ----------------------------------------------------------------
    int crowdSlot() const { return slot_; }
    void attached(int slot);
    void detached() { slot_ = -1; }
    // Logs once that the agent stands too far from the mesh to join it.
    void notOnMesh();
    NavAgentParams crowdParams() const;
    void beforeCrowdStep();
    void afterCrowdStep(float seconds);

private:
    NavMeshWorld* world() const;
    bool ensureOnMesh();
    bool plan();
    Vec3 meshPoint() const;
    void stopOp() { Stop(); }
    void resumeOp() { Resume(); }
    void resetPathOp() { ResetPath(); }

    int slot_ = -1;
    bool hasDestination_ = false;
    Vec3 destination_{0};
    Vec3 pathEnd_{0};
    NavPathStatus status_ = NavPathStatus::Invalid;
    bool truncated_ = false;
    bool arrived_ = false;
    bool offMeshLogged_ = false;
    Vec3 lastWritten_{0};
};

} // namespace fc
