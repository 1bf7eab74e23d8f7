/*
 * Hands the six camera component classes to registerClass in one call; a new rig class has to be
 * added here to be registered with them.
 */
#include "platform/camera/camera.h"

#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraCollider.h"
#include "platform/camera/DollyTrack.h"
#include "platform/camera/FreeLookCamera.h"
#include "platform/camera/ImpulseSource.h"

namespace fc {
void registerCameraClasses() {
    registerClass<VirtualCamera>();
    registerClass<FreeLookCamera>();
    registerClass<DollyTrack>();
    registerClass<ImpulseSource>();
    registerClass<CameraBrain>();
    registerClass<CameraCollider>();
}
} // namespace fc
