#pragma once
// What the hero's rope can take hold of, by the tag of the object the aiming ray hits:
// the kind of rope action, how far away the target must be and whether it may be roped
// from a wall.
#include "platform/math/Math.h"

#include <string_view>

namespace fc {
class GameObject;
}

enum class RopeTargetKind { None, Human, Car, Prop, Building, Stunt };

// Where the rope would go now: the aiming ray's first hit past the hero and the kind of
// rope action it gives (None: a press would start nothing). The throw and the reticle both
// read this, so what the reticle marks is what a press ropes.
struct RopeAim {
    RopeTargetKind kind = RopeTargetKind::None;
    fc::GameObject* target = nullptr; // the hit object; null when the ray hit nothing
    fc::Vec3 point{0};
    float distance = 0; // from the hero to `point`
};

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

// The kind's name as the trace and the reticle show it ("building", "stunt", ...; "none").
const char* ropeKindName(RopeTargetKind kind);
