/*
 * Gives placed props their components and effects, as described per prop kind in a JSON file.
 * load() turns the file into a table of classes with their raw field values and of effect
 * templates. attach() then looks up a prop's kind, adds the effects as child objects, and creates
 * each component with its fields filled in. References in those fields are resolved by name among
 * the prop's direct children, so the children must exist before the components are loaded.
 */
#include "content/city/CityPropParts.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneFile.h"
#include "platform/core/Transform.h"

#include <fstream>

namespace fc {
namespace {

// References resolve to the prop's direct children by name: its pieces and its effects.
class PropResolver : public RefResolver {
public:
    PropResolver(Engine& e, GameObject& prop) : engine_(e), prop_(prop) {}
    GameObject* object(const std::string& id, bool& found) override {
        // The first child with the name wins; deeper descendants are not searched.
        for (Transform* child : prop_.transform().children())
            if (child->gameObject().name == id) {
                found = true;
                return &child->gameObject();
            }
        found = false;
        return nullptr;
    }
    TemplateRef loadTemplate(const std::string& name, std::string& error) override {
        std::vector<std::string> errors;
        auto desc = engine_.templates().get(name, errors);
        // On failure the first reported error is passed on, and the returned reference carries the
        // name with an empty description.
        if (!desc) error = errors.empty() ? "template \"" + name + "\" not found" : errors.front();
        return TemplateRef{name, desc};
    }

private:
    Engine& engine_;
    GameObject& prop_;
};

json readJson(const std::filesystem::path& file, bool& ok) {
    std::ifstream in(file);
    ok = static_cast<bool>(in);
    if (!ok) return {};
    // With exceptions turned off a syntax error gives a discarded value, so the caller sees `ok`
    // false both for an unreadable file and for bad JSON.
    json j = json::parse(in, nullptr, false);
    ok = !j.is_discarded();
    return j;
}

} // namespace

void CityPropParts::load(Engine& engine, const std::filesystem::path& file) {
    kinds_.clear();
    file_ = file.filename().string();
    // A missing file is not an error: the table stays empty and attach() does nothing.
    if (!std::filesystem::exists(file)) return;
    bool ok = false;
    const json j = readJson(file, ok);
    if (!ok || !j.is_object()) {
        logError(file_ + ": not a JSON object; the props get no parts");
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string at = file_ + ": " + it.key();
        const json& entry = it.value();
        Kind kind;
        bool good = entry.is_object();
        for (const json& c : entry.value("components", json::array())) {
            const std::string type = c.is_object() ? c.value("type", "") : "";
            const ClassInfo* info = findClass(type);
            if (!info || !info->create) {
                // A build without the folder that owns the class (a content-only test).
                logInfo(at + ": no class \"" + type + "\" in this build; left out");
                continue;
            }
            // Fields stay as JSON here and are read only in attach(), since their references
            // depend on the particular prop.
            kind.parts.push_back({info, c.value("fields", json::object())});
        }
        for (const json& e : entry.value("effects", json::array())) {
            const std::string name = e.is_object() ? e.value("name", "") : "";
            TemplateRef t = engine.templates().ref(e.is_object() ? e.value("template", "") : "");
            if (name.empty() || !t) {
                logError(at + ": effects: needs a name and a template that loads");
                // A bad effect drops the whole kind, while an unknown class above costs only that
                // part. The loop goes on so that each bad effect gets logged.
                good = false;
                continue;
            }
            kind.effects.push_back({name, std::move(t)});
        }
        if (!good) {
            logError(at + ": a kind needs an object of components and effects; left out");
            continue;
        }
        kinds_.emplace(it.key(), std::move(kind));
    }
}

void CityPropParts::attach(Engine& engine, GameObject& prop, std::string_view kindName) {
    auto it = kinds_.find(kindName);
    if (it == kinds_.end()) return;
    Kind& kind = it->second;
    // Effects first, so the parts' references find them; saved hidden until the freeze.
    for (const Effect& e : kind.effects)
        if (GameObject* fx = engine.instantiate(e.templ, &prop.transform())) {
            // The name from the file replaces the template's own, because PropResolver looks
            // children up by it.
            fx->name = e.name;
            fx->setActive(false);
        }
    PropResolver resolver(engine, prop);
    std::vector<std::string> errors;
    for (const Part& p : kind.parts) {
        std::unique_ptr<Component> c = p.type->create();
        // The error list is handed over only the first time a kind is attached, so a mistake in
        // the file is not collected again for every prop of that kind.
        LoadContext ctx{file_ + ": " + std::string(kindName) + ": " + p.type->name,
                        kind.checked ? nullptr : &errors, &resolver};
        for (auto f = p.fields.begin(); f != p.fields.end(); ++f) {
            if (const auto* field = p.type->findField(f.key()))
                field->load(*c, f.value(), ctx, f.key());
            else
                ctx.error(f.key(), "no such field");
        }
        // Added only after its fields are loaded, so the component joins the prop with its values
        // in place.
        prop.addComponent(std::move(c));
    }
    kind.checked = true;
    for (const auto& e : errors)
        logError(e);
}

} // namespace fc
