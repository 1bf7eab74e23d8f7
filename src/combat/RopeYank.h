#pragma once
// What the walkers' rope reactions share: the yank of a caught body toward the hero, the
// reading of the launcher's catch argument for their named operations, and hiding the
// launcher's rope once the pull is under way.
#include "platform/math/Math.h"

#include <string>

namespace fc {
class Component;
class Engine;
class Rigidbody;
} // namespace fc

namespace ropeyank {

inline constexpr float kExplosionRadius = 100;
inline constexpr float kExplosionUpward = 10;
inline constexpr float kResetRopeDelay = 0.5f; // the launcher's rope is hidden this much later

// Makes the body dynamic, then, as impulses: an explosion of `explosion` at `hitPosition`
// (none when 0) and (targetPosition - body position) * `pull`.
void yank(fc::Rigidbody& body, const fc::Vec3& targetPosition, const fc::Vec3& hitPosition,
          float explosion, float pull);
// The named form's argument (level/RopeCatchArg.h); false, with an error line naming the
// owner's class and object, when it is not one.
bool readCatch(const fc::Component& owner, const std::string& op, const std::string& arg,
               fc::Vec3& targetPosition, fc::Vec3& hitPosition);
// The scene's rope launcher hides its rope (nothing when there is none).
void resetLauncherRope(fc::Engine& engine);

} // namespace ropeyank
