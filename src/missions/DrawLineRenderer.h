#pragma once
// The route line on the ground: each physics step while a route is asked for, a navigation
// agent plans from just ahead of the character to the destination, and the line takes the
// route's corners, lifted to `Difference` where they run low.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/math/Math.h"

#include <cstdint>
#include <vector>

namespace fc {
class LineRenderer;
class NavMeshAgent;
} // namespace fc

class DrawLineRenderer : public fc::Component {
    FC_COMPONENT(DrawLineRenderer, fc::Component)
public:
    fc::Handle<fc::NavMeshAgent> agent; // plans routes only
    fc::Handle<fc::LineRenderer> line;
    bool doCreatePath = false;
    float Difference = 1; // the height of low route corners
    fc::Vec3 DestinationPos{0};
    fc::Handle<fc::GameObject> destination;
    fc::Handle<fc::GameObject> characterObj; // where the route starts
    std::vector<fc::Handle<fc::GameObject>> objsToFollows;
    int32_t targetIndex = 0;

    static constexpr float kAhead = 6;        // the route starts this far ahead of the character
    static constexpr float kLowCorner = 1.5f; // corners at or below this height are lifted

    void ShowPath(fc::GameObject* hero, fc::GameObject* target);
    void HidePath();
    void SetDestination();
    // One route from the character to the destination (its position kept in DestinationPos)
    // into the line, now.
    void UpdateRoute();

    void onPhysicsStep() override;
};
