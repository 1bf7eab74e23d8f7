/*
 * Connects JSON data and named operations to component classes. Codecs read values through a
 * LoadContext, which collects errors and resolves object and template references; a value that
 * fails to load leaves its target unchanged. Operation arguments travel as an OpArg and are
 * converted to the type the receiver expects. Class descriptions form chains through their base
 * pointers, which the lookups climb, and a registry finds them by name.
 */
#include "platform/core/Reflection.h"

#include "platform/core/Log.h"

#include <cmath>

namespace fc {

void LoadContext::error(const std::string& fieldPath, const std::string& message) const {
    // The message reads as place, field path, then text, such as "where.speed: expected ...";
    // without an error list it is dropped.
    if (errors) errors->push_back(where + "." + fieldPath + ": " + message);
}

// JSON null is a valid "no argument", so ok is what tells it from a value that cannot be an
// argument, such as a list or an object.
OpArg opArgFromJson(const json& j, bool& ok) {
    ok = true;
    if (j.is_null()) return std::monostate{};
    if (j.is_number_integer()) {
        const auto v = j.get<int64_t>();
        // An integer that does not fit, such as 3000000000, falls through to the failure below
        // instead of being cut down.
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(v);
    } else if (j.is_number_float()) {
        return j.get<float>();
    } else if (j.is_string()) {
        return j.get<std::string>();
    } else if (j.is_boolean()) {
        // OpArg has no boolean of its own, so true travels as 1 and false as 0; the bool
        // conversion turns it back.
        return static_cast<int32_t>(j.get<bool>());
    }
    ok = false;
    return std::monostate{};
}

std::string describeOpArg(const OpArg& a) {
    struct V {
        std::string operator()(std::monostate) const { return "none"; }
        std::string operator()(int32_t v) const { return std::to_string(v); }
        std::string operator()(float v) const { return std::to_string(v); }
        std::string operator()(const std::string& v) const { return "\"" + v + "\""; }
    };
    return std::visit(V{}, a);
}

// A missing argument becomes 0 and a float loses its fraction, so 2.9 gives 2 and -2.9 gives -2.
// Text is refused with a logged error, and out is then left alone.
bool convertArg(const OpArg& a, int32_t& out, const std::string& op) {
    if (std::holds_alternative<std::monostate>(a))
        out = 0;
    else if (auto* i = std::get_if<int32_t>(&a))
        out = *i;
    else if (auto* f = std::get_if<float>(&a))
        out = static_cast<int32_t>(*f);
    else {
        logError(op + ": expects an integer argument, got " + describeOpArg(a));
        return false;
    }
    return true;
}

bool convertArg(const OpArg& a, float& out, const std::string& op) {
    if (std::holds_alternative<std::monostate>(a))
        out = 0;
    else if (auto* i = std::get_if<int32_t>(&a))
        out = static_cast<float>(*i);
    else if (auto* f = std::get_if<float>(&a))
        out = *f;
    else {
        logError(op + ": expects a number argument, got " + describeOpArg(a));
        return false;
    }
    return true;
}

// Goes through the integer conversion, so a missing argument is false, and so is 0.5, which is cut
// to 0 first.
bool convertArg(const OpArg& a, bool& out, const std::string& op) {
    int32_t i = 0;
    if (!convertArg(a, i, op)) return false;
    out = i != 0;
    return true;
}

// Numbers are not turned into text: anything but a string or a missing argument is refused.
bool convertArg(const OpArg& a, std::string& out, const std::string& op) {
    if (std::holds_alternative<std::monostate>(a))
        out.clear();
    else if (auto* s = std::get_if<std::string>(&a))
        out = *s;
    else {
        logError(op + ": expects a string argument, got " + describeOpArg(a));
        return false;
    }
    return true;
}

// Elements are written as they are checked, so a bad third entry leaves the first two already
// stored. Callers that must keep the old value on failure load into a temporary, as the codecs
// here do.
bool loadFloats(float* out, size_t n, const json& j, const LoadContext& c, const std::string& p) {
    if (!j.is_array() || j.size() != n) {
        c.error(p, "expected a list of " + std::to_string(n) + " numbers");
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number() || !std::isfinite(j[i].get<double>())) {
            c.error(p, "expected a list of " + std::to_string(n) + " numbers");
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}

json saveFloats(const float* v, size_t n) {
    json a = json::array();
    for (size_t i = 0; i < n; ++i)
        a.push_back(v[i]);
    return a;
}

void Codec<Color>::load(Color& v, const json& j, const LoadContext& c, const std::string& p) {
    // Colours may leave out alpha.
    float t[4] = {1, 1, 1, 1};
    if (j.is_array() && j.size() == 3) {
        if (loadFloats(t, 3, j, c, p)) v = {t[0], t[1], t[2], 1};
    } else if (loadFloats(t, 4, j, c, p)) {
        v = {t[0], t[1], t[2], t[3]};
    }
}

// Rotations are stored as three Euler angles, not as four quaternion components; load reverses
// this with fromEuler.
json Codec<Quat>::save(const Quat& q) {
    const Vec3 e = toEuler(q);
    return saveFloats(&e.x, 3);
}

void Codec<Quat>::load(Quat& q, const json& j, const LoadContext& c, const std::string& p) {
    float t[3];
    if (loadFloats(t, 3, j, c, p)) q = fromEuler({t[0], t[1], t[2]});
}

// A null result alone does not mean failure: ok is true for an explicit JSON null and false for a
// malformed or unknown reference, which also reports an error.
GameObject* resolveRef(const json& j, const LoadContext& c, const std::string& p, bool& ok) {
    ok = false;
    if (j.is_null()) {
        ok = true;
        return nullptr;
    }
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) {
        c.error(p, "expected {\"ref\": \"object id\"} or null");
        return nullptr;
    }
    if (!c.resolver) {
        c.error(p, "references cannot be used here");
        return nullptr;
    }
    bool found = false;
    GameObject* o = c.resolver->object(j["ref"].get<std::string>(), found);
    if (!found) {
        c.error(p, "no object with id \"" + j["ref"].get<std::string>() + "\"");
        return nullptr;
    }
    ok = true;
    return o;
}

// JSON null clears the reference. On any error the old one stays, because the loaded template is
// moved in only when the resolver reports no error text.
void Codec<TemplateRef>::load(TemplateRef& t, const json& j, const LoadContext& c,
                              const std::string& p) {
    if (j.is_null()) {
        t = {};
        return;
    }
    if (!j.is_object() || !j.contains("template") || !j["template"].is_string()) {
        c.error(p, "expected {\"template\": \"name\"} or null");
        return;
    }
    if (!c.resolver) {
        c.error(p, "templates cannot be used here");
        return;
    }
    std::string err;
    const std::string name = j["template"].get<std::string>();
    TemplateRef loaded = c.resolver->loadTemplate(name, err);
    if (!err.empty())
        c.error(p, err);
    else
        t = std::move(loaded);
}

// Compares descriptions by address, so each class must have a single ClassInfo; a class counts as
// being its own kind.
bool ClassInfo::isA(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->base)
        if (c == &other) return true;
    return false;
}

// The search starts at the most derived class, so an operation declared there hides one of the
// same name in a base.
const OpInfo* ClassInfo::findOp(std::string_view opName) const {
    for (const ClassInfo* c = this; c; c = c->base) {
        auto it = c->ops.find(opName);
        if (it != c->ops.end()) return &it->second;
    }
    return nullptr;
}

const FieldInfo<Component>* ClassInfo::findField(std::string_view fieldName) const {
    for (const ClassInfo* c = this; c; c = c->base)
        for (const auto& f : c->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

void ClassInfo::forEachField(const std::function<void(const FieldInfo<Component>&)>& fn) const {
    // Base fields come first, so the order runs from the root class down to this one, the reverse
    // of findField's search.
    if (base) base->forEachField(fn);
    for (const auto& f : fields)
        fn(f);
}

namespace {
// Created on first use, so classes can register during static initialization. The transparent
// comparison lets findClass search by string_view without building a string.
std::map<std::string, const ClassInfo*, std::less<>>& registry() {
    static std::map<std::string, const ClassInfo*, std::less<>> r;
    return r;
}
} // namespace

// Registers the whole base chain too, so a base can be found by name even if only a derived class
// was registered. Repeating a class just stores the same pointer again.
void registerClassInfo(const ClassInfo& info) {
    registry()[info.name] = &info;
    if (info.base) registerClassInfo(*info.base);
}

const ClassInfo* findClass(std::string_view name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

// The map keeps its keys sorted, so the classes come out in name order whatever order they were
// registered in.
std::vector<const ClassInfo*> allClasses() {
    std::vector<const ClassInfo*> v;
    for (const auto& [n, c] : registry())
        v.push_back(c);
    return v;
}

} // namespace fc
