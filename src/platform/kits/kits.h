#pragma once
// Gameplay kits built on the platform: the ragdoll, the volume sensor, the on-screen marker
// and the NPC AI kit: the damage surface of non-player characters, their fighting
// behaviour, damage dealers and the player-health base the player's health derives from.
namespace fc {
void registerKitClasses();
}
