/*
 * Heals the hero if one is found, then plays the pick-up sound whether or not anyone was healed.
 */
#include "level/HealthPickUp.h"

#include "audio/SoundManager.h"
#include "level/PickUpHelpers.h"

void HealthPickUp::describe(fc::ClassBuilder<HealthPickUp>&) {}

void HealthPickUp::applyPickUp() {
    if (LevelHero* hero = pickUpHero("HealthPickUp")) hero->PickUpHealth();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySimplePickUpSound();
}
