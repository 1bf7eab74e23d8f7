#pragma once
// What the hero's rope can take hold of, by the tag of the object the aiming ray hits:
// the kind of rope action, how far away the target must be and whether it may be roped
// from a wall.
#include <string_view>

enum class RopeTargetKind { None, Human, Car, Prop, Building, Stunt };

struct RopeTargetRule {
    std::string_view tag;
    RopeTargetKind kind;
    float minDistance;  // the target must lie farther than this from the hero
    bool whileClimbing; // may be roped while the hero is on a wall
};

// The rule of `tag`, or null when the rope ignores that tag.
const RopeTargetRule* findRopeTargetRule(std::string_view tag);

// The kind of rope action a hit starts: None for an unknown tag, a target too close, or a
// target the climbing hero may not rope.
RopeTargetKind ropeTargetFor(std::string_view tag, float distance, bool climbing);
