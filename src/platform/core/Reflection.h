#pragma once
// Field and operation reflection. Each component declares its fields once (name, type,
// default = the value a new instance holds) and its named operations once; the same
// declaration drives scene loading, the runner's watch paths and calls, delayed calls by
// name and animation events.
#include "platform/core/Handle.h"
#include "platform/math/Math.h"

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace fc {

using json = nlohmann::json;

class Component;
class GameObject;
struct ObjectDesc;

// A stored object template that can be copied into the scene.
struct TemplateRef {
    std::string name;
    std::shared_ptr<const ObjectDesc> desc;
    explicit operator bool() const { return desc != nullptr; }
};

// Resolves references while field values are applied. A dry run (validation) only checks
// that the target exists.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    // Object with that id in the file; null in a dry run. `found` tells whether it exists.
    virtual GameObject* object(const std::string& id, bool& found) = 0;
    virtual TemplateRef loadTemplate(const std::string& name, std::string& error) = 0;
};

// Where field values come from, and where their problems are reported.
struct LoadContext {
    std::string where; // "file: /Object/Path: Class"
    std::vector<std::string>* errors = nullptr;
    RefResolver* resolver = nullptr;
    void error(const std::string& fieldPath, const std::string& message) const;
};

// Argument of a named operation: none, an int, a float or a string.
using OpArg = std::variant<std::monostate, int32_t, float, std::string>;
OpArg opArgFromJson(const json& j, bool& ok);
std::string describeOpArg(const OpArg& a);

// ---- value codecs -------------------------------------------------------------------

template <class T>
struct Codec;

template <class T>
concept Record = requires {
    &T::describe;
};

json saveObjectRef(const GameObject* o);
json saveComponentRef(const Component* c);

template <class Owner>
struct FieldInfo {
    std::string name;
    std::string type;
    std::function<json(const Owner&)> save;
    std::function<void(Owner&, const json&, const LoadContext&, const std::string&)> load;
};

template <class R>
const std::vector<FieldInfo<R>>& recordFields();

template <class R>
class RecordBuilder {
public:
    explicit RecordBuilder(std::vector<FieldInfo<R>>& f) : fields_(f) {}
    template <class F>
    void field(const char* name, F R::*member) {
        fields_.push_back({name, Codec<F>::type(),
                           [member](const R& r) { return Codec<F>::save(r.*member); },
                           [member](R& r, const json& j, const LoadContext& c,
                                    const std::string& p) { Codec<F>::load(r.*member, j, c, p); }});
    }

private:
    std::vector<FieldInfo<R>>& fields_;
};

template <class R>
const std::vector<FieldInfo<R>>& recordFields() {
    static const std::vector<FieldInfo<R>> fields = [] {
        std::vector<FieldInfo<R>> f;
        RecordBuilder<R> b(f);
        R::describe(b);
        return f;
    }();
    return fields;
}

// An enum whose scene-file form is its name: specialise EnumNames<T> with a `names` array listed
// in the enum's order. Code compares the enum; files keep the readable word.
template <class T>
struct EnumNames;

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires {
    EnumNames<T>::names;
};

template <NamedEnum T>
struct Codec<T> {
    static std::string type() { return "string"; }
    static json save(const T& v) {
        const auto i = static_cast<size_t>(v);
        const auto& names = EnumNames<T>::names;
        return i < std::size(names) ? json(names[i]) : json(nullptr);
    }
    static void load(T& v, const json& j, const LoadContext& c, const std::string& p) {
        const auto& names = EnumNames<T>::names;
        if (j.is_string())
            for (size_t i = 0; i < std::size(names); ++i)
                if (j.get<std::string>() == names[i]) {
                    v = static_cast<T>(i);
                    return;
                }
        std::string all;
        for (const char* n : names)
            all += (all.empty() ? "" : ", ") + std::string(n);
        c.error(p, "expected one of: " + all);
    }
};

template <class T>
requires(std::is_arithmetic_v<T> || std::is_enum_v<T>) && (!NamedEnum<T>)struct Codec<T> {
    static std::string type() {
        if constexpr (std::is_same_v<T, bool>)
            return "bool";
        else if constexpr (std::is_floating_point_v<T>)
            return "float";
        else
            return "int";
    }
    static json save(const T& v) {
        if constexpr (std::is_enum_v<T>)
            return static_cast<int64_t>(v);
        else
            return v;
    }
    static void load(T& v, const json& j, const LoadContext& c, const std::string& p) {
        if constexpr (std::is_same_v<T, bool>) {
            if (j.is_boolean())
                v = j.get<bool>();
            else
                c.error(p, "expected true or false");
        } else if constexpr (std::is_floating_point_v<T>) {
            if (j.is_number())
                v = j.get<T>();
            else
                c.error(p, "expected a number");
        } else {
            if (j.is_number_integer()) {
                const auto x = j.get<int64_t>();
                using I = std::conditional_t<std::is_enum_v<T>, int32_t, T>;
                if (x < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
                    x > static_cast<int64_t>(std::numeric_limits<I>::max()))
                    c.error(p, "integer out of range");
                else
                    v = static_cast<T>(x);
            } else
                c.error(p, "expected an integer");
        }
    }
};

template <>
struct Codec<std::string> {
    static std::string type() { return "string"; }
    static json save(const std::string& v) { return v; }
    static void load(std::string& v, const json& j, const LoadContext& c, const std::string& p) {
        if (j.is_string())
            v = j.get<std::string>();
        else
            c.error(p, "expected a string");
    }
};

// Raw JSON (binding arguments and other free-form values).
template <>
struct Codec<json> {
    static std::string type() { return "json"; }
    static json save(const json& v) { return v; }
    static void load(json& v, const json& j, const LoadContext&, const std::string&) { v = j; }
};

// Fixed-size float vectors: Vec2, Vec3, Vec4, Color; rotations as Euler degrees.
bool loadFloats(float* out, size_t n, const json& j, const LoadContext& c, const std::string& p);
json saveFloats(const float* v, size_t n);

template <>
struct Codec<Vec2> {
    static std::string type() { return "vec2"; }
    static json save(const Vec2& v) { return saveFloats(&v.x, 2); }
    static void load(Vec2& v, const json& j, const LoadContext& c, const std::string& p) {
        float t[2];
        if (loadFloats(t, 2, j, c, p)) v = {t[0], t[1]};
    }
};
template <>
struct Codec<Vec3> {
    static std::string type() { return "vec3"; }
    static json save(const Vec3& v) { return saveFloats(&v.x, 3); }
    static void load(Vec3& v, const json& j, const LoadContext& c, const std::string& p) {
        float t[3];
        if (loadFloats(t, 3, j, c, p)) v = {t[0], t[1], t[2]};
    }
};
template <>
struct Codec<Vec4> {
    static std::string type() { return "vec4"; }
    static json save(const Vec4& v) { return saveFloats(&v.x, 4); }
    static void load(Vec4& v, const json& j, const LoadContext& c, const std::string& p) {
        float t[4];
        if (loadFloats(t, 4, j, c, p)) v = {t[0], t[1], t[2], t[3]};
    }
};
template <>
struct Codec<Color> {
    static std::string type() { return "color"; }
    static json save(const Color& v) { return saveFloats(&v.r, 4); }
    static void load(Color& v, const json& j, const LoadContext& c, const std::string& p);
};
template <>
struct Codec<Quat> {
    static std::string type() { return "rotation"; }
    static json save(const Quat& q);
    static void load(Quat& q, const json& j, const LoadContext& c, const std::string& p);
};

template <>
struct Codec<Handle<GameObject>> {
    static std::string type() { return "object"; }
    static json save(const Handle<GameObject>& h) { return saveObjectRef(h.get()); }
    static void load(Handle<GameObject>& h, const json& j, const LoadContext& c,
                     const std::string& p);
};

// Resolves {"ref": id} to an object (null in a dry run); reports missing targets.
GameObject* resolveRef(const json& j, const LoadContext& c, const std::string& p, bool& ok);
// First component on `o` for which `test` gives non-null.
Component* findComponentOn(GameObject* o, const std::function<bool(Component*)>& test);
Handle<Component> handleOf(Component* c);

template <class T>
struct Codec<Handle<T>> {
    static std::string type() { return "component"; }
    static json save(const Handle<T>& h) {
        return saveComponentRef(dynamic_cast<const Component*>(h.get()));
    }
    static void load(Handle<T>& h, const json& j, const LoadContext& c, const std::string& p) {
        bool ok = false;
        GameObject* o = resolveRef(j, c, p, ok);
        if (!ok) return;
        if (!o) { // null ref or dry run
            h.reset();
            return;
        }
        T* found = nullptr;
        findComponentOn(
            o, [&found](Component* comp) { return (found = dynamic_cast<T*>(comp)) != nullptr; });
        if (!found) {
            c.error(p, "the referenced object has no component of the field's type");
            return;
        }
        Handle<Component> base = handleOf(dynamic_cast<Component*>(found));
        h = Handle<T>(found, base.token());
    }
};

template <>
struct Codec<TemplateRef> {
    static std::string type() { return "template"; }
    static json save(const TemplateRef& t) {
        return t.desc ? json{{"template", t.name}} : json(nullptr);
    }
    static void load(TemplateRef& t, const json& j, const LoadContext& c, const std::string& p);
};

template <class T>
struct Codec<std::vector<T>> {
    static std::string type() { return "list<" + Codec<T>::type() + ">"; }
    static json save(const std::vector<T>& v) {
        json a = json::array();
        for (const auto& e : v)
            a.push_back(Codec<T>::save(e));
        return a;
    }
    static void load(std::vector<T>& v, const json& j, const LoadContext& c, const std::string& p) {
        if (!j.is_array()) {
            c.error(p, "expected a list");
            return;
        }
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            Codec<T>::load(v[i], j[i], c, p + "[" + std::to_string(i) + "]");
    }
};

template <Record R>
struct Codec<R> {
    static std::string type() { return "record"; }
    static json save(const R& r) {
        json o = json::object();
        for (const auto& f : recordFields<R>())
            o[f.name] = f.save(r);
        return o;
    }
    static void load(R& r, const json& j, const LoadContext& c, const std::string& p) {
        if (!j.is_object()) {
            c.error(p, "expected an object");
            return;
        }
        for (auto it = j.begin(); it != j.end(); ++it) {
            const FieldInfo<R>* field = nullptr;
            for (const auto& f : recordFields<R>())
                if (f.name == it.key()) field = &f;
            if (!field)
                c.error(p + "." + it.key(), "no such field");
            else
                field->load(r, it.value(), c, p + "." + it.key());
        }
    }
};

template <Record R>
struct Codec<std::shared_ptr<R>> {
    static std::string type() { return "record"; }
    static json save(const std::shared_ptr<R>& r) { return r ? Codec<R>::save(*r) : json(nullptr); }
    static void load(std::shared_ptr<R>& r, const json& j, const LoadContext& c,
                     const std::string& p) {
        if (j.is_null()) {
            r.reset();
            return;
        }
        auto fresh = std::make_shared<R>();
        Codec<R>::load(*fresh, j, c, p);
        r = std::move(fresh);
    }
};

// ---- classes --------------------------------------------------------------------------

struct OpInfo {
    std::string name;
    std::function<void(Component&, const OpArg&)> call;
};

class ClassInfo {
public:
    explicit ClassInfo(std::string n) : name(std::move(n)) {}
    std::string name;
    const ClassInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create; // empty for abstract classes
    std::vector<FieldInfo<Component>> fields;           // own fields, declaration order
    std::map<std::string, OpInfo, std::less<>> ops;     // own operations
    unsigned hooks = 0; // HookBit set of the frame hooks the class (or a base) overrides

    bool isA(const ClassInfo& other) const;
    // Looks in this class, then its bases.
    const OpInfo* findOp(std::string_view opName) const;
    const FieldInfo<Component>* findField(std::string_view fieldName) const;
    // Bases' fields first, then own, in declaration order.
    void forEachField(const std::function<void(const FieldInfo<Component>&)>& fn) const;
};

// Converts an operation argument to the parameter type (int and float convert both ways;
// a missing argument gives the zero value). Logs and returns false on a mismatch.
bool convertArg(const OpArg& a, int32_t& out, const std::string& op);
bool convertArg(const OpArg& a, float& out, const std::string& op);
bool convertArg(const OpArg& a, bool& out, const std::string& op);
bool convertArg(const OpArg& a, std::string& out, const std::string& op);

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& i) : info_(i) {}

    template <class F, class C>
    void field(const char* name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        info_.fields.push_back(
            {name, Codec<F>::type(),
             [member](const Component& o) {
                 return Codec<F>::save(static_cast<const T&>(o).*member);
             },
             [member](Component& o, const json& j, const LoadContext& c, const std::string& p) {
                 Codec<F>::load(static_cast<T&>(o).*member, j, c, p);
             }});
    }

    // A value kept on the component's object (read and written through the component's
    // accessors), so a scene file and the runner treat it as a field. A scratch copy with no
    // object only checks the value.
    template <class F, class C>
    void property(const char* name, F (C::*get)() const, void (C::*set)(F)) {
        static_assert(std::is_base_of_v<C, T>);
        info_.fields.push_back(
            {name, Codec<F>::type(),
             [get](const Component& o) {
                 const T& t = static_cast<const T&>(o);
                 return Codec<F>::save(t.attached() ? (t.*get)() : F{});
             },
             [get, set](Component& o, const json& j, const LoadContext& c, const std::string& p) {
                 T& t = static_cast<T&>(o);
                 F v = t.attached() ? (t.*get)() : F{};
                 Codec<F>::load(v, j, c, p);
                 if (t.attached()) (t.*set)(v);
             }});
    }

    // Named operations: no argument, or one int, float, bool or string.
    template <class C>
    void op(const char* name, void (C::*m)()) {
        add(name, [m](T& t, const OpArg&) { (t.*m)(); });
    }
    template <class C, class A>
    void op(const char* name, void (C::*m)(A)) {
        add(name, [m, n = std::string(name)](T& t, const OpArg& a) {
            using Arg = std::remove_cvref_t<A>;
            Arg v{};
            if (convertArg(a, v, n)) (t.*m)(v);
        });
    }

private:
    template <class Fn>
    void add(const char* name, Fn fn) {
        info_.ops[name] =
            OpInfo{name, [fn](Component& c, const OpArg& a) { fn(static_cast<T&>(c), a); }};
    }
    ClassInfo& info_;
};

template <class T>
const ClassInfo& classOf();

// Registry of component classes by name, for scene files and the runner.
void registerClassInfo(const ClassInfo& info);
const ClassInfo* findClass(std::string_view name);
std::vector<const ClassInfo*> allClasses();

template <class T>
void registerClass() {
    registerClassInfo(classOf<T>());
}

} // namespace fc
