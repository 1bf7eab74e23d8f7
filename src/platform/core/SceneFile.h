#pragma once
// Scene and object-template files (JSON). A scene file:
//   {"name": "MainMenu", "objects": [OBJECT...]}
// An object:
//   {"id": "gm", "name": "GameManager", "tag": "Untagged", "layer": 0, "active": true,
//    "position": [0,0,0], "rotation": [0,0,0] (Euler degrees), "scale": [1,1,1],
//    "components": [{"type": "GameManager", "enabled": true, "fields": {"ShowDebugLogs": true}}],
//    "children": [OBJECT...]}
// or a copy of a template, with optional overrides of id, name, active and the pose:
//   {"template": "Persistent", "id": "persist"}
// Field values follow each field's type; references are {"ref": "id"} (ids inside a
// template copy are reached as "copyId/innerId") and templates {"template": "name"}.
// A template file holds one OBJECT. Loading checks everything first and refuses a file
// with any problem, naming the file, the object path and the field.
#include "platform/core/Reflection.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fc {

class Engine;
class GameObject;
class Transform;

struct ComponentDesc {
    const ClassInfo* type = nullptr;
    json fields = json::object();
    bool enabled = true;
};

struct ObjectDesc {
    std::string file; // source file, for messages
    std::string path; // "/Root/Child", for messages
    std::string id;
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{0};
    Vec3 rotation{0}; // Euler degrees
    Vec3 scale{1};
    std::vector<ComponentDesc> components;
    std::vector<ObjectDesc> children;
    // A copy of a template: its root, with the overrides below.
    std::shared_ptr<const ObjectDesc> templ;
    std::string templName;
    std::optional<std::string> nameOverride;
    std::optional<bool> activeOverride;
    std::optional<Vec3> positionOverride, rotationOverride, scaleOverride;
};

struct SceneDesc {
    std::string file;
    std::string name;
    std::vector<ObjectDesc> objects;
};

// Parsed templates by name ("effects/Fire" is <dir>/effects/Fire.json), loaded once.
class TemplateLibrary {
public:
    explicit TemplateLibrary(std::filesystem::path dir) : dir_(std::move(dir)) {}
    // Null with errors filled when the template is missing or invalid.
    std::shared_ptr<const ObjectDesc> get(const std::string& name,
                                          std::vector<std::string>& errors);
    // As get, logging the errors.
    TemplateRef ref(const std::string& name);
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::map<std::string, std::shared_ptr<const ObjectDesc>> cache_;
    std::set<std::string> loading_; // catches templates that contain themselves
};

// Reads and checks a scene file. Nullopt, with every problem in `errors`, when it is refused.
std::optional<SceneDesc> loadSceneFile(const std::filesystem::path& file,
                                       TemplateLibrary& templates,
                                       std::vector<std::string>& errors);
std::optional<SceneDesc> parseScene(const json& j, const std::string& fileLabel,
                                    TemplateLibrary& templates, std::vector<std::string>& errors);

struct Pose {
    Vec3 position;
    Quat rotation;
};

// Builds live objects from checked descriptions: creates every object and component, sets
// field values and references, then activates, running creation and enable hooks in file
// order.
class SceneBuilder {
public:
    explicit SceneBuilder(Engine& engine) : engine_(engine) {}
    std::vector<GameObject*> instantiateScene(const SceneDesc& scene, int sceneHandle);
    // A template copy named after the template + "(Clone)"; without a pose it keeps the
    // template's own position and rotation.
    GameObject* instantiate(const ObjectDesc& root, Transform* parent, const Pose* pose);

private:
    struct PendingFields {
        Component* component;
        const ComponentDesc* desc;
        std::string scope;
        std::string where;
    };
    GameObject* build(const ObjectDesc& d, int scene, Transform* parent, const std::string& scope);
    void applyFieldsAndActivate(const std::vector<GameObject*>& roots, Transform* parent);

    Engine& engine_;
    std::map<std::string, GameObject*> ids_;
    std::vector<PendingFields> pending_;
    std::vector<GameObject*> created_;
    // Copies placed by their instance (or a pose): set again after the fields load, so a
    // rect's position read from the template does not move the copy back.
    std::vector<std::pair<GameObject*, Vec3>> placed_;
};

} // namespace fc
