/*
 * Turns scene and template JSON into object descriptions, checks them, and builds live objects
 * from them. Parser fills an ObjectDesc tree; if it adds no errors, Checker collects the ids and
 * loads the field values into throwaway components. Parsing and checking append to one shared
 * error list, and a load counts as failed when that list has grown since it began. SceneBuilder
 * then works in two passes: build creates the objects and components and records their ids, and
 * applyFieldsAndActivate loads the field values, so a reference may point to an object that
 * appears later in the file.
 */
#include "platform/core/SceneFile.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace fc {
namespace {

// Reports failure through the return value and a message that starts with the file path. A parse
// error is caught here and becomes a message, so callers handle an unreadable file and malformed
// JSON in the same way.
bool readJsonFile(const std::filesystem::path& file, json& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        out = json::parse(ss.str());
    } catch (const json::parse_error& e) {
        error = file.string() + ": not valid JSON: " + e.what();
        return false;
    }
    return true;
}

// May already have written the first elements of out when a later one is rejected, so callers
// should pass a temporary, as Parser::pose does.
bool readVec3(const json& j, Vec3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    for (size_t i = 0; i < 3; ++i) {
        if (!j[i].is_number() || !std::isfinite(j[i].get<double>())) return false;
        out[static_cast<int>(i)] = j[i].get<float>();
    }
    return true;
}

// Reads object descriptions, reporting every problem with file and object path.
struct Parser {
    // A template copy calls back into this library, which runs a new Parser on the template's
    // file, so nesting recurses through TemplateLibrary::get.
    TemplateLibrary& templates;
    // Belongs to the caller and is only appended to. Parsing mostly carries on after a problem, so
    // one pass can report several.
    std::vector<std::string>& errors;
    std::string file;

    void err(const std::string& path, const std::string& msg) {
        errors.push_back(file + ": " + path + ": " + msg);
    }

    // An absent key leaves out empty, which lets a template copy tell "not overridden" from an
    // explicit [0, 0, 0].
    void pose(const json& j, const std::string& path, const char* key, std::optional<Vec3>& out) {
        if (!j.contains(key)) return;
        Vec3 v;
        if (readVec3(j[key], v))
            out = v;
        else
            err(path, std::string("\"") + key + "\" must be a list of 3 numbers");
    }

    // A copy holds only the template and its overrides; tag, layer, components and children come
    // from the template and are rejected here as keys.
    void templateCopy(const json& j, const std::string& parentPath, ObjectDesc& d) {
        static const std::set<std::string> allowed{"template", "id",       "name", "active",
                                                   "position", "rotation", "scale"};
        d.templName = j["template"].is_string() ? j["template"].get<std::string>() : "";
        // Set before anything is reported, so that messages carry a path. Under /Room, a copy of
        // "lamp" named "Left" gets /Room/Left, and one without a name gets /Room/lamp.
        d.path = parentPath + "/" +
                 (j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>()
                                                              : d.templName);
        if (d.templName.empty()) {
            err(d.path, "\"template\" must name a template");
            return;
        }
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!allowed.count(it.key()))
                err(d.path, "\"" + it.key() + "\" cannot be set on a template copy");
        // Collected separately so that each template error is prefixed with the path of the copy
        // that asked for it. A null result from get comes with at least one error, so a
        // description with a missing template fails the load before Checker or SceneBuilder sees
        // it.
        std::vector<std::string> terr;
        d.templ = templates.get(d.templName, terr);
        for (auto& e : terr)
            err(d.path, e);
        if (j.contains("id")) {
            if (j["id"].is_string())
                d.id = j["id"].get<std::string>();
            else
                err(d.path, "\"id\" must be a string");
        }
        if (j.contains("name")) {
            if (j["name"].is_string())
                d.nameOverride = j["name"].get<std::string>();
            else
                err(d.path, "\"name\" must be a string");
        }
        if (j.contains("active")) {
            if (j["active"].is_boolean())
                d.activeOverride = j["active"].get<bool>();
            else
                err(d.path, "\"active\" must be true or false");
        }
        pose(j, d.path, "position", d.positionOverride);
        pose(j, d.path, "rotation", d.rotationOverride);
        pose(j, d.path, "scale", d.scaleOverride);
    }

    // Checks only the shape of the entry. Field values stay raw JSON here; Checker tests them
    // against the class later.
    void component(const json& j, const std::string& path, ObjectDesc& d) {
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
            err(path, "a component needs a \"type\"");
            return;
        }
        ComponentDesc c;
        const std::string type = j["type"].get<std::string>();
        c.type = findClass(type);
        // Carries on with a null type so that the remaining keys are still checked in the same
        // pass.
        if (!c.type) err(path, "unknown component type \"" + type + "\"");
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields")
                err(path + ": " + type, "unknown key \"" + it.key() + "\"");
        if (j.contains("enabled")) {
            if (j["enabled"].is_boolean())
                c.enabled = j["enabled"].get<bool>();
            else
                err(path + ": " + type, "\"enabled\" must be true or false");
        }
        if (j.contains("fields")) {
            if (j["fields"].is_object())
                c.fields = j["fields"];
            else
                err(path + ": " + type, "\"fields\" must be an object");
        }
        // Keeps the rule that a stored ComponentDesc has a non-null type, which Checker::check and
        // SceneBuilder::build dereference without testing.
        if (c.type) d.components.push_back(std::move(c));
    }

    // Fills d in place and recurses into children. A "template" key switches to the much smaller
    // key set of templateCopy.
    void object(const json& j, const std::string& parentPath, ObjectDesc& d) {
        d.file = file;
        if (!j.is_object()) {
            // No name can be read from a non-object, so "?" stands in for it in the path.
            err(parentPath + "/?", "an object must be a JSON object");
            return;
        }
        if (j.contains("template")) {
            templateCopy(j, parentPath, d);
            return;
        }
        static const std::set<std::string> allowed{"id",         "name",     "tag",      "layer",
                                                   "active",     "position", "rotation", "scale",
                                                   "components", "children"};
        d.name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>()
                                                             : "GameObject";
        d.path = parentPath + "/" + d.name;
        if (j.contains("name") && !j["name"].is_string()) err(d.path, "\"name\" must be a string");
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!allowed.count(it.key())) err(d.path, "unknown key \"" + it.key() + "\"");
        if (j.contains("id")) {
            if (j["id"].is_string() && !j["id"].get<std::string>().empty())
                d.id = j["id"].get<std::string>();
            else
                err(d.path, "\"id\" must be a non-empty string");
        }
        if (j.contains("tag")) {
            if (j["tag"].is_string())
                d.tag = j["tag"].get<std::string>();
            else
                err(d.path, "\"tag\" must be a string");
        }
        if (j.contains("layer")) {
            // Range-checked as a 64-bit value before narrowing to int, so a huge number is
            // reported instead of wrapping into 0 to 31.
            if (j["layer"].is_number_integer() && j["layer"].get<int64_t>() >= 0 &&
                j["layer"].get<int64_t>() <= 31)
                d.layer = j["layer"].get<int>();
            else
                err(d.path, "\"layer\" must be an integer from 0 to 31");
        }
        if (j.contains("active")) {
            if (j["active"].is_boolean())
                d.active = j["active"].get<bool>();
            else
                err(d.path, "\"active\" must be true or false");
        }
        // Missing or malformed values fall back to position 0, rotation 0 and scale 1; a malformed
        // one has also been reported, so its fallback is never built.
        std::optional<Vec3> p, r, s;
        pose(j, d.path, "position", p);
        pose(j, d.path, "rotation", r);
        pose(j, d.path, "scale", s);
        d.position = p.value_or(Vec3(0));
        d.rotation = r.value_or(Vec3(0));
        d.scale = s.value_or(Vec3(1));
        if (j.contains("components")) {
            if (!j["components"].is_array())
                err(d.path, "\"components\" must be a list");
            else
                for (const auto& c : j["components"])
                    component(c, d.path, d);
        }
        if (j.contains("children")) {
            if (!j["children"].is_array())
                err(d.path, "\"children\" must be a list");
            else
                for (const auto& c : j["children"]) {
                    // The child is added first and then filled in place. The recursion grows only
                    // the child's own list, so the reference to back() stays valid.
                    d.children.emplace_back();
                    object(c, d.path, d.children.back());
                }
        }
    }
};

// Checks ids and field values without building anything.
struct Checker : RefResolver {
    TemplateLibrary& templates;
    std::vector<std::string>& errors;
    // Ids with their scope in front, such as "a/lamp" for the id "lamp" inside a template copy
    // whose id is "a".
    std::set<std::string> ids;
    std::string scope;

    Checker(TemplateLibrary& t, std::vector<std::string>& e) : templates(t), errors(e) {}

    // Must run over all roots before check, or a reference to a later object would be reported as
    // missing. An id has to be unique only within its scope: copies "a" and "b" of one template
    // give "a/lamp" and "b/lamp". A template with ids inside can therefore be copied twice in one
    // scope only if the copies' ids differ.
    void collect(const ObjectDesc& d, const std::string& sc) {
        if (!d.id.empty() && !ids.insert(sc + d.id).second)
            errors.push_back(d.file + ": " + d.path + ": the id \"" + d.id + "\" is used twice");
        if (d.templ) {
            collect(*d.templ, sc + d.id + "/");
            return;
        }
        for (const auto& c : d.children)
            collect(c, sc);
    }

    void check(const ObjectDesc& d) {
        if (d.templ) return; // checked when the template was loaded
        for (const auto& c : d.components) {
            // An abstract class has an empty create function, and calling that would throw.
            if (!c.type->create) {
                errors.push_back(d.file + ": " + d.path + ": " + c.type->name + " is abstract");
                continue;
            }
            // Values are loaded through the same codecs as in the real build, then thrown away
            // with this instance. It belongs to no object, so entries declared with
            // ClassBuilder::property check the value without calling their setter.
            auto scratch = c.type->create();
            LoadContext ctx{d.file + ": " + d.path + ": " + c.type->name, &errors, this};
            for (auto it = c.fields.begin(); it != c.fields.end(); ++it) {
                const auto* f = c.type->findField(it.key());
                if (!f)
                    ctx.error(it.key(), "no such field");
                else
                    f->load(*scratch, it.value(), ctx, it.key());
            }
        }
        for (const auto& c : d.children)
            check(c);
    }

    // Returns null even when the id exists, because nothing has been built yet. The component
    // handle codec stops at that null, so a target lacking the needed component passes here and is
    // reported only in applyFieldsAndActivate.
    GameObject* object(const std::string& id, bool& found) override {
        found = ids.count(scope + id) || ids.count(id);
        return nullptr;
    }
    // Loads and checks the named template as part of validation, so a broken template in a field
    // fails the file that refers to it. Only the first of its errors is passed on.
    TemplateRef loadTemplate(const std::string& name, std::string& error) override {
        std::vector<std::string> e;
        auto desc = templates.get(name, e);
        if (!desc) error = e.empty() ? "template \"" + name + "\" not found" : e.front();
        return TemplateRef{name, desc};
    }
};

// Accepts names such as "props/lamp 2" and rejects a leading slash, any ".." and characters
// outside the listed set, including backslash and colon, since the name becomes part of a file
// path.
bool validTemplateName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '/' ||
              c == ' ' || c == '.'))
            return false;
    return true;
}

} // namespace

std::shared_ptr<const ObjectDesc> TemplateLibrary::get(const std::string& name,
                                                       std::vector<std::string>& errors) {
    // A cached template is returned without reading the file. Failures are not cached, so asking
    // again reads the file and reports its errors again.
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    if (!validTemplateName(name)) {
        errors.push_back("\"" + name + "\" is not a template name");
        return nullptr;
    }
    // The name is still being loaded further up the call stack, so going on would recurse without
    // end.
    if (loading_.count(name)) {
        errors.push_back("template \"" + name + "\" contains itself");
        return nullptr;
    }
    // "props/lamp" becomes props/lamp.json under the template directory.
    const auto file = dir_ / (name + ".json");
    json j;
    std::string readError;
    if (!readJsonFile(file, j, readError)) {
        errors.push_back("template \"" + name + "\": " + readError);
        return nullptr;
    }
    // Stays marked through both parsing and checking, so a component field that refers to the
    // template being loaded also counts as containing itself. The mark goes in after the last
    // early return, so the single erase below covers success and failure.
    loading_.insert(name);
    auto desc = std::make_shared<ObjectDesc>();
    // The list may already hold errors from the caller, so only growth past this size counts
    // against this template.
    const size_t before = errors.size();
    Parser p{*this, errors, file.string()};
    p.object(j, "", *desc);
    // Checker relies on non-null component types and resolved templates, which hold only when
    // parsing added no errors.
    if (errors.size() == before) {
        Checker c(*this, errors);
        c.collect(*desc, "");
        c.check(*desc);
    }
    loading_.erase(name);
    if (errors.size() != before) return nullptr;
    cache_[name] = desc;
    return desc;
}

// For callers without an error list: problems go to the log, and the result keeps the name but
// tests false.
TemplateRef TemplateLibrary::ref(const std::string& name) {
    std::vector<std::string> errors;
    auto desc = get(name, errors);
    for (const auto& e : errors)
        logError(e);
    return TemplateRef{name, desc};
}

std::optional<SceneDesc> parseScene(const json& j, const std::string& fileLabel,
                                    TemplateLibrary& templates, std::vector<std::string>& errors) {
    const size_t before = errors.size();
    SceneDesc scene;
    scene.file = fileLabel;
    if (!j.is_object()) {
        errors.push_back(fileLabel + ": a scene file must be a JSON object");
        return std::nullopt;
    }
    // Unknown keys are reported without stopping, so problems in the objects show up in the same
    // run.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "name" && it.key() != "objects")
            errors.push_back(fileLabel + ": unknown key \"" + it.key() + "\"");
    if (j.contains("name") && j["name"].is_string()) scene.name = j["name"].get<std::string>();
    if (!j.contains("objects") || !j["objects"].is_array()) {
        errors.push_back(fileLabel + ": \"objects\" must be a list");
        return std::nullopt;
    }
    Parser p{templates, errors, fileLabel};
    for (const auto& o : j["objects"]) {
        scene.objects.emplace_back();
        p.object(o, "", scene.objects.back());
    }
    // Checking all roots with one Checker gives them a shared id set, so objects under different
    // roots can refer to each other.
    if (errors.size() == before) {
        Checker c(templates, errors);
        for (const auto& o : scene.objects)
            c.collect(o, "");
        for (const auto& o : scene.objects)
            c.check(o);
    }
    if (errors.size() != before) return std::nullopt;
    return scene;
}

std::optional<SceneDesc> loadSceneFile(const std::filesystem::path& file,
                                       TemplateLibrary& templates,
                                       std::vector<std::string>& errors) {
    json j;
    std::string readError;
    if (!readJsonFile(file, j, readError)) {
        errors.push_back(readError);
        return std::nullopt;
    }
    return parseScene(j, file.string(), templates, errors);
}

// ---- building -------------------------------------------------------------------------

GameObject* SceneBuilder::build(const ObjectDesc& d, int scene, Transform* parent,
                                const std::string& scope) {
    // The template's tree is built first and this copy's overrides go on top, so with nested
    // copies the outermost override wins. Ids inside gain the copy's id as scope: for a copy "a"
    // whose template root has the id "root", both "a/root" and "a" lead to the same object.
    if (d.templ) {
        GameObject* o = build(*d.templ, scene, parent, scope + d.id + "/");
        if (d.nameOverride) o->name = *d.nameOverride;
        if (d.activeOverride) o->activeSelf_ = *d.activeOverride;
        if (d.positionOverride) {
            o->transform().setLocalPosition(*d.positionOverride);
            // Remembered because loading fields later may move the object; applyFieldsAndActivate
            // sets this position again afterwards.
            placed_.emplace_back(o, *d.positionOverride);
        }
        if (d.rotationOverride) o->transform().setLocalEulerAngles(*d.rotationOverride);
        if (d.scaleOverride) o->transform().setLocalScale(*d.scaleOverride);
        if (!d.id.empty()) ids_[scope + d.id] = o;
        return o;
    }
    GameObject* o = engine_.newObject(d.name, scene);
    // Stays set until applyFieldsAndActivate has loaded the fields of the whole batch.
    o->constructing_ = true;
    created_.push_back(o);
    o->tag = d.tag;
    o->layer_ = d.layer;
    o->activeSelf_ = d.active;
    o->transform().setLocalPosition(d.position);
    o->transform().setLocalEulerAngles(d.rotation);
    o->transform().setLocalScale(d.scale);
    if (parent) o->transform().setParent(parent, false);
    for (const auto& c : d.components) {
        auto comp = c.type->create();
        comp->enabled_ = c.enabled;
        Component* added = o->addComponent(std::move(comp));
        // Keeps a pointer into the description, which must therefore outlive
        // applyFieldsAndActivate. The scope is stored too, since references in the fields are
        // looked up from where the component was written.
        pending_.push_back({added, &c, scope, d.file + ": " + d.path + ": " + c.type->name});
    }
    if (!d.id.empty()) ids_[scope + d.id] = o;
    for (const auto& ch : d.children)
        build(ch, scene, &o->transform(), scope);
    return o;
}

void SceneBuilder::applyFieldsAndActivate(const std::vector<GameObject*>& roots,
                                          Transform* parent) {
    struct Resolver : RefResolver {
        SceneBuilder& b;
        Engine& engine;
        std::string scope;
        Resolver(SceneBuilder& sb, Engine& e) : b(sb), engine(e) {}
        // Looks in the component's own scope first, then at the top level. From scope "a/b/", the
        // id "lamp" tries "a/b/lamp" and then "lamp", but not "a/lamp".
        GameObject* object(const std::string& id, bool& found) override {
            auto it = b.ids_.find(scope + id);
            if (it == b.ids_.end()) it = b.ids_.find(id);
            found = it != b.ids_.end();
            return found ? it->second : nullptr;
        }
        TemplateRef loadTemplate(const std::string& name, std::string& error) override {
            std::vector<std::string> e;
            auto desc = engine.templates().get(name, e);
            if (!desc) error = e.empty() ? "template \"" + name + "\" not found" : e.front();
            return TemplateRef{name, desc};
        }
    } resolver(*this, engine_);
    // Problems at this stage are only logged; the objects stay and activation goes ahead.
    std::vector<std::string> errors;
    for (const auto& p : pending_) {
        resolver.scope = p.scope;
        LoadContext ctx{p.where, &errors, &resolver};
        // nlohmann::json keeps object keys sorted, so fields load in alphabetical order, not in
        // file order. Names the class does not know are skipped silently, as Checker reports them
        // during validation.
        for (auto it = p.desc->fields.begin(); it != p.desc->fields.end(); ++it)
            if (const auto* f = p.desc->type->findField(it.key()))
                f->load(*p.component, it.value(), ctx, it.key());
    }
    for (const auto& e : errors)
        logError(e);
    // Runs in the order recorded, so when an object was placed more than once the last entry, from
    // the outermost copy or the caller's pose, wins.
    for (const auto& [o, at] : placed_)
        o->transform().setLocalPosition(at);
    placed_.clear();
    // Cleared for the whole batch before any root is activated, so activation does not meet a
    // half-constructed object from the same batch.
    for (GameObject* o : created_)
        o->constructing_ = false;
    const bool parentActive = parent ? parent->gameObject().activeInHierarchy() : true;
    // An earlier root's activation may have destroyed a later one, so each is tested just before
    // use.
    for (GameObject* r : roots)
        if (r->life_->alive) r->refreshHierarchy(parentActive);
}

std::vector<GameObject*> SceneBuilder::instantiateScene(const SceneDesc& scene, int sceneHandle) {
    std::vector<GameObject*> roots;
    // All roots are built before any field is loaded, so references between roots resolve whatever
    // their order.
    for (const auto& d : scene.objects)
        roots.push_back(build(d, sceneHandle, nullptr, ""));
    applyFieldsAndActivate(roots, nullptr);
    return roots;
}

// The new object joins its parent's scene, or the active scene when there is no parent.
GameObject* SceneBuilder::instantiate(const ObjectDesc& root, Transform* parent, const Pose* pose) {
    const int scene = parent ? parent->gameObject().scene() : engine_.scenes().activeHandle();
    GameObject* o = build(root, scene, parent, "");
    o->name = o->name + "(Clone)";
    if (pose) {
        // The pose is in world space and the parent is already attached, so the resulting local
        // position can be read back and recorded for the second placement.
        o->transform().setPosition(pose->position);
        o->transform().setRotation(pose->rotation);
        placed_.emplace_back(o, o->transform().localPosition());
    }
    applyFieldsAndActivate({o}, parent);
    // Activation may destroy the new object, in which case the caller gets null instead of a dead
    // object.
    return o->life_->alive ? o : nullptr;
}

} // namespace fc
