#pragma once
// The light and air of a scene: the sun (its object's forward is the light's direction),
// ambient light, fog and the sky colours. A scene without one gets a bright clear day.
#include "platform/core/Component.h"
#include "platform/render/RenderList.h"

namespace fc {

struct EnvironmentSettings {
    Vec3 sunDirection = glm::normalize(Vec3(0.35f, -0.75f, 0.45f)); // direction light travels
    Color sunColor{1.0f, 0.96f, 0.88f, 1};
    float sunIntensity = 1.05f;
    Color ambientSky{0.55f, 0.63f, 0.75f, 1};
    Color ambientGround{0.38f, 0.36f, 0.33f, 1};
    Color skyTop{0.22f, 0.45f, 0.82f, 1};
    Color skyHorizon{0.7f, 0.82f, 0.95f, 1};
    Color groundColor{0.42f, 0.42f, 0.42f, 1}; // the sky below the horizon
    Color fogColor{0.72f, 0.82f, 0.93f, 1};
    float fogDensity = 0.004f; // exponential squared
    bool shadows = true;
    float shadowDistance = 60;
};

class Environment : public Component, public RenderListEntry {
    FC_COMPONENT(Environment, Component)
public:
    Color sunColor = EnvironmentSettings{}.sunColor;
    float sunIntensity = EnvironmentSettings{}.sunIntensity;
    Color ambientSky = EnvironmentSettings{}.ambientSky;
    Color ambientGround = EnvironmentSettings{}.ambientGround;
    Color skyTop = EnvironmentSettings{}.skyTop;
    Color skyHorizon = EnvironmentSettings{}.skyHorizon;
    Color groundColor = EnvironmentSettings{}.groundColor;
    Color fogColor = EnvironmentSettings{}.fogColor;
    float fogDensity = EnvironmentSettings{}.fogDensity;
    bool shadows = true;
    float shadowDistance = 60;

    // The settings, with the sun's direction taken from this object's forward.
    EnvironmentSettings current() const;

    void onEnable() override;
    void onDisable() override;
};

} // namespace fc
