#include "hero/hero.h"

#include "hero/CamPivotController.h"
#include "hero/CameraRigCustomInput.h"
#include "hero/CustomLockCameraY.h"
#include "hero/FreeClimb.h"
#include "hero/FreeLookCustomInput.h"
#include "hero/HeroCameraFade.h"
#include "hero/IceHeroPlayer.h"
#include "hero/Player.h"
#include "hero/PlayerHealth.h"
#include "hero/RopeButton.h"
#include "hero/RopeReticle.h"
#include "hero/ThirdPersonController.h"

#include "platform/core/Reflection.h"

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
}
