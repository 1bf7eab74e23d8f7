/*
 * Collects the scene's sun, sky, fog and shadow values into an EnvironmentSettings, and lists the
 * component with the renderer while it is enabled.
 */
#include "platform/render/Environment.h"

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace fc {

void Environment::describe(ClassBuilder<Environment>& c) {
    c.field("sunColor", &Environment::sunColor);
    c.field("sunIntensity", &Environment::sunIntensity);
    c.field("ambientSky", &Environment::ambientSky);
    c.field("ambientGround", &Environment::ambientGround);
    c.field("skyTop", &Environment::skyTop);
    c.field("skyHorizon", &Environment::skyHorizon);
    c.field("groundColor", &Environment::groundColor);
    c.field("fogColor", &Environment::fogColor);
    c.field("fogDensity", &Environment::fogDensity);
    c.field("shadows", &Environment::shadows);
    c.field("shadowDistance", &Environment::shadowDistance);
}

// Builds a fresh copy on each call, so later edits to the component show up only in the next one.
// A new setting needs a line here as well as in describe(), or the result keeps its default.
EnvironmentSettings Environment::current() const {
    EnvironmentSettings s;
    s.sunDirection = normalizedOrZero(transform().forward());
    // A forward vector that cannot be normalized falls back to the default sun direction, so a
    // zero vector is not passed on from the transform.
    if (s.sunDirection == Vec3(0)) s.sunDirection = EnvironmentSettings{}.sunDirection;
    s.sunColor = sunColor;
    s.sunIntensity = sunIntensity;
    s.ambientSky = ambientSky;
    s.ambientGround = ambientGround;
    s.skyTop = skyTop;
    s.skyHorizon = skyHorizon;
    s.groundColor = groundColor;
    s.fogColor = fogColor;
    s.fogDensity = fogDensity;
    s.shadows = shadows;
    s.shadowDistance = shadowDistance;
    return s;
}

void Environment::onEnable() {
    engine().service<Renderer>().environments.add(this);
}
void Environment::onDisable() {
    engine().service<Renderer>().environments.remove(this);
}

} // namespace fc
