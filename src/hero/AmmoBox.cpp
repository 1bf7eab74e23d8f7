/*
 * Adds the box's rounds to the gun in the hero's hand and then removes the box; an unarmed hero
 * leaves it in place for a later touch.
 */
#include "hero/AmmoBox.h"

#include "hero/ThirdPersonController.h"
#include "hero/Weapon.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

void AmmoBox::describe(fc::ClassBuilder<AmmoBox>& c) {
    c.field("AmmoCount", &AmmoBox::AmmoCount);
    c.field("WeaponSwitchID", &AmmoBox::WeaponSwitchID);
}

void AmmoBox::onTriggerEnter(fc::Collider& other) {
    fc::GameObject& o = other.gameObject();
    // Removal may not be immediate, so this test keeps a second hero collider from being paid
    // again.
    if (!o.compareTag("Player") || isBeingDestroyed()) return;
    auto* hero = o.getComponentInParent<ThirdPersonController>();
    Weapon* gun = hero ? hero->WeaponInUse.get() : nullptr;
    if (!hero || !hero->IsArmed || !gun) return;
    gun->TotalBullets += AmmoCount;
    engine().destroy(&gameObject());
}
