/*
 * Registers the hero's component classes with the reflection system in a single call. Each class
 * header is included so that the registration template sees the complete type.
 */
#include "hero/hero.h"

#include "hero/AmmoBox.h"
#include "hero/Bullet.h"
#include "hero/CamPivotController.h"
#include "hero/CameraRigCustomInput.h"
#include "hero/CharStateHelper.h"
#include "hero/CustomLockCameraY.h"
#include "hero/FreeClimb.h"
#include "hero/FreeLookCustomInput.h"
#include "hero/Game.h"
#include "hero/HeroCameraFade.h"
#include "hero/HeroInventryUI.h"
#include "hero/IceHeroPlayer.h"
#include "hero/Player.h"
#include "hero/PlayerHealth.h"
#include "hero/RopeButton.h"
#include "hero/RopeReticle.h"
#include "hero/ThirdPersonController.h"
#include "hero/Weapon.h"
#include "hero/WeaponIK.h"

#include "platform/core/Reflection.h"

// A new hero component needs both its include above and a line here.
void registerHeroClasses() {
    fc::registerClass<ThirdPersonController>();
    fc::registerClass<PlayerHealth>();
    fc::registerClass<FreeClimb>();
    fc::registerClass<CamPivotController>();
    fc::registerClass<CameraRigCustomInput>();
    fc::registerClass<FreeLookCustomInput>();
    fc::registerClass<CustomLockCameraY>();
    fc::registerClass<IceHeroPlayer>();
    fc::registerClass<Player>();
    fc::registerClass<RopeButton>();
    fc::registerClass<RopeReticle>();
    fc::registerClass<HeroCameraFade>();
    fc::registerClass<Weapon>();
    fc::registerClass<Bullet>();
    fc::registerClass<AmmoBox>();
    // HumanBone, the element type of this class's bone list, is a plain record with its own
    // describe and gets no line of its own.
    fc::registerClass<WeaponIK>();
    fc::registerClass<Game>();
    fc::registerClass<HeroInventryUI>();
    fc::registerClass<CharStateHelper>();
}
