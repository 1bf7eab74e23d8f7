#pragma once
// Object templates made in code for small test scenes: a root with components (class and
// field values, as a template file would give them) and children.
#include "platform/core/Component.h"
#include "platform/core/SceneFile.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

struct CodeObject {
    CodeObject(std::string n, std::vector<fc::ComponentDesc> comps = {},
               std::vector<CodeObject> kids = {}, fc::Vec3 at = fc::Vec3(0))
        : name(std::move(n)), components(std::move(comps)), children(std::move(kids)),
          position(at) {}
    std::string name;
    std::vector<fc::ComponentDesc> components;
    std::vector<CodeObject> children;
    fc::Vec3 position{0};
};

template <class T>
fc::ComponentDesc codeComponent(fc::json fields = fc::json::object()) {
    return {&fc::classOf<T>(), std::move(fields), true};
}

inline fc::ObjectDesc codeObjectDesc(const CodeObject& o, const std::string& parentPath = "") {
    fc::ObjectDesc d;
    d.file = "code";
    d.name = o.name;
    d.path = parentPath + "/" + o.name;
    d.position = o.position;
    d.components = o.components;
    for (const CodeObject& c : o.children)
        d.children.push_back(codeObjectDesc(c, d.path));
    return d;
}

inline fc::TemplateRef codeTemplate(const CodeObject& root) {
    return {root.name, std::make_shared<fc::ObjectDesc>(codeObjectDesc(root))};
}
