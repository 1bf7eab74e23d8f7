/*
 * Answers the vehicle's wheel rays with the world's own ray query and records each result by call
 * order.
 */
#include "platform/physics/VehicleRaycaster.h"

namespace fc {

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                btVehicleRaycasterResult& result) {
    QueryFilter f;
    f.solidOnly = true;
    f.ignoreBody = &body_;
    f.layerMask = impl_.collidesWith(body_.tag.layer);
    // With four wheels, a fifth call without a reset wraps to slot 0.
    const size_t index = hits.empty() ? 0 : calls++ % hits.size();
    PhysicsWorld::Impl::RayFound found;
    const bool hit = impl_.ray(from, to, f, found);
    if (!hits.empty()) hits[index] = hit ? found.collider : nullptr;
    if (!hit) return nullptr;
    result.m_hitPointInWorld = from.lerp(to, found.fraction);
    result.m_hitNormalInWorld = found.normal;
    result.m_distFraction = found.fraction;
    // Bullet's vehicle only tests this pointer for null.
    return found.collider;
}

} // namespace fc
