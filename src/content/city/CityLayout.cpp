/*
 * Answers questions about a planned city: where a road lies, whether the lane and walker graphs
 * hang together, and where a named anchor is. Both graph checks turn their data into adjacency
 * lists and share reach(). Ids serve as indices into their vectors throughout, so they must run
 * from 0 without gaps.
 */
#include "content/city/CityLayout.h"

#include <charconv>

namespace fc {
namespace {

// Breadth-first reach over an adjacency list.
std::vector<bool> reach(const std::vector<std::vector<int>>& adj, int from) {
    // `open` works as a stack, so the visiting order is last in, first out; callers use only the
    // set reached. Marking a node when it is pushed lets it enter once, so cycles end. An empty
    // graph returns before `from` is used as an index.
    std::vector<bool> seen(adj.size(), false);
    if (adj.empty()) return seen;
    std::vector<int> open{from};
    seen[static_cast<size_t>(from)] = true;
    while (!open.empty()) {
        const int n = open.back();
        open.pop_back();
        for (int m : adj[static_cast<size_t>(n)])
            if (!seen[static_cast<size_t>(m)])
                seen[static_cast<size_t>(m)] = true, open.push_back(m);
    }
    return seen;
}

bool all(const std::vector<bool>& v) {
    for (bool b : v)
        if (!b) return false;
    return true;
}

} // namespace

CityRect CityRoad::area() const {
    const float h = width / 2;
    return alongZ ? CityRect{coord - h, from, coord + h, to}
                  : CityRect{from, coord - h, to, coord + h};
}

Vec3 CityRoad::pointAt(float t) const {
    const float s = from + (to - from) * glm::clamp(t, 0.0f, 1.0f);
    return alongZ ? Vec3(coord, 0, s) : Vec3(s, 0, coord);
}

bool LaneGraph::stronglyConnected() const {
    if (lanes.empty()) return false;
    std::vector<std::vector<int>> fwd(lanes.size()), back(lanes.size());
    for (const auto& l : lanes)
        for (int n : l.next) {
            fwd[static_cast<size_t>(l.id)].push_back(n);
            back[static_cast<size_t>(n)].push_back(l.id);
        }
    // Lane 0 reaching all lanes, and all lanes reaching lane 0 (the reversed graph), is enough:
    // any two are then joined through lane 0.
    return all(reach(fwd, 0)) && all(reach(back, 0));
}

bool WalkGraph::connected() const {
    if (nodes.empty()) return false;
    std::vector<std::vector<int>> adj(nodes.size());
    for (const auto& e : edges) {
        adj[static_cast<size_t>(e[0])].push_back(e[1]);
        adj[static_cast<size_t>(e[1])].push_back(e[0]);
    }
    return all(reach(adj, 0));
}

std::optional<CityAnchor> CityLayout::anchor(std::string_view name) const {
    if (auto it = anchors.find(std::string(name)); it != anchors.end()) return it->second;
    constexpr std::string_view kRoad = "road:R";
    if (!name.starts_with(kRoad)) return std::nullopt;
    std::string_view rest = name.substr(kRoad.size());
    int id = -1;
    auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), id);
    if (ec != std::errc() || id < 0 || id >= static_cast<int>(roads.size())) return std::nullopt;
    float t = 0.5f;
    rest = rest.substr(static_cast<size_t>(p - rest.data()));
    if (!rest.empty()) {
        if (rest[0] != '@') return std::nullopt;
        rest = rest.substr(1);
        auto [q, ec2] = std::from_chars(rest.data(), rest.data() + rest.size(), t);
        if (ec2 != std::errc() || q != rest.data() + rest.size() || t < 0 || t > 1)
            return std::nullopt;
    }
    const CityRoad& r = roads[static_cast<size_t>(id)];
    return CityAnchor{r.pointAt(t), r.alongZ ? 0.0f : 90.0f};
}

} // namespace fc
