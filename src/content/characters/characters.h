#pragma once
// Procedural characters: looks, bodies, clips and the state behaviours their controllers use.
namespace fc {
// Registers CharacterBody and the state behaviours keepBool and RootMotionOff.
void registerCharacterClasses();
} // namespace fc
