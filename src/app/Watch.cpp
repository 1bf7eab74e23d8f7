/*
 * Turns a text path into a JSON value read from the running engine. readWatchPath splits the path
 * into steps, picks a starting value from a named object, the clock, the scene list or a component
 * field, and lets walk follow the remaining steps. A lookup that fails on the way ends in null, so
 * a caller sees no difference between a bad path and a null value.
 */
#include "app/Watch.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"

#include <cctype>

namespace {

using json = nlohmann::json;

// Splits "a.b[2].c" into steps "a", "b", "[2]", "c".
std::vector<std::string> steps(const std::string& path) {
    // Empty pieces are dropped, so "a..b" gives "a", "b". walk relies on this when it calls
    // front() on a step.
    std::vector<std::string> out;
    std::string cur;
    for (char c : path) {
        if (c == '.' || c == '[') {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
            if (c == '[') cur.push_back('[');
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

json walk(json v, const std::vector<std::string>& s, size_t from) {
    for (size_t i = from; i < s.size() && !v.is_null(); ++i) {
        const std::string& step = s[i];
        if (step.front() == '[') {
            if (step.back() != ']' || !v.is_array()) return nullptr;
            const std::string digits = step.substr(1, step.size() - 2);
            if (digits.empty() || digits.size() > 9 ||
                !std::all_of(digits.begin(), digits.end(),
                             [](unsigned char ch) { return std::isdigit(ch); }))
                return nullptr;
            // At most nine digits reach stoul, so the largest index is 999999999, which fits even
            // a 32-bit unsigned long.
            const size_t index = std::stoul(digits);
            // The conditional yields a copy, so the element is out of the old v before the
            // assignment replaces it.
            v = index < v.size() ? v[index] : json(nullptr);
        } else {
            v = v.is_object() && v.contains(step) ? v[step] : json(nullptr);
        }
    }
    return v;
}

json engineValue(fc::Engine& e, const std::string& cls, const std::string& field) {
    const fc::Time& t = e.time();
    if (cls == "Time") {
        if (field == "timeScale") return t.timeScale;
        if (field == "time") return t.time;
        if (field == "unscaledTime") return t.unscaledTime;
        if (field == "fixedDeltaTime") return t.fixedDeltaTime;
        if (field == "frameCount") return t.frameCount;
    } else if (cls == "Scene") {
        if (field == "index") return e.scenes().activeIndex();
        if (field == "name") return e.scenes().activeName();
    }
    return nullptr;
}

} // namespace

json readWatchPath(fc::Engine& engine, const std::string& path) {
    if (path.rfind("Object:", 0) == 0) {
        const std::string rest = path.substr(7);
        const size_t dot = rest.find('.');
        fc::GameObject* o = engine.findObject(rest.substr(0, dot), true);
        if (!o) return nullptr;
        if (dot == std::string::npos) return fc::saveObjectRef(o);
        const auto s = steps(rest.substr(dot + 1));
        // "Object:Name.Class.field" reads a component of that class on the named object.
        if (s.size() >= 2)
            if (const fc::ClassInfo* type = fc::findClass(s[0]))
                for (const auto& c : o->components())
                    if (c->classInfo().isA(*type)) {
                        // The first matching component decides: if the class lacks this field the
                        // result is null, and later components are not tried.
                        const auto* field = type->findField(s[1]);
                        return field ? walk(field->save(*c), s, 2) : json(nullptr);
                    }
        return walk(fc::saveObjectRef(o), s, 0);
    }
    const auto s = steps(path);
    if (s.size() < 2) return nullptr;
    if (s[0] == "Time" || s[0] == "Scene") return engineValue(engine, s[0], s[1]);
    const fc::ClassInfo* type = fc::findClass(s[0]);
    if (!type) return nullptr;
    fc::Component* c = engine.findFirst(*type);
    if (!c) c = engine.findFirst(*type, true);
    if (!c) return nullptr;
    const auto* field = type->findField(s[1]);
    if (!field) return nullptr;
    // Steps 0 and 1 were the class and the field, so "A.b[2].c" walks on from "[2]".
    return walk(field->save(*c), s, 2);
}
