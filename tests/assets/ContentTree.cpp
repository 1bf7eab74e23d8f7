/*
 * Expands parsed object descriptions into nodes that content checks can walk, find by path and
 * follow references through. The constructor first takes over the descriptions and then builds
 * from them, because nodes keep pointers to the components inside. Building also fills the id map,
 * which the reference lookups read afterwards.
 */
#include "ContentTree.h"

// The result is null as well when no class is registered under the name, so classes must be
// registered before a tree is queried.
const fc::ComponentDesc* ContentNode::component(std::string_view type) const {
    const fc::ClassInfo* want = fc::findClass(type);
    if (!want) return nullptr;
    for (const auto* c : components)
        if (c->type && c->type->isA(*want)) return c;
    return nullptr;
}

bool ContentNode::activeInHierarchy() const {
    for (const ContentNode* n = this; n; n = n->parent)
        if (!n->active) return false;
    return true;
}

namespace {

// A path contains the names of all ancestors, so renaming a node means rewriting its whole
// subtree.
void setPath(ContentNode& n, const std::string& path) {
    n.path = path;
    for (auto& c : n.children)
        setPath(*c, path + "/" + c->name);
}

} // namespace

ContentTree::ContentTree(std::string file, std::vector<fc::ObjectDesc> roots)
    : file_(std::move(file)), descs_(std::move(roots)) {
    // Reads the member, since the parameter has already been moved from.
    for (const auto& r : descs_)
        roots_.push_back(build(r, nullptr, "", ""));
}

std::unique_ptr<ContentNode> ContentTree::build(const fc::ObjectDesc& d, const ContentNode* parent,
                                                const std::string& scope,
                                                const std::string& parentPath) {
    // A copy adds no node of its own: the template's root takes its place. With a copy id "car",
    // an object "door" inside the template is recorded as "car/door", so two copies do not clash.
    if (d.templ) {
        // As the scene builder: the template's root, renamed and re-posed, ids under "copy/".
        auto n = build(*d.templ, parent, scope + d.id + "/", parentPath);
        if (d.nameOverride) {
            n->name = *d.nameOverride;
            setPath(*n, parentPath + "/" + n->name);
        }
        if (d.activeOverride) n->active = *d.activeOverride;
        if (d.positionOverride) n->position = *d.positionOverride;
        if (d.rotationOverride) n->rotation = *d.rotationOverride;
        if (d.scaleOverride) n->scale = *d.scaleOverride;
        // The copy's own id goes into the outer scope, where its siblings refer to it.
        if (!d.id.empty()) ids_[scope + d.id] = n.get();
        return n;
    }
    auto n = std::make_unique<ContentNode>();
    n->path = parentPath + "/" + d.name;
    n->scope = scope;
    n->name = d.name;
    n->tag = d.tag;
    n->layer = d.layer;
    n->active = d.active;
    n->position = d.position;
    n->rotation = d.rotation;
    n->scale = d.scale;
    n->parent = parent;
    // These point into the description, which must stay unchanged for as long as the node is used.
    for (const auto& c : d.components)
        n->components.push_back(&c);
    if (!d.id.empty()) ids_[scope + d.id] = n.get();
    // The parent pointer given to the children stays valid when the node's owner is moved, as the
    // node itself does not move.
    for (const auto& ch : d.children)
        n->children.push_back(build(ch, n.get(), scope, n->path));
    return n;
}

// Visits a parent before its children, and siblings in file order.
void ContentTree::forEach(const std::function<void(const ContentNode&)>& fn) const {
    std::function<void(const ContentNode&)> walk = [&](const ContentNode& n) {
        fn(n);
        for (const auto& c : n.children)
            walk(*c);
    };
    for (const auto& r : roots_)
        walk(*r);
}

const ContentNode* ContentTree::resolve(const fc::json& value, const ContentNode& from) const {
    if (!value.is_object() || !value.contains("ref") || !value["ref"].is_string()) return nullptr;
    const std::string id = value["ref"];
    // The nearer scope wins: from inside copy "car", a reference to "door" tries "car/door" first
    // and then plain "door".
    if (auto it = ids_.find(from.scope + id); it != ids_.end()) return it->second;
    if (auto it = ids_.find(id); it != ids_.end()) return it->second;
    return nullptr;
}

const ContentNode* ContentTree::field(const ContentNode& n, std::string_view type,
                                      std::string_view field) const {
    const fc::ComponentDesc* c = n.component(type);
    if (!c || !c->fields.contains(field)) return nullptr;
    return resolve(c->fields[std::string(field)], n);
}

std::vector<const ContentNode*> ContentTree::fieldList(const ContentNode& n, std::string_view type,
                                                       std::string_view field) const {
    std::vector<const ContentNode*> out;
    const fc::ComponentDesc* c = n.component(type);
    if (!c || !c->fields.contains(field) || !c->fields[std::string(field)].is_array()) return out;
    // Unresolved entries stay in the list as null, so its size and indexes match the file; callers
    // must check each one.
    for (const auto& v : c->fields[std::string(field)])
        out.push_back(resolve(v, n));
    return out;
}

const ContentNode* ContentTree::at(std::string_view path) const {
    const ContentNode* found = nullptr;
    // The walk cannot stop early, so the test on the earlier find keeps the first match when
    // siblings share a name.
    forEach([&](const ContentNode& n) {
        if (!found && n.path == path) found = &n;
    });
    return found;
}
