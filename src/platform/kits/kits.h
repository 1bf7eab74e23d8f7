#pragma once
// Gameplay kits built on the platform: the ragdoll, the volume sensor, the on-screen marker
// and the damage surface of non-player characters.
namespace fc {
void registerKitClasses();
}
