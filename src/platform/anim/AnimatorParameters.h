#pragma once
// The parameter values of one animator. One name has one type (the controller's); writes
// of the other numeric type convert (an int write to a float parameter sets the float, a
// float write to an int parameter truncates). Unknown names and non-numeric mismatches are
// logged once per name and ignored.
#include "platform/anim/AnimatorController.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fc {

class AnimatorParameters {
public:
    void reset(const std::vector<ParameterDef>& defs, std::string owner);

    void setBool(std::string_view name, bool value);
    void setInteger(std::string_view name, int32_t value);
    void setFloat(std::string_view name, float value);
    // Moves the float toward `value` as a critically damped spring that takes about
    // `dampTime` seconds, advanced by `deltaTime`.
    void setFloat(std::string_view name, float value, float dampTime, float deltaTime);
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);

    bool getBool(std::string_view name) const;
    int32_t getInteger(std::string_view name) const;
    float getFloat(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }
    bool condition(const ConditionDef& c) const;
    // Clears triggers used by a transition that fired.
    void consumeTriggers(const std::vector<ConditionDef>& conditions);

private:
    struct Value {
        ParamType type;
        float f = 0;
        int32_t i = 0;
        bool b = false;
        float velocity = 0; // of damped float writes
    };
    const Value* find(std::string_view name) const;
    Value* lookup(std::string_view name, const char* writeKind, bool numeric);
    void complain(std::string_view name, const std::string& what) const;

    std::string owner_;
    // Looked up by the callers' views without building a string each time.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Value, NameHash, std::equal_to<>> values_;
    mutable std::set<std::string, std::less<>> complained_;
};

} // namespace fc
