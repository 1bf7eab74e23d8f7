#pragma once
// The parts that let the city's props burn, break and freeze: a replaceable prop, its freeze
// component and their effect objects. Their classes live in folders above content, so the
// city attaches them by class name through the reflection registry, with field values read
// from the parts file and set the way a scene file sets them. References there name the
// prop's own pieces, or the effect objects the file lists for the kind, by object name.
//
//   {"Bench": {"components": [{"type": "DestructibleProp", "fields": {...}}, ...],
//              "effects": [{"name": "FreezeFX", "template": "props/BenchFreezeFX"}, ...]}}
#include "platform/core/Reflection.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fc {

class Engine;
class GameObject;

class CityPropParts {
public:
    // Reads the file; a missing one means props without parts, a bad entry is an error line
    // naming the file and the entry, and that entry is left out.
    void load(Engine& engine, const std::filesystem::path& file);
    // Gives `prop` the parts of its kind; a kind the file does not list gets none.
    void attach(Engine& engine, GameObject& prop, std::string_view kind);
    size_t kinds() const { return kinds_.size(); }

private:
    struct Part {
        const ClassInfo* type = nullptr;
        json fields;
    };
    struct Effect {
        std::string name;
        TemplateRef templ;
    };
    struct Kind {
        std::vector<Part> parts;
        std::vector<Effect> effects;
        bool checked = false; // field problems are reported for the first prop only
    };
    std::map<std::string, Kind, std::less<>> kinds_;
    std::string file_;
};

} // namespace fc
