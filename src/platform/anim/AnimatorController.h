#pragma once
// An animation controller as data (assets/anim/<name>.json): parameters, layers of state
// machines, states with clips, speeds and behaviours, and transitions with conditions,
// exit times and blend durations.
#include "platform/anim/AnimationClip.h"
#include "platform/core/Reflection.h"

#include <string>
#include <vector>

namespace fc {

enum class ParamType { Bool, Int, Float, Trigger };

struct ParameterDef {
    std::string name;
    ParamType type = ParamType::Float;
    float defaultValue = 0; // bools and triggers: non-zero is set
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct ConditionDef {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct TransitionDef {
    int from = -1; // state index in its layer; -1: from any state
    int to = 0;
    std::vector<ConditionDef> conditions;
    bool hasExitTime = false;
    float exitTime = 1;               // normalised
    float duration = 0;               // blend, seconds
    float offset = 0;                 // normalised start time in the destination
    bool canTransitionToSelf = false; // any-state transitions only
};

struct BehaviourDef {
    std::string type;
    json fields; // without "type"
};

struct StateDef {
    std::string name;
    std::string clip; // clip name; empty: a state without motion
    float speed = 1;
    std::vector<BehaviourDef> behaviours;
};

struct LayerDef {
    std::string name;
    float weight = 1;              // layer 0 always plays at full weight
    std::vector<std::string> mask; // bones (with their descendants) this layer drives; empty: all
    bool ikPass = false;           // components get onIkPass(layer) after this layer's pose
    int defaultState = 0;
    std::vector<StateDef> states;
    std::vector<TransitionDef> transitions; // any-state ones first, then in file order

    int findState(const std::string& stateName) const;
};

struct AnimatorController {
    std::string name;
    std::vector<ParameterDef> parameters;
    std::vector<LayerDef> layers;
    std::vector<AnimationClip> clips; // clips defined inline (also registered in the library)

    // Reads the controller format (see assets/anim/README.md). Problems go to `errors`;
    // bad entries are skipped so that the rest still works.
    static AnimatorController fromJson(const json& j, std::vector<std::string>& errors);
};

} // namespace fc
