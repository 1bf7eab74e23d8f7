#pragma once
// The hero: locomotion, rope, the rope launcher, climbing, energy, health and its camera.
// Includes level/, state/, audio/ and platform/.
void registerHeroClasses();
