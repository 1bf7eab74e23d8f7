#pragma once
// A person of the traffic walking the walk graph: along the pavements, over the roads only
// by the crossings (and only once no car comes), stepping around other people and the
// hero, and running away from alarms and from a car that drives at it. Moves its own
// transform each frame (its body is kinematic) and plays the walk, idle and run states
// through two animator parameters.
#include "platform/core/Component.h"

#include <string>

namespace fc {

class Animator;

class TrafficWalker : public Component {
    FC_COMPONENT(TrafficWalker, fc::Component)
public:
    float walkSpeed = 1.3f;                 // metres per second
    float runSpeed = 4;                     // metres per second
    float fleeSeconds = 6;                  // how long it runs after a fright
    float personalSpace = 0.7f;             // metres it keeps from other people
    float sidewalkSpread = 1.2f;            // metres it may walk off the middle of its path
    float crossingLookDistance = 18;        // metres of road it checks for cars before crossing
    float carScareDistance = 7;             // metres: a car this close driving at it scares it
    std::string moveParameter = "vertical"; // float: 1 walking, -1 standing; empty: none
    std::string runParameter = "Running";   // bool; empty: none
    Handle<Animator> animator;              // found on the object when empty
    bool joinNearest = false; // placed in a scene: steps onto the nearest pavement edge

    // Read-only state, for watch paths.
    int32_t edge = -1;    // the walk edge it is on
    int32_t toNode = -1;  // the node it walks to
    bool running = false; // fleeing
    bool waiting = false; // at a crossing, for a car to pass

    // Puts it on walk edge `edgeIndex` at fraction `t` from node a, walking toward b when
    // `towardB`. False (logged) when the graph has no such edge.
    bool placeOnEdge(int edgeIndex, float t, bool towardB);
    // Runs away from `danger` for fleeSeconds.
    void runFrom(const Vec3& danger);
    Vec3 velocity() const { return velocity_; }
    // Puts it on the pavement edge nearest where it stands, walking the way it faces more
    // nearly. False when the graph has no pavement.
    bool joinNearestEdge();

    void onEnable() override;
    void onFrame() override;

private:
    int fromNode() const;
    void arrive();
    bool crossingClear(int edgeIndex) const;
    bool carComing(const Vec3& pos) const;
    float sideStep(const Vec3& pos, const Vec3& dir) const;
    void animate(bool moving);

    float along_ = 0; // metres from the start node
    float side_ = 0;  // metres right of the edge's middle line
    float speedFactor_ = 1;
    float fleeLeft_ = 0;
    Vec3 danger_{0};
    Vec3 velocity_{0};
    int lastMove_ = 0; // the move parameter written last: 1, -1, or 0 for none
    int lastRun_ = -1;
};

} // namespace fc
