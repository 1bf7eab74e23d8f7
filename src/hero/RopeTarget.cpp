/*
 * Turns the tag and distance of a ray hit into a rope action by looking the tag up in a small
 * constant table; a failed test gives None.
 */
#include "hero/RopeTarget.h"

#include <array>

namespace {

constexpr std::array<RopeTargetRule, 6> kRopeTargetRules{{
    {"Pedestrains", RopeTargetKind::Human, 15, false},
    {"Morvane AI", RopeTargetKind::Human, 15, false},
    {"TrafficCar", RopeTargetKind::Car, 10, false},
    {"Props", RopeTargetKind::Prop, 10, false},
    {"Building", RopeTargetKind::Building, 25, true},
    {"Stunt", RopeTargetKind::Stunt, 10, false},
}};

} // namespace

const RopeTargetRule* findRopeTargetRule(std::string_view tag) {
    for (const RopeTargetRule& rule : kRopeTargetRules)
        if (rule.tag == tag) return &rule;
    return nullptr;
}

RopeTargetKind ropeTargetFor(std::string_view tag, float distance, bool climbing) {
    const RopeTargetRule* rule = findRopeTargetRule(tag);
    // The limit itself is still too close: a Building at exactly 25 gives None, at 25.1 it gives
    // Building. The null test must come first, as an unknown tag has no rule to read.
    if (!rule || distance <= rule->minDistance) return RopeTargetKind::None;
    // Of the table's rows only Building passes here.
    if (climbing && !rule->whileClimbing) return RopeTargetKind::None;
    return rule->kind;
}

const char* ropeKindName(RopeTargetKind kind) {
    switch (kind) {
    case RopeTargetKind::Human:
        return "human";
    case RopeTargetKind::Car:
        return "car";
    case RopeTargetKind::Prop:
        return "prop";
    case RopeTargetKind::Building:
        return "building";
    case RopeTargetKind::Stunt:
        return "stunt";
    case RopeTargetKind::None:
        break;
    }
    return "none";
}
