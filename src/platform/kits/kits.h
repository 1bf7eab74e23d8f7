#pragma once
// Gameplay kits built on the platform: the ragdoll.
namespace fc {
void registerKitClasses();
}
