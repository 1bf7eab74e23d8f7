/*
 * Turns a finished city layout into scene objects: drawn primitives, box colliders and navigation
 * volumes under one root. A short-lived builder walks the layout group by group, from ground and
 * blocks to buildings, markings and props, and then sets the static groups to draw merged. Small
 * helpers create the pieces, and children take their layer from the parent, so a parent must be
 * fully set up before anything is hung on it. Props are chosen by name from a table, and an
 * optional parts object may attach more to each one.
 */
#include "content/city/CityBuilder.h"

#include "content/city/CityProps.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavGeometry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MergedMesh.h"
#include "platform/render/MeshRenderer.h"

#include <functional>
#include <unordered_map>

namespace fc {
namespace {

// With only a colour given, the material has no texture and a black emission.
Material mat(Color c, std::string tex = "", Vec2 scale = {1, 1}, Color glow = {0, 0, 0, 1}) {
    Material m;
    m.color = c;
    m.texture = std::move(tex);
    m.textureScale = scale;
    m.emission = glow;
    return m;
}

const Color kWhite{0.95f, 0.95f, 0.93f, 1};
const Color kYellow{0.95f, 0.78f, 0.2f, 1};
const Color kPole{0.3f, 0.32f, 0.35f, 1};
const Color kWood{0.55f, 0.37f, 0.22f, 1};
const Color kBark{0.42f, 0.3f, 0.2f, 1};
const float kMark = 0.02f; // paint thickness
// Cells of merged static drawing: large enough to keep draws few, small enough to cull.
const float kMergeCell = 160;

// Lives only for one build. It keeps references to the caller's engine, root, layout and
// parameters, while the objects it creates belong to the scene and outlast it.
class Builder {
public:
    Builder(Engine& e, GameObject& root, const CityLayout& c, const CityParams& p,
            CityPropParts* parts)
        : e_(e), root_(root), c_(c), p_(p), parts_(parts) {}

    void run() {
        ground();
        GameObject* blocks = group("Blocks");
        for (const auto& b : c_.blocks)
            block(*blocks, b);
        GameObject* buildings = group("Buildings");
        for (const auto& b : c_.buildings)
            building(*buildings, b);
        markings(*group("Markings"));
        GameObject* props = group("Props");
        for (const auto& pr : c_.props)
            prop(*props, pr);
        // Ground, blocks, buildings and markings never move: each group draws as merged
        // chunks per cell. Props stay separate; they are pulled, frozen and broken.
        for (const char* name : {"Ground", "Blocks", "Buildings", "Markings"})
            if (Transform* g = root_.transform().find(name)) {
                // Groups are found again by name, and a missing one is passed over silently, so
                // renaming a group means changing this list too. The step runs last, when the
                // groups already have their children.
                auto* merged = g->gameObject().addComponent<MergedMesh>();
                merged->cellSize = kMergeCell;
                merged->mergeChildren = true;
            }
    }

private:
    GameObject* group(const char* name) { return e_.createObject(name, &root_.transform()); }

    // `pos` is local to the parent. The groups get no offset of their own, so for their direct
    // children it is a position in the root's space.
    GameObject* object(GameObject& parent, const std::string& name, const Vec3& pos) {
        GameObject* o = e_.createObject(name, &parent.transform());
        o->transform().setLocalPosition(pos);
        return o;
    }

    // A drawn piece: a primitive scaled to `size` at `pos` in the parent's space.
    GameObject* piece(GameObject& parent, const char* name, const char* mesh, const Vec3& pos,
                      const Vec3& size, const Material& m, bool shadows = true) {
        GameObject* o = object(parent, name, pos);
        // The size becomes the object's scale, so anything added to a piece is measured in its
        // units: a collider of size 1 covers the whole piece.
        o->transform().setLocalScale(size);
        auto* r = o->addComponent<MeshRenderer>();
        r->mesh = mesh;
        r->materials = {m};
        r->castShadows = shadows;
        // Copied once, at creation. Set the parent's layer before adding pieces; a later change to
        // it does not pass through here.
        o->setLayer(parent.layer());
        return o;
    }

    // Centre and size are in the object's own space and are scaled with it. One object may be
    // given several boxes.
    void box(GameObject& o, const Vec3& center, const Vec3& size, bool trigger = false) {
        auto* b = o.addComponent<BoxCollider>();
        b->center = center;
        b->size = size;
        b->isTrigger = trigger;
    }

    void nav(GameObject& o, const Vec3& center, const Vec3& size, NavArea area) {
        navArea(o, center, size, static_cast<int32_t>(area));
    }
    // Takes a plain number because the crossings use an area id of the city's own,
    // kCityCrossingArea, which nav() cannot pass as a NavArea.
    void navArea(GameObject& o, const Vec3& center, const Vec3& size, int32_t area) {
        auto* n = o.addComponent<NavGeometry>();
        n->center = center;
        n->size = size;
        n->area = area;
    }

    void ground() {
        const float w = c_.bounds.width(), d = c_.bounds.depth();
        // Reaches 400 m past the longer side of the city at each end: bounds 600 m wide give 1400.
        // The ground is centred on the root's origin, so the layout's bounds are expected to be
        // centred there too.
        const float far = std::max(w, d) + 800;
        GameObject* g = object(root_, "Ground", {0, 0, 0});
        g->setLayer(kCityGroundLayer);
        // One metre thick and centred half a metre down, which puts its top at exactly 0.
        box(*g, {0, -0.5f, 0}, {far, 1, far});
        // Road area only under the roads: where it met a pavement the road would win.
        for (const auto& r : c_.roads) {
            // Each road has its own navigation slab, also one metre thick with its top level with
            // the road object's origin.
            const CityRect a = r.area();
            GameObject* rn = object(*g, r.name(), a.center());
            nav(*rn, {0, -0.5f, 0}, {a.width(), 1, a.depth()}, NavArea::Road);
        }
        // Planes are scaled by a tenth of the wanted metres because the primitive is ten units
        // wide. At w = 240 the scale is 24 and the texture repeats 20 times, once per 12 m.
        piece(*g, "Asphalt", "plane", {0, 0, 0}, {w / 10, 1, d / 10},
              mat({0.34f, 0.35f, 0.37f, 1}, "asphalt", {w / 12, d / 12}), false);
        // Lies 3 cm below the asphalt; at the same height the two surfaces would flicker where
        // they overlap.
        piece(*g, "Outskirts", "plane", {0, -0.03f, 0}, {far / 10, 1, far / 10},
              mat({0.42f, 0.6f, 0.32f, 1}, "grass", {far / 16, far / 16}), false);
    }

    void block(GameObject& parent, const CityBlock& b) {
        const float curb = p_.curbHeight;
        GameObject* o = object(parent, "Block" + std::to_string(b.id), b.area.center());
        o->setLayer(kCityGroundLayer);
        // Centred at half the curb height above the block's origin, so the slab stands on the
        // ground and people walk on its top at `curb`. Collider, navigation and drawing share this
        // size and must change together.
        const Vec3 size{b.area.width(), curb, b.area.depth()};
        box(*o, {0, curb / 2, 0}, size);
        nav(*o, {0, curb / 2, 0}, size, NavArea::Walkable);
        piece(*o, "Pavement", "box", {0, curb / 2, 0}, size,
              mat({0.8f, 0.78f, 0.74f, 1}, "grid", {size.x / 2.5f, size.z / 2.5f}), false);
        // What remains inside the pavement once the sidewalk is taken off; lawn or yard fills it
        // and leaves the rim bare.
        const CityRect inner = b.area.shrunk(p_.sidewalkWidth);
        if (b.square) {
            const Vec3 lawn{inner.width(), 0.06f, inner.depth()};
            piece(*o, "Lawn", "box", {0, curb + 0.03f, 0}, lawn,
                  mat({0.45f, 0.7f, 0.33f, 1}, "grass", {lawn.x / 6, lawn.z / 6}), false);
            const Material path = mat({0.86f, 0.8f, 0.68f, 1}, "noise", {4, 4});
            // The paths span curb + 0.01 to curb + 0.07 while the lawn ends at curb + 0.06, so
            // they show 1 cm above the grass. The two cross in the middle at equal height in the
            // same material.
            piece(*o, "Path", "box", {0, curb + 0.04f, 0}, {3, 0.06f, lawn.z}, path, false);
            piece(*o, "Path", "box", {0, curb + 0.04f, 0}, {lawn.x, 0.06f, 3}, path, false);
            // The cylinder primitive is two units tall, so a Y scale of 0.35 makes a basin 0.7 m
            // high resting on the pavement.
            piece(*o, "Fountain", "cylinder", {0, curb + 0.35f, 0}, {7, 0.35f, 7},
                  mat({0.75f, 0.75f, 0.72f, 1}, "noise"));
            // Raised 5 cm more than the basin and narrower, so the water shows above it with a rim
            // left around.
            piece(*o, "Water", "cylinder", {0, curb + 0.4f, 0}, {6.2f, 0.35f, 6.2f},
                  mat({0.3f, 0.55f, 0.8f, 1}), false);
            // One box stands in for basin and water, as high as the basin.
            box(*o, {0, curb + 0.35f, 0}, {6, 0.7f, 6});
        } else {
            // Back yards inside a block: a little greener than the pavement.
            piece(*o, "Yard", "box", {0, curb + 0.01f, 0}, {inner.width(), 0.02f, inner.depth()},
                  mat({0.55f, 0.66f, 0.45f, 1}, "grass", {inner.width() / 8, inner.depth() / 8}),
                  false);
        }
    }

    void building(GameObject& parent, const CityBuilding& b) {
        const float w = b.footprint.width(), d = b.footprint.depth(), h = b.height;
        const float slab = CityBuilding::kRoofSlab;
        // The origin is the middle of the footprint at the building's base, so the heights below
        // count up from there and not from the street.
        GameObject* o = object(parent, b.name(), b.footprint.center(b.base));
        o->tag = "Building";
        o->setLayer(kCityBuildingLayer);
        box(*o, {0, h / 2, 0}, {w, h, d});
        nav(*o, {0, h / 2, 0}, {w, h, d}, NavArea::Obstacle);
        // Two windows per 6 m of wall, four floors per texture tile.
        const float across = std::max(1.0f, std::round((w + d) / 2 / 6));
        // Left as a fraction, so 10 floors take 2.5 tiles and the rows of windows still match the
        // floors.
        const float up = static_cast<float>(b.floors) / 4;
        piece(*o, "Facade", "box", {0, h / 2, 0}, {w, h, d}, mat(b.color, "windows", {across, up}));
        GameObject* roof = piece(*o, "Roof", "box", {0, h + slab / 2, 0}, {w, slab, d},
                                 mat(b.roofColor, "noise", {w / 8, d / 8}));
        // Replaces the building layer that piece() copied, so the roof counts as ground to stand
        // on while the walls below stay building.
        roof->setLayer(kCityGroundLayer);
        // The walls' collider ends at `h`, under the slab, so the roof needs its own; size 1 is
        // the whole slab after scaling.
        box(*roof, {0, 0, 0}, {1, 1, 1});
        // The parapet: a low wall round the roof, flush with the façade (nothing overhangs).
        const float t = p_.parapetThickness, ph = p_.parapetHeight, y = h + slab + ph / 2;
        const Material edge = mat({b.color.r * 0.85f, b.color.g * 0.85f, b.color.b * 0.85f, 1});
        // Each wall is moved in by half its thickness, which brings its outer face level with the
        // wall below.
        const Vec3 at[4] = {{0, y, d / 2 - t / 2},
                            {0, y, -d / 2 + t / 2},
                            {w / 2 - t / 2, y, 0},
                            {-w / 2 + t / 2, y, 0}};
        // The last two are shortened by both thicknesses so the corners are not filled twice: a
        // depth of 16 with t = 0.3 leaves 15.4.
        const Vec3 size[4] = {{w, ph, t}, {w, ph, t}, {t, ph, d - 2 * t}, {t, ph, d - 2 * t}};
        for (int i = 0; i < 4; ++i) {
            GameObject* wall = piece(*o, "Parapet", "box", at[i], size[i], edge);
            wall->tag = "Building";
            box(*wall, {0, 0, 0}, {1, 1, 1});
        }
        if (b.floors >= 6) {
            // Plant on the bigger roofs: a housing and a water tank.
            const Material plant = mat({0.7f, 0.7f, 0.68f, 1});
            // Position and size follow the footprint, keeping the hut on the roof. Along X its far
            // edge is at most 0.2 + 0.15 = 0.35 of the width from the middle, short of the edge at
            // 0.5.
            GameObject* hut =
                piece(*o, "RoofHut", "box", {-w * 0.2f, h + slab + 1.2f, d * 0.15f},
                      {std::min(5.0f, w * 0.3f), 2.4f, std::min(4.0f, d * 0.3f)}, plant);
            box(*hut, {0, 0, 0}, {1, 1, 1});
            // Two metres tall, so a centre 1 m up rests on the slab. It has no collider, unlike
            // the hut.
            piece(*o, "Tank", "cylinder", {w * 0.22f, h + slab + 1.0f, -d * 0.2f},
                  {2.4f, 1.0f, 2.4f}, mat({0.55f, 0.5f, 0.45f, 1}, "stripes", {2, 1}));
        }
    }

    // Centre lines, lane dashes and zebra crossings, a hair above the asphalt.
    void markings(GameObject& g) {
        for (const auto& lane : c_.lanes.lanes) {
            const CityRoad& r = c_.roads[static_cast<size_t>(lane.road)];
            // Needs a lane whose start and end differ; a zero length has no direction to
            // normalise.
            const Vec3 dir = glm::normalize(lane.end - lane.start);
            const float len = glm::length(lane.end - lane.start);
            const Vec3 centreSide = Vec3(-dir.z, 0, dir.x); // toward the road's centre line
            const Vec3 mid = (lane.start + lane.end) * 0.5f;
            // The point on the road's centre line level with the middle of the lane.
            const Vec3 base = r.alongZ ? Vec3(r.coord, 0, mid.z) : Vec3(mid.x, 0, r.coord);
            // Positive on the lane's own side. For a lane heading +Z, centreSide is -X, so a lane
            // centre 1.75 m to the +X side of the middle gives 1.75.
            const float off = glm::dot(mid - base, -centreSide); // lane centre from the middle
            // With lanes 3.5 m wide the first centre is at 1.75 and passes; the second, at 5.25,
            // does not, so each direction draws its yellow line once.
            const bool innerLane = off < p_.laneWidth;
            const Vec3 along = r.alongZ ? Vec3(0.12f, kMark, len) : Vec3(len, kMark, 0.12f);
            if (innerLane) // one line of the double yellow per direction
                piece(g, "CentreLine", "box", base - centreSide * 0.15f + Vec3(0, kMark / 2, 0),
                      along, mat(kYellow), false);
            // True when there is room for another lane further out. With two lanes of 3.5 m, 1.75
            // + 3.5 fits within 7 and gets dashes, while 5.25 + 3.5 does not, so the kerb lane has
            // none at its edge.
            if (off + p_.laneWidth <= static_cast<float>(r.lanesPerDirection) * p_.laneWidth) {
                // A lane beside this one on its kerb side: dash the line between them.
                const Vec3 line = mid - centreSide * (p_.laneWidth / 2);
                // Dashes of 3 m start every 9 m, beginning 2 m in and ending at least 1 m before
                // the end. A 40 m lane has starts at -18, -9, 0 and 9; a lane under 6 m gets no
                // dash.
                for (float s = -len / 2 + 2; s + 3 <= len / 2 - 1; s += 9) {
                    const Vec3 at = line + dir * (s + 1.5f) + Vec3(0, kMark / 2, 0);
                    piece(g, "LaneDash", "box", at,
                          r.alongZ ? Vec3(0.15f, kMark, 3) : Vec3(3, kMark, 0.15f), mat(kWhite),
                          false);
                }
            }
        }
        for (const auto& z : c_.crosswalks) {
            // Higher than the road's area, so the crossing wins where the two meet.
            GameObject* zn = object(g, "Crossing", z.center());
            // Puts the top of the slab at 0.02, just over the road's 0.
            navArea(*zn, {0, -0.5f + kMark, 0}, {z.width(), 1, z.depth()}, kCityCrossingArea);
            const bool acrossX = z.width() > z.depth(); // the crossing runs along X
            const float span = acrossX ? z.width() : z.depth();
            // A span of 10 m gives 8 stripes, 1.25 m apart; the minimum of 1 still marks a very
            // short crossing.
            const int n = std::max(1, static_cast<int>(span / 1.2f));
            for (int i = 0; i < n; ++i) {
                // The half step centres each stripe in its share, so both ends keep the same
                // margin: the first of 8 on 10 m is centred at 0.625 m.
                const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
                const Vec3 at = acrossX ? Vec3(z.minX + span * t, kMark / 2, (z.minZ + z.maxZ) / 2)
                                        : Vec3((z.minX + z.maxX) / 2, kMark / 2, z.minZ + span * t);
                piece(g, "Zebra", "box", at,
                      acrossX ? Vec3(0.6f, kMark, z.depth()) : Vec3(z.width(), kMark, 0.6f),
                      mat(kWhite), false);
            }
        }
    }

    void prop(GameObject& parent, const CityProp& pr) {
        using Make = void (Builder::*)(GameObject&);
        // Built on the first prop and reused after that. A new kind of prop needs a maker method
        // and a row here under the exact name the layout uses.
        static const std::unordered_map<std::string, Make> makers = {
            {"Bench", &Builder::bench},
            {"Sign", &Builder::sign},
            {"MepTree", &Builder::mepTree},
            {"PalmTree", &Builder::palmTree},
            {"StreetLight", &Builder::streetLight},
            {"TrafficLight", &Builder::trafficLight},
            {"Barrel", &Builder::barrel},
            {"BusStop", &Builder::busStop},
            {"Parking", &Builder::parking},
            {"BigBoard", &Builder::bigBoard},
        };
        auto it = makers.find(pr.name);
        // An unknown name costs only that prop; the rest of the city is still built.
        if (it == makers.end()) {
            logError("city: unknown prop " + pr.name + "; skipped");
            return;
        }
        GameObject* o = object(parent, pr.name, pr.position);
        // Rotation, tag and layer are set before the maker runs: pieces copy the layer, and some
        // makers read the object's world position to choose a colour.
        o->transform().setLocalRotation(fromEuler({0, pr.yaw, 0}));
        o->tag = pr.tag;
        o->setLayer(kCityPropLayer);
        (this->*(it->second))(*o);
        // Comes after the maker, so the prop already has its pieces and collider when the extra
        // parts are attached; a null `parts` skips this.
        if (parts_) parts_->attach(e_, *o, pr.name);
    }

    void bench(GameObject& o) {
        piece(o, "Seat", "box", {0, 0.45f, 0}, {1.8f, 0.08f, 0.5f}, mat(kWood));
        piece(o, "Back", "box", {0, 0.75f, -0.22f}, {1.8f, 0.45f, 0.06f}, mat(kWood));
        piece(o, "Legs", "box", {0, 0.22f, 0}, {1.6f, 0.44f, 0.4f}, mat(kPole));
        box(o, {0, 0.5f, 0}, {1.8f, 1.0f, 0.6f});
    }
    void sign(GameObject& o) {
        piece(o, "Pole", "cylinder", {0, 1.2f, 0}, {0.08f, 1.2f, 0.08f}, mat(kPole));
        // The side of the world's X axis picks the colour, so the same position gives the same
        // sign on each build without storing a choice.
        const Color face = (o.transform().position().x > 0) ? Color{0.15f, 0.4f, 0.8f, 1}
                                                            : Color{0.85f, 0.2f, 0.15f, 1};
        piece(o, "Plate", "box", {0, 2.5f, 0.05f}, {0.7f, 0.7f, 0.05f}, mat(face));
        box(o, {0, 1.5f, 0}, {0.3f, 3, 0.3f});
    }
    void mepTree(GameObject& o) {
        piece(o, "Trunk", "cylinder", {0, 1.5f, 0}, {0.35f, 1.5f, 0.35f}, mat(kBark));
        piece(o, "Crown", "sphere", {0, 4.2f, 0}, {3.4f, 3.0f, 3.4f},
              mat({0.32f, 0.56f, 0.26f, 1}, "noise", {2, 2}));
        // Covers the 3 m trunk and not the crown, so the foliage does not block.
        box(o, {0, 1.5f, 0}, {0.6f, 3, 0.6f});
    }
    void palmTree(GameObject& o) {
        piece(o, "Trunk", "cylinder", {0, 2.8f, 0}, {0.3f, 2.8f, 0.3f},
              mat({0.6f, 0.48f, 0.34f, 1}, "stripes", {1, 6}));
        piece(o, "Fronds", "sphere", {0, 5.7f, 0}, {4.0f, 0.7f, 4.0f},
              mat({0.36f, 0.62f, 0.22f, 1}, "noise", {2, 2}));
        piece(o, "Heart", "sphere", {0, 5.8f, 0}, {1.2f, 0.9f, 1.2f}, mat({0.3f, 0.5f, 0.2f, 1}));
        // As with the other tree, only the trunk is solid, here 5.6 m of it.
        box(o, {0, 2.8f, 0}, {0.5f, 5.6f, 0.5f});
    }
    void streetLight(GameObject& o) {
        piece(o, "Pole", "cylinder", {0, 3.5f, 0}, {0.22f, 3.5f, 0.22f}, mat(kPole));
        // Reaches from the pole out to 1.6 m along the prop's +Z, so its yaw decides where the
        // lamp hangs. Arm and lamp have no collider.
        piece(o, "Arm", "box", {0, 6.9f, 0.8f}, {0.12f, 0.12f, 1.6f}, mat(kPole));
        piece(o, "Lamp", "box", {0, 6.8f, 1.5f}, {0.35f, 0.15f, 0.7f},
              mat({1, 0.95f, 0.8f, 1}, "", {1, 1}, {1, 0.9f, 0.6f, 0.4f}), false);
        box(o, {0, 3.5f, 0}, {0.4f, 7, 0.4f});
    }
    void trafficLight(GameObject& o) {
        piece(o, "Pole", "cylinder", {0, 2.0f, 0}, {0.18f, 2.0f, 0.18f}, mat(kPole));
        piece(o, "Head", "box", {0, 3.6f, 0}, {0.4f, 1.1f, 0.35f}, mat({0.12f, 0.12f, 0.13f, 1}));
        // Centred just inside the head's front face at 0.175, so a shallow dome stands out of it.
        piece(o, "Light", "sphere", {0, 3.95f, 0.17f}, {0.22f, 0.22f, 0.08f},
              mat({0.9f, 0.2f, 0.15f, 1}, "", {1, 1}, {1, 0.2f, 0.1f, 0.8f}), false);
        piece(o, "Light", "sphere", {0, 3.25f, 0.17f}, {0.22f, 0.22f, 0.08f},
              mat({0.2f, 0.8f, 0.3f, 1}, "", {1, 1}, {0.2f, 1, 0.3f, 0.5f}), false);
        box(o, {0, 2.1f, 0}, {0.4f, 4.2f, 0.4f});
    }
    void barrel(GameObject& o) {
        // Distance along Z picks the colour: within 100 m of the axis the drum is orange, beyond
        // that blue.
        const Color tone = std::abs(o.transform().position().z) > 100
                               ? Color{0.2f, 0.35f, 0.6f, 1}
                               : Color{0.85f, 0.4f, 0.12f, 1};
        piece(o, "Drum", "cylinder", {0, 0.45f, 0}, {0.6f, 0.45f, 0.6f},
              mat(tone, "stripes", {1, 3}));
        box(o, {0, 0.45f, 0}, {0.6f, 0.9f, 0.6f});
    }
    void busStop(GameObject& o) {
        const Material frame = mat({0.25f, 0.45f, 0.7f, 1});
        piece(o, "Canopy", "box", {0, 2.6f, 0}, {4, 0.12f, 1.8f}, frame);
        piece(o, "Panel", "box", {0, 1.4f, -0.85f}, {4, 2.2f, 0.06f},
              mat({0.7f, 0.85f, 0.95f, 0.45f}), false);
        piece(o, "Post", "box", {-1.9f, 1.3f, -0.8f}, {0.1f, 2.6f, 0.1f}, frame);
        piece(o, "Post", "box", {1.9f, 1.3f, -0.8f}, {0.1f, 2.6f, 0.1f}, frame);
        piece(o, "Seat", "box", {0, 0.45f, -0.5f}, {3, 0.08f, 0.45f}, mat(kWood));
        // The stop's only collider, and a trigger: the shelter does not block, and the volume
        // reaches past the canopy on all four sides to take in people standing nearby.
        box(o, {0, 1.5f, 0}, {5, 3, 4}, true); // the stop's trigger
    }
    void parking(GameObject& o) {
        // The width left between the outer lane and the kerb. A 20 m street with two 3.5 m lanes
        // each way leaves 10 - 7 = 3 m, so the lines are 2.8 m long.
        const float strip = p_.streetWidth / 2 - p_.laneWidth * static_cast<float>(p_.streetLanes);
        // The two lines bound one bay 5.5 m long, centred on the prop.
        for (float z : {-2.75f, 2.75f})
            piece(o, "Line", "box", {0, kMark, z}, {strip - 0.2f, kMark, 0.12f}, mat(kWhite),
                  false);
    }
    void bigBoard(GameObject& o) {
        static const Color ads[] = {{0.9f, 0.3f, 0.3f, 1},
                                    {0.2f, 0.6f, 0.9f, 1},
                                    {0.95f, 0.75f, 0.2f, 1},
                                    {0.4f, 0.8f, 0.45f, 1}};
        // The whole metres of X choose one of four colours: -37.6 becomes -37, then 37, and 37 % 4
        // = 1 is the blue. The sign has to go before the cast, since a negative index would wrap
        // to a huge one.
        const Color ad =
            ads[static_cast<size_t>(std::abs(static_cast<int>(o.transform().position().x))) % 4];
        piece(o, "PostLeft", "cylinder", {-2.8f, 2.2f, 0}, {0.25f, 2.2f, 0.25f}, mat(kPole));
        piece(o, "PostRight", "cylinder", {2.8f, 2.2f, 0}, {0.25f, 2.2f, 0.25f}, mat(kPole));
        piece(o, "Board", "box", {0, 5.6f, 0}, {8, 3.4f, 0.3f},
              mat(ad, "stripes", {2, 1}, {ad.r, ad.g, ad.b, 0.25f}));
        // Only the board is solid, from 3.9 m up; the posts have no collider, so the space below
        // stays open.
        box(o, {0, 5.6f, 0}, {8, 3.4f, 0.3f});
    }

    Engine& e_;
    GameObject& root_;
    const CityLayout& c_;
    const CityParams& p_;
    CityPropParts* parts_;
};

} // namespace

// Adds to whatever `root` already holds, so building twice under one root doubles the city.
// `parts` may be null.
void buildCity(Engine& engine, GameObject& root, const CityLayout& city, const CityParams& params,
               CityPropParts* parts) {
    Builder(engine, root, city, params, parts).run();
}

} // namespace fc
