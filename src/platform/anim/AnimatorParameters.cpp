/*
 * Keeps the named parameter values of one animator and tests transition conditions against them.
 * reset() fills the table from the controller's definitions; the setters go through lookup(),
 * which refuses unknown names and writes of the wrong kind, while the getters and condition() read
 * through find() and convert to the type asked for. condition() only reads, so a trigger stays set
 * until consumeTriggers() or another write clears it.
 */
#include "platform/anim/AnimatorParameters.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace fc {

void AnimatorParameters::reset(const std::vector<ParameterDef>& defs, std::string owner) {
    owner_ = std::move(owner);
    values_.clear();
    for (const auto& d : defs) {
        Value v{d.type};
        // All three forms are filled from the one default: 2.7 gives f 2.7, i 2 and b true.
        v.f = d.defaultValue;
        v.i = static_cast<int32_t>(d.defaultValue);
        v.b = d.defaultValue != 0;
        // emplace keeps the first of two definitions that share a name.
        values_.emplace(d.name, v);
    }
}

const AnimatorParameters::Value* AnimatorParameters::find(std::string_view name) const {
    auto it = values_.find(name);
    return it == values_.end() ? nullptr : &it->second;
}

void AnimatorParameters::complain(std::string_view name, const std::string& what) const {
    // insert reports true only for a name not yet in the set, so a bad call repeated each frame
    // logs once. A second, different problem with the same name stays silent too.
    if (complained_.insert(std::string(name)).second)
        logError("Animator on \"" + owner_ + "\": parameter \"" + std::string(name) + "\" " + what);
}

AnimatorParameters::Value* AnimatorParameters::lookup(std::string_view name, const char* writeKind,
                                                      bool numeric) {
    auto* v = const_cast<Value*>(find(name));
    if (!v) {
        complain(name, "does not exist");
        return nullptr;
    }
    // Bool and Trigger count as one kind, Int and Float as the other, so setBool() also works on a
    // trigger, but not on a number.
    const bool isNumeric = v->type == ParamType::Int || v->type == ParamType::Float;
    if (isNumeric != numeric) {
        complain(name, std::string("is not a ") + writeKind);
        return nullptr;
    }
    return v;
}

void AnimatorParameters::setBool(std::string_view name, bool value) {
    if (Value* v = lookup(name, "bool", false)) v->b = value;
}

void AnimatorParameters::setTrigger(std::string_view name) {
    if (Value* v = lookup(name, "trigger", false)) v->b = true;
}

void AnimatorParameters::resetTrigger(std::string_view name) {
    if (Value* v = lookup(name, "trigger", false)) v->b = false;
}

void AnimatorParameters::setInteger(std::string_view name, int32_t value) {
    if (Value* v = lookup(name, "number", true)) {
        v->i = value;
        v->f = static_cast<float>(value);
    }
}

void AnimatorParameters::setFloat(std::string_view name, float value) {
    // Tested before the cast to int below, which has no defined result for NaN or infinity.
    if (!std::isfinite(value)) {
        complain(name, "was given a value that is not a number");
        return;
    }
    if (Value* v = lookup(name, "number", true)) {
        v->f = value;
        v->i = static_cast<int32_t>(value);
        // A direct write drops the spring's speed, so the next damped write starts from rest.
        v->velocity = 0;
    }
}

void AnimatorParameters::setFloat(std::string_view name, float value, float dampTime,
                                  float deltaTime) {
    Value* v = lookup(name, "number", true);
    if (!v || !std::isfinite(value)) return;
    // Keeps the division below away from zero; so short a time simply jumps to the target.
    if (dampTime <= 1e-4f) {
        setFloat(name, value);
        return;
    }
    if (deltaTime <= 0) return;
    // Critically damped spring, stepped exactly for small steps.
    const float omega = 2.0f / dampTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x). With dampTime 0.2 and deltaTime 0.1, omega is 10, x is 1 and e about
    // 0.368; going from 0 at rest toward 1, the step gives out about 0.26 and velocity about 3.68.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = v->f - value;
    const float temp = (v->velocity + omega * change) * deltaTime;
    v->velocity = (v->velocity - omega * temp) * e;
    float out = value + (change + temp) * e;
    // v->f must still hold the old value here. Rising from 0 to 1 with out at 1.05 makes both
    // sides true, falling past the target makes both false, and either case lands on the target.
    if ((value - v->f > 0) == (out > value)) { // never overshoot the target
        out = value;
        v->velocity = 0;
    }
    // The fraction is kept in f, so an Int parameter still advances by steps smaller than one.
    v->f = out;
    v->i = static_cast<int32_t>(out);
}

bool AnimatorParameters::getBool(std::string_view name) const {
    const Value* v = find(name);
    if (!v) complain(name, "does not exist");
    return v && (v->type == ParamType::Int     ? v->i != 0
                 : v->type == ParamType::Float ? v->f != 0
                                               : v->b);
}

int32_t AnimatorParameters::getInteger(std::string_view name) const {
    const Value* v = find(name);
    if (!v) complain(name, "does not exist");
    if (!v) return 0;
    return v->type == ParamType::Int     ? v->i
           : v->type == ParamType::Float ? static_cast<int32_t>(v->f)
                                         : v->b;
}

float AnimatorParameters::getFloat(std::string_view name) const {
    const Value* v = find(name);
    if (!v) complain(name, "does not exist");
    if (!v) return 0;
    return v->type == ParamType::Float ? v->f
           : v->type == ParamType::Int ? static_cast<float>(v->i)
                                       : (v->b ? 1.0f : 0.0f);
}

// An unknown parameter fails every mode, IfNot and NotEqual included, and is not logged. The rest
// compare as floats, a set bool or trigger counting as 1.
bool AnimatorParameters::condition(const ConditionDef& c) const {
    const Value* v = find(c.parameter);
    if (!v) return false;
    const float x = v->type == ParamType::Float ? v->f
                    : v->type == ParamType::Int ? static_cast<float>(v->i)
                                                : (v->b ? 1.0f : 0.0f);
    switch (c.mode) {
    case ConditionMode::If:
        return x != 0;
    case ConditionMode::IfNot:
        return x == 0;
    case ConditionMode::Greater:
        return x > c.threshold;
    case ConditionMode::Less:
        return x < c.threshold;
    case ConditionMode::Equals:
        // Exact comparison: a damped float matches only once it has landed on the threshold.
        return x == c.threshold;
    case ConditionMode::NotEqual:
        return x != c.threshold;
    }
    return false;
}

void AnimatorParameters::consumeTriggers(const std::vector<ConditionDef>& conditions) {
    for (const auto& c : conditions) {
        auto it = values_.find(c.parameter);
        // Only real triggers are cleared; a bool tested by the same transition keeps its value.
        if (it != values_.end() && it->second.type == ParamType::Trigger) it->second.b = false;
    }
}

} // namespace fc
