/*
 * Turns the JSON of an animation controller into the parameter, layer, state, transition and clip
 * definitions that are used at run time. Loading goes on past bad input: each problem is appended
 * to the shared errors list with the path of its place, such as layers[0].transitions[2], and the
 * faulty item is then dropped or given a fallback. Names become links as they are read, so order
 * matters: parameters come before layers because conditions are checked against them, and a
 * layer's states come before its default and transitions because those are stored as state
 * indices.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/JsonFields.h"

#include <algorithm>
#include <utility>

namespace fc {

namespace {

// Linear search by content over a small table. On a miss it returns false and leaves out
// untouched.
template <class E>
bool lookup(const std::vector<std::pair<const char*, E>>& table, const std::string& key, E& out) {
    for (const auto& [name, value] : table)
        if (key == name) {
            out = value;
            return true;
        }
    return false;
}

const std::vector<std::pair<const char*, ParamType>> kParamTypes = {
    {"bool", ParamType::Bool},
    {"int", ParamType::Int},
    {"float", ParamType::Float},
    {"trigger", ParamType::Trigger}};

const std::vector<std::pair<const char*, ConditionMode>> kModes = {
    {"if", ConditionMode::If},           {"ifNot", ConditionMode::IfNot},
    {"greater", ConditionMode::Greater}, {"less", ConditionMode::Less},
    {"equals", ConditionMode::Equals},   {"notEqual", ConditionMode::NotEqual}};

// A missing key gives the fallback silently, while a value of the wrong type gives it with an
// error. Booleans count as 1 or 0, so a bool parameter can declare its default as true.
float number(const json& j, const char* key, float fallback, const std::string& where,
             std::vector<std::string>& errors) {
    // This check has to come before the read below, because indexing a const json object with an
    // absent key is undefined.
    if (!j.contains(key)) return fallback;
    const json& v = j[key];
    if (v.is_number()) return v.get<float>();
    if (v.is_boolean()) return v.get<bool>() ? 1.0f : 0.0f;
    errors.push_back(where + "." + key + ": expected a number");
    return fallback;
}

// Strict where number() is lenient: 0 or 1 is reported as an error here and the fallback is used.
bool flag(const json& j, const char* key, bool fallback, const std::string& where,
          std::vector<std::string>& errors) {
    if (!j.contains(key)) return fallback;
    if (j[key].is_boolean()) return j[key].get<bool>();
    errors.push_back(where + "." + key + ": expected true or false");
    return fallback;
}

// An absent key and a wrong type both give an empty string, but only the wrong type is reported.
// Callers that need a name test for empty or fail in their own lookup.
std::string text(const json& j, const char* key, const std::string& where,
                 std::vector<std::string>& errors) {
    if (!j.contains(key)) return {};
    if (j[key].is_string()) return j[key].get<std::string>();
    errors.push_back(where + "." + key + ": expected a string");
    return {};
}

StateDef readState(const json& s, const std::string& where, std::vector<std::string>& errors) {
    StateDef st;
    if (!s.is_object()) {
        errors.push_back(where + ": expected an object");
        // The caller still stores this unnamed state, so the later states keep the indices they
        // have in the JSON list.
        return st;
    }
    st.name = text(s, "name", where, errors);
    st.clip = text(s, "clip", where, errors);
    st.speed = number(s, "speed", 1, where, errors);
    const json& list = listField(s, "behaviours", where, errors);
    for (size_t i = 0; i < list.size(); ++i) {
        const json& b = list[i];
        if (!b.is_object() || !b.contains("type") || !b["type"].is_string()) {
            errors.push_back(where + ".behaviours[" + std::to_string(i) +
                             "]: expected {\"type\": name, ...}");
            continue;
        }
        // The whole object is copied and its type removed, so {"type": "X", "speed": 2} leaves
        // {"speed": 2} in fields.
        BehaviourDef def{b["type"].get<std::string>(), b};
        def.fields.erase("type");
        st.behaviours.push_back(std::move(def));
    }
    return st;
}

// Returns the conditions that could be read and clears ok if one had to be skipped. It never sets
// ok back to true, so the caller chooses the starting value.
std::vector<ConditionDef> readConditions(const json& list, const std::string& where,
                                         const std::vector<ParameterDef>& params,
                                         std::vector<std::string>& errors, bool& ok) {
    std::vector<ConditionDef> out;
    for (size_t i = 0; i < list.size(); ++i) {
        const json& c = list[i];
        const std::string cw = where + ".conditions[" + std::to_string(i) + "]";
        ConditionDef cd;
        // An entry that is not an object gets an empty name. Parameters with empty names are
        // refused on load, so it fails the check below and never reaches c.value(), which throws
        // on anything but an object.
        cd.parameter = c.is_object() ? text(c, "parameter", cw, errors) : "";
        const bool known = std::any_of(params.begin(), params.end(), [&](const ParameterDef& p) {
            return p.name == cd.parameter;
        });
        if (!known) {
            errors.push_back(cw + ": no parameter \"" + cd.parameter + "\"");
            ok = false;
            continue;
        }
        // A condition without a mode means "if". A mode that is present but not a string is an
        // error.
        const json mode = c.value("mode", json("if"));
        if (!mode.is_string() || !lookup(kModes, mode.get<std::string>(), cd.mode)) {
            errors.push_back(cw + ".mode: expected if, ifNot, greater, less, equals or notEqual");
            ok = false;
            continue;
        }
        // A threshold of the wrong type is reported but keeps the condition, with 0 in its place;
        // ok is not cleared.
        cd.threshold = number(c, "threshold", 0, cw, errors);
        out.push_back(cd);
    }
    return out;
}

LayerDef readLayer(const json& l, const std::string& where, const std::vector<ParameterDef>& params,
                   std::vector<std::string>& errors) {
    LayerDef layer;
    if (!l.is_object()) {
        errors.push_back(where + ": expected an object");
        return layer;
    }
    layer.name = text(l, "name", where, errors);
    // Held to 0..1, so 1.4 loads as 1 and -0.2 as 0.
    layer.weight = std::clamp(number(l, "weight", 1, where, errors), 0.0f, 1.0f);
    layer.ikPass = flag(l, "ikPass", false, where, errors);
    for (const auto& m : listField(l, "mask", where, errors))
        if (m.is_string())
            layer.mask.push_back(m.get<std::string>());
        else
            errors.push_back(where + ".mask: expected bone names");
    const json& states = listField(l, "states", where, errors);
    for (size_t i = 0; i < states.size(); ++i)
        layer.states.push_back(
            readState(states[i], where + ".states[" + std::to_string(i) + "]", errors));
    const std::string def = text(l, "default", where, errors);
    if (!def.empty()) {
        layer.defaultState = layer.findState(def);
        // An unknown default is reported and falls back to the first state. A layer that names no
        // default skips this block and keeps the initial value from LayerDef.
        if (layer.defaultState < 0) {
            errors.push_back(where + ".default: no state \"" + def + "\"");
            layer.defaultState = 0;
        }
    }
    const json& transitions = listField(l, "transitions", where, errors);
    std::vector<TransitionDef> fromAny, fromState;
    for (size_t i = 0; i < transitions.size(); ++i) {
        const json& t = transitions[i];
        const std::string tw = where + ".transitions[" + std::to_string(i) + "]";
        if (!t.is_object()) {
            errors.push_back(tw + ": expected an object");
            continue;
        }
        TransitionDef td;
        const std::string from = text(t, "from", tw, errors);
        const std::string to = text(t, "to", tw, errors);
        // A source of -1 stands for any state. "Any" is tested before the state names, so a state
        // with that name can't be picked as a source.
        td.from = from == "Any" ? -1 : layer.findState(from);
        td.to = layer.findState(to);
        // Since -1 is also findState's "not found", a negative source is an error only when the
        // text wasn't "Any". A target has no such exception.
        if ((from != "Any" && td.from < 0) || td.to < 0) {
            errors.push_back(tw + ": no state \"" + (td.to < 0 ? to : from) + "\"");
            continue;
        }
        // The presence of the key turns the exit time on, not its value: "exitTime": 0 still sets
        // the flag. Without the key, exitTime holds 1 and the flag is false.
        td.hasExitTime = t.contains("exitTime");
        td.exitTime = std::max(0.0f, number(t, "exitTime", 1, tw, errors));
        td.duration = std::max(0.0f, number(t, "duration", 0, tw, errors));
        td.offset = std::clamp(number(t, "offset", 0, tw, errors), 0.0f, 1.0f);
        td.canTransitionToSelf = flag(t, "canTransitionToSelf", false, tw, errors);
        // Starts false when conditions is present but not an array, so that transition is dropped
        // instead of loading with no conditions at all.
        bool ok = !t.contains("conditions") || t["conditions"].is_array();
        td.conditions =
            readConditions(listField(t, "conditions", tw, errors), tw, params, errors, ok);
        if (!ok) continue; // a transition with a broken condition would fire too eagerly
        (td.from < 0 ? fromAny : fromState).push_back(std::move(td));
    }
    // Transitions from any state go first, and each group keeps its file order: A to B, Any to C,
    // B to A is stored as Any to C, A to B, B to A. Code that scans the list in order meets the
    // any-state ones first.
    layer.transitions = std::move(fromAny);
    layer.transitions.insert(layer.transitions.end(), fromState.begin(), fromState.end());
    return layer;
}

} // namespace

// With duplicate names the lowest index wins. Gives -1 when nothing matches, which callers must
// test before using it as an index.
int LayerDef::findState(const std::string& stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

AnimatorController AnimatorController::fromJson(const json& j, std::vector<std::string>& errors) {
    AnimatorController c;
    if (!j.is_object()) {
        errors.push_back("controller: expected an object");
        return c;
    }
    c.name = text(j, "name", "controller", errors);
    const json& params = listField(j, "parameters", "controller", errors);
    for (size_t i = 0; i < params.size(); ++i) {
        const json& p = params[i];
        const std::string pw = "parameters[" + std::to_string(i) + "]";
        ParameterDef pd;
        pd.name = p.is_object() ? text(p, "name", pw, errors) : "";
        // A missing type becomes a null json, which fails the string test below and so shares its
        // error message.
        const json type = p.is_object() ? p.value("type", json()) : json();
        if (pd.name.empty() || !type.is_string() ||
            !lookup(kParamTypes, type.get<std::string>(), pd.type)) {
            errors.push_back(pw + ": expected a name and a type of bool, int, float or trigger");
            continue;
        }
        if (std::any_of(c.parameters.begin(), c.parameters.end(),
                        [&](const ParameterDef& o) { return o.name == pd.name; })) {
            // One name has one type; the first declaration stands.
            errors.push_back(pw + ": parameter \"" + pd.name + "\" is declared twice");
            continue;
        }
        pd.defaultValue = number(p, "default", 0, pw, errors);
        c.parameters.push_back(pd);
    }
    const json& layers = listField(j, "layers", "controller", errors);
    for (size_t i = 0; i < layers.size(); ++i)
        c.layers.push_back(
            readLayer(layers[i], "layers[" + std::to_string(i) + "]", c.parameters, errors));
    // The first layer always has full weight, so a 0.5 in the file is overridden here.
    if (!c.layers.empty()) c.layers[0].weight = 1;
    const json& clips = listField(j, "clips", "controller", errors);
    // Clip errors go into the same list. The clip names given by states are not compared with
    // these clips during loading.
    for (const auto& cl : clips)
        c.clips.push_back(AnimationClip::fromJson(cl, errors));
    return c;
}

} // namespace fc
