/*
 * Pays a fixed sum through payCash, then plays a sound, even when nothing could be paid.
 */
#include "level/PickUpMoney.h"

#include "audio/SoundManager.h"
#include "level/PickUpHelpers.h"

void PickUpMoney::describe(fc::ClassBuilder<PickUpMoney>&) {}

void PickUpMoney::applyPickUp() {
    payCash("PickUpMoney", kMoneyCash);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayGunPickUpSound();
}
