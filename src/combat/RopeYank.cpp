/*
 * Holds the steps that rope reactions have in common, free of state of their own: parsing the
 * catch argument, applying the impulses and hiding the launcher's rope.
 */
#include "combat/RopeYank.h"

#include "level/RopeCatchArg.h"
#include "level/RopeLauncher.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"

namespace ropeyank {

void yank(fc::Rigidbody& body, const fc::Vec3& targetPosition, const fc::Vec3& hitPosition,
          float explosion, float pull) {
    // Must come before the impulses, because a kinematic body does not respond to forces.
    body.isKinematic = false;
    if (explosion > 0)
        body.AddExplosionForce(explosion, hitPosition, kExplosionRadius, kExplosionUpward,
                               fc::ForceMode::Impulse);
    // The offset is not normalised, so the pull grows with distance: with `pull` 500, 10 units
    // give 5000 and 20 give 10000.
    body.AddForce((targetPosition - body.transform().position()) * pull, fc::ForceMode::Impulse);
}

bool readCatch(const fc::Component& owner, const std::string& op, const std::string& arg,
               fc::Vec3& targetPosition, fc::Vec3& hitPosition) {
    // The two positions are meant for use only when this returns true; callers skip the yank
    // otherwise.
    if (readRopeCatchArg(arg, targetPosition, hitPosition)) return true;
    fc::logError(owner.classInfo().name + " on \"" + owner.gameObject().name + "\": " + op +
                 " wants {\"targetPosition\": [x, y, z], \"hitPosition\": [x, y, z]}, got " + arg);
    return false;
}

void resetLauncherRope(fc::Engine& engine) {
    if (RopeLauncher* launcher = engine.findFirst<RopeLauncher>()) launcher->ResetRope();
}

} // namespace ropeyank
