#pragma once
// Small steps the destruction components share: copying a replacement template where a
// thing stands, and calls into classes that later folders own (missions, the tutorial,
// the car kit), which go by name and are traced.
#include "platform/core/Reflection.h"
#include "platform/math/Math.h"

#include <string_view>

namespace fc {
class Component;
class GameObject;
} // namespace fc

// A copy of `t` at `at`'s world position and rotation, given `at`'s scale when `withScale`.
// Null, with an error line naming `who` and `what`, when the template is not set.
fc::GameObject* copyInPlace(const fc::TemplateRef& t, fc::GameObject& at, bool withScale,
                            std::string_view who, std::string_view what);

// Sends `op` to the nearest object up the parents of `from` (itself first) with a live
// component that has it, or to `from` itself (traced as received by nobody); the receivers.
int sendUpParents(fc::GameObject& from, std::string_view op, const fc::OpArg& arg = {});

// The hero's position, from the gameplay screen's `heros[0]`; false when there is none.
bool heroPosition(fc::Vec3& out);
