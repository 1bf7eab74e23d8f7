#pragma once
// Keeps a rig's camera out of walls and out of the body it follows: after the aim stage, a
// sphere swept from the rig's focus (the followed point, or the looked-at point) toward the
// camera stops it in front of the first collider on `collideAgainst`; then, when the
// followed object has a capsule, the camera is pushed out to `bodyClearance` from its
// surface (not through a wall). The body eases back out from there by its own damping.
#include "platform/camera/CameraExtension.h"

#include <cstdint>

namespace fc {

class CameraCollider : public CameraExtension {
    FC_COMPONENT(CameraCollider, CameraExtension)
public:
    int32_t collideAgainst = (1 << 8) | (1 << 9); // the city's ground and roofs, the buildings
    float radius = 0.25f;                         // how far the camera keeps from a surface
    float minimumDistance = 0.6f;                 // never closer to the focus than this
    float bodyClearance = 0.3f; // from the followed capsule's surface; 0: no body keep-out

    void postPipelineStage(VirtualCamera& rig, CameraStage stage, CameraState& state,
                           float deltaTime) override;

private:
    void keepOutOfWalls(const VirtualCamera& rig, CameraState& state) const;
    void keepOutOfBody(const VirtualCamera& rig, CameraState& state) const;
};

} // namespace fc
