/*
 * Names the folder's component classes to the reflection registry one by one, so a component added
 * here needs its header included and its own line in the function. DistanceCullLayerData and
 * ScreenResolution are not listed, being records held in component fields and not components.
 */
#include "display/display.h"

#include "display/AutoDestroy.h"
#include "display/AutoDisable.h"
#include "display/BillboardFX.h"
#include "display/DistanceCameraCulling.h"
#include "display/LineRendererAnim.h"
#include "display/LookAt.h"
#include "display/Movement.h"
#include "display/PixelQualityScale.h"
#include "display/ResolutionScale.h"
#include "display/SetPhysicsLayersMatrix.h"
#include "display/rotate.h"
#include "platform/core/Reflection.h"

void registerDisplayClasses() {
    fc::registerClass<ResolutionScale>();
    fc::registerClass<PixelQualityScale>();
    fc::registerClass<DistanceCameraCulling>();
    fc::registerClass<SetPhysicsLayersMatrix>();
    fc::registerClass<AutoDisable>();
    fc::registerClass<AutoDestroy>();
    fc::registerClass<LookAt>();
    fc::registerClass<rotate>();
    fc::registerClass<Movement>();
    fc::registerClass<BillboardFX>();
    fc::registerClass<LineRendererAnim>();
}
