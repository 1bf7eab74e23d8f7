#pragma once
// A volume sensor: the objects with a collider on `detectLayers` whose centre lies inside a
// box on its object, refreshed each physics step (`Pulse`). Each object is listed once, in the
// order its first collider was created, so two sensors over the same world list the same things.
// A collider on a body counts for the body's object; the sensor's own object and its
// children are never listed, and trigger colliders are not seen. A pulse sees the world as
// of the last physics step (a static collider moved since is seen after the next one).
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <cstdint>
#include <vector>

namespace fc {

class GameObject;

class TriggerSensor : public Component {
    FC_COMPONENT(TriggerSensor, fc::Component)
public:
    Vec3 center{0, 1, 0};      // box centre in the object's space, units
    Vec3 size{30, 6, 30};      // full box size, units
    int32_t detectLayers = 0;  // layer mask of what is listed
    bool pulseEachStep = true; // off: only an explicit Pulse refreshes the list

    // The detected objects of the last pulse. Entries may read as empty once their object
    // is destroyed; DetectedObjects() skips those.
    std::vector<GameObject*> DetectedObjects() const;
    bool IsDetected(const GameObject& object) const;
    size_t DetectedCount() const { return detected_.size(); }

    // Queries the volume now.
    void Pulse();

    void onPhysicsStep() override;
    void onDisable() override;

private:
    std::vector<Handle<GameObject>> detected_;
};

} // namespace fc
