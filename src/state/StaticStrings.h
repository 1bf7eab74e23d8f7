#pragma once
// Animator parameter names used by the climbing code. Kept as std::string so they pass
// straight to parameter setters taking either a string or a string_view.
#include <string>

struct StaticStrings {
    inline static const std::string Horizontal = "Horizontal";
    inline static const std::string Vertical = "Vertical";
    inline static const std::string vertical = "vertical";
    inline static const std::string horizontal = "horizontal";
    inline static const std::string aiming = "aiming";
    inline static const std::string sprint = "sprint";
    inline static const std::string crouch = "crouch";
    inline static const std::string jump = "Jump";
    inline static const std::string land = "Land";
    inline static const std::string StartClimb = "StartClimb";
    inline static const std::string ClimbIdle = "ClimbIdle";
    inline static const std::string ClimbMove = "ClimbMove";
    inline static const std::string ExitClimb = "ExitClimb";
    inline static const std::string ClimbUp = "ClimbUp";
};
