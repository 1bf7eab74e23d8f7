/*
 * Gives the hero energy and plays the gun pick-up sound, which plays even when no hero is found.
 */
#include "level/EnergyPickUp.h"

#include "audio/SoundManager.h"
#include "level/PickUpHelpers.h"

void EnergyPickUp::describe(fc::ClassBuilder<EnergyPickUp>&) {}

void EnergyPickUp::applyPickUp() {
    if (LevelHero* hero = pickUpHero("EnergyPickUp")) hero->PickUpEnergy();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayGunPickUpSound();
}
