#pragma once
// A traffic car's brain: follows its lane, picks a turn at each junction, keeps its gap to
// what is ahead, yields at junctions and brakes for people, the hero and obstacles. Each
// physics step it writes `targetSpeed` and `targetPoint` for the car's TrafficCarDriver.
// A car pushed off its path (the rope, a crash, a blast) is knocked off and stops driving.
#include "platform/core/Component.h"
#include "platform/kits/TrafficGraph.h"

#include <limits>

namespace fc {

class TrafficAgent;

class TrafficCarAI : public Component {
    FC_COMPONENT(TrafficCarAI, fc::Component)
public:
    float speedFactor = 1;       // share of the lane's speed it drives at
    float turnSpeed = 6;         // metres per second through a turn
    float minGap = 3;            // metres kept to the thing ahead when standing
    float timeGap = 1.2f;        // seconds of headway kept while moving
    float braking = 6;           // metres per second² its stops are planned with
    float lookAhead = 5;         // metres of path it steers toward (plus 0.4 s of speed)
    float halfLength = 2.3f;     // metres from its centre to the bumper
    float knockOffDistance = 3;  // metres off its path that end the drive
    float knockOffSideSpeed = 4; // metres per second sideways that end the drive
    float knockOffTilt = 40;     // degrees of roll or pitch that end the drive
    int32_t obstacleMask = 1 << 0 | 1 << 13 | 1 << 16; // what the forward ray brakes for
    float obstacleCheckInterval = 0.2f;                // seconds between forward rays

    // Read-only state, for watch paths.
    int32_t lane = -1;     // the lane it is on (or turning out of)
    int32_t nextLane = -1; // the lane it turns into at the end of this one
    bool inTurn = false;   // inside the junction, on the curve into nextLane
    bool waiting = false;  // held at the junction by a car that goes first
    bool knockedOff = false;
    float targetSpeed = 0; // metres per second
    Vec3 targetPoint{0};   // where it steers

    // Puts the car on `laneIndex`, `along` metres from its start, facing along it. False
    // (logged) when the graph has no such lane.
    bool placeOnLane(int laneIndex, float along);
    bool onLane() const { return lane >= 0 && !knockedOff; }
    // Ends the drive for good (until placed again).
    void knockOff();
    // Metres to the nearest thing ahead it is braking for (infinity when none).
    float gapAhead() const { return gapAhead_; }

    void onEnable() override;
    void onDisable() override;
    void onPhysicsStep() override;

private:
    int chooseNext(int from);
    Vec3 pointAhead(float distance) const;
    float limitForJunction(float v);
    float limitForAhead(float v, const Vec3& pos, const Vec3& fwd);
    float limitForObstacle(float v, const Vec3& pos, const Vec3& fwd);
    bool checkKnockedOff(const Vec3& pos, const Vec3& fwd);
    void finishTurn();
    float stopSpeed(float distance) const;

    float along_ = 0; // metres along the lane
    float turnT_ = 0; // 0..1 along the turn
    TrafficTurn turn_;
    bool granted_ = false;
    float settleLeft_ = 0; // seconds after placing when bouncing does not count
    float obstacleTimeLeft_ = 0;
    float obstacleDistance_ = std::numeric_limits<float>::infinity();
    float gapAhead_ = std::numeric_limits<float>::infinity();
    TrafficAgent* agent_ = nullptr;
};

} // namespace fc
