#pragma once
// Fades the hero's meshes out as the main camera comes close to the hero's body, so a camera
// squeezed between the hero and a wall, or low under a hero looking up, sees past it
// instead of into it. The distance is measured to the surface of the hero's capsule.
#include "platform/core/Component.h"

class HeroCameraFade : public fc::Component {
    FC_COMPONENT(HeroCameraFade, fc::Component)
public:
    float fadeDistance = 1;     // fully drawn from this far from the body's surface
    float fadedOpacity = 0.15f; // drawn this see-through with the camera at the surface

    // The opacity the meshes were given last (1: drawn as they are).
    float opacity() const { return opacity_; }

    void onLateFrame() override;
    void onDisable() override;

private:
    void apply(float opacity);
    float opacity_ = 1;
};
