#pragma once
// What the armed vehicles' shells, rockets and rams do to what they reach: a destructible
// prop not already being replaced is set on fire (or knocked over), and anything with a
// damage gauge loses `amount`.
#include "platform/math/Math.h"

namespace fc {
class Engine;
class GameObject;
} // namespace fc

class DestructibleProp;

namespace armour {

// The destructible prop on `o` or above it that is still whole; null when none.
DestructibleProp* intactProp(fc::GameObject& o);
// A shell or rocket hit on `target`: fire on its prop, `amount` of damage on its gauge.
void hurt(fc::GameObject& target, float amount);
// A blast: every object with a collider within `radius` of `center` is hurt once.
void blast(fc::Engine& engine, const fc::Vec3& center, float radius, float amount);

} // namespace armour
