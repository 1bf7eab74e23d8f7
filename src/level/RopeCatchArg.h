#pragma once
// What the rope launcher hands to the things it catches. Their operations take two points
// (where the hero stands, where the rope struck) and are reached by name, so the points
// travel as one string argument: {"targetPosition": [x, y, z], "hitPosition": [x, y, z]}.
// Here, below both the launcher and the things it catches, so each side reads one format.
#include "platform/math/Math.h"

#include <string>
#include <string_view>

std::string ropeCatchArg(const fc::Vec3& targetPosition, const fc::Vec3& hitPosition);
// False (and the outputs untouched) when `arg` is not such a string.
bool readRopeCatchArg(std::string_view arg, fc::Vec3& targetPosition, fc::Vec3& hitPosition);
