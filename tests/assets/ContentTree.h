#pragma once
// A checked scene or template file as a plain tree, with template copies expanded the way the
// scene builder expands them (names, activity and poses overridden, ids scoped by the copy's
// id), and with reference fields resolved, so content rules read like the rules.
#include "platform/core/SceneFile.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct ContentNode {
    std::string path; // "/Root/Child", with template copies named as in the scene
    std::string scope;
    std::string name, tag;
    int layer = 0;
    bool active = true;
    fc::Vec3 position{0};
    fc::Vec3 rotation{0}; // Euler degrees, local
    fc::Vec3 scale{1};
    const ContentNode* parent = nullptr;
    std::vector<std::unique_ptr<ContentNode>> children;
    std::vector<const fc::ComponentDesc*> components;

    // The first component of that class or a class derived from it; null when none.
    const fc::ComponentDesc* component(std::string_view type) const;
    bool activeInHierarchy() const;
};

class ContentTree {
public:
    // Keeps its own copy of the descriptions the nodes point into.
    ContentTree(std::string file, std::vector<fc::ObjectDesc> roots);
    ContentTree(const ContentTree&) = delete;
    ContentTree& operator=(const ContentTree&) = delete;

    const std::string& file() const { return file_; }
    const std::vector<std::unique_ptr<ContentNode>>& roots() const { return roots_; }
    void forEach(const std::function<void(const ContentNode&)>& fn) const;
    // The object a {"ref": id} value names, seen from `from`'s scope; null when unresolved.
    const ContentNode* resolve(const fc::json& value, const ContentNode& from) const;
    // The referenced object of a component field holding one reference.
    const ContentNode* field(const ContentNode& n, std::string_view type,
                             std::string_view field) const;
    // The referenced objects of a field holding a list of references.
    std::vector<const ContentNode*> fieldList(const ContentNode& n, std::string_view type,
                                              std::string_view field) const;
    // The first object with that path ("/LevelManager"); null when none.
    const ContentNode* at(std::string_view path) const;
    // "file: /path" for failure messages.
    std::string where(const ContentNode& n) const { return file_ + ": " + n.path; }

private:
    std::unique_ptr<ContentNode> build(const fc::ObjectDesc& d, const ContentNode* parent,
                                       const std::string& scope, const std::string& parentPath);
    std::string file_;
    std::vector<fc::ObjectDesc> descs_;
    std::vector<std::unique_ptr<ContentNode>> roots_;
    std::map<std::string, const ContentNode*> ids_;
};
