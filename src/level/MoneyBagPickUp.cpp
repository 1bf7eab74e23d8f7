/*
 * Pays a fixed sum through payCash, then plays a sound, even when nothing could be paid.
 */
#include "level/MoneyBagPickUp.h"

#include "audio/SoundManager.h"
#include "level/PickUpHelpers.h"

void MoneyBagPickUp::describe(fc::ClassBuilder<MoneyBagPickUp>&) {}

void MoneyBagPickUp::applyPickUp() {
    payCash("MoneyBagPickUp", kMoneyBagCash);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayGunPickUpSound();
}
