/*
 * Turns city parameters and a seed into a complete layout: a grid of roads and blocks centred on
 * the origin, traffic lanes, buildings, props, a walk graph and named anchors. planCity builds one
 * Planner, whose run() calls the steps in a fixed order, later ones reading what earlier ones put
 * into the shared out_. Roads, intersections, lanes, blocks and walk nodes are referred to by
 * their index, so the order they are pushed in matters. The random steps draw from one generator,
 * so adding, dropping or moving a draw changes what follows for the same seed.
 */
#include "content/city/CityPlanner.h"

#include "content/city/CityProps.h"
#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace fc {
namespace {

// Road centre lines along one axis with the blocks between them.
struct Axis {
    std::vector<float> line;  // centre of road line i
    std::vector<float> width; // its width
    std::vector<bool> avenue;
    // Half the full extent, outer road widths included; the axis runs from -half to half.
    float half = 0;
};

Axis makeAxis(const CityParams& p, int blocks) {
    Axis a;
    float total = 0;
    for (int i = 0; i <= blocks; ++i) {
        // The last line is an avenue whatever its number, so the city has an avenue on both outer
        // edges.
        const bool av = i % p.avenueEvery == 0 || i == blocks;
        a.avenue.push_back(av);
        a.width.push_back(av ? p.avenueWidth : p.streetWidth);
        total += a.width.back() + (i < blocks ? p.blockSize : 0);
    }
    a.half = total / 2;
    float cursor = -a.half;
    for (int i = 0; i <= blocks; ++i) {
        a.line.push_back(cursor + a.width[static_cast<size_t>(i)] / 2);
        cursor += a.width[static_cast<size_t>(i)] + p.blockSize;
    }
    return a;
}

// Yaw in degrees, 0 along +Z and 90 along +X.
float yawOf(const Vec3& dir) {
    return glm::degrees(std::atan2(dir.x, dir.z));
}

// Splits [lo, hi] into n parts of random proportions.
std::vector<float> splits(Random& rng, float lo, float hi, int n) {
    std::vector<float> w;
    float sum = 0;
    for (int i = 0; i < n; ++i)
        sum += w.emplace_back(rng.range(0.75f, 1.25f));
    // Gives n + 1 cuts, starting at lo. Weights 0.75 and 1.25 over [0, 10] give 0, 3.75 and 10.
    std::vector<float> cuts{lo};
    float acc = 0;
    for (int i = 0; i < n; ++i) {
        acc += w[static_cast<size_t>(i)];
        cuts.push_back(lo + (hi - lo) * acc / sum);
    }
    return cuts;
}

// The first district whose maxRadius reaches the point wins, so the list has to run from the
// centre outwards; a point beyond them all gets the last one. The result refers into `p` and must
// not outlive it.
const DistrictParams& districtAt(const CityParams& p, const Vec3& c, float half) {
    static const DistrictParams fallback;
    // The larger of the two axis distances, so districts are square rings. A centre at x = 253.5,
    // z = 40 with half 299.5 gives about 0.85.
    const float r = std::max(std::abs(c.x), std::abs(c.z)) / half;
    for (const auto& d : p.districts)
        if (r <= d.maxRadius) return d;
    return p.districts.empty() ? fallback : p.districts.back();
}

class Planner {
public:
    Planner(const CityParams& p, uint64_t seed) : p_(p), rng_(seed) {
        out_.seed = seed;
        // Changes only the planner's own copy of the parameters; the caller's stay as they were.
        if (p_.districts.empty()) p_.districts = CityParams::defaults().districts;
    }

    // Call it once, since it moves out_ away. Squares are chosen before buildings so that they
    // stay unbuilt, and the walk graph comes before the spawns, which are picked from its nodes.
    // Spawns come before the sidewalk props, which must leave the spawn stretches free.
    CityLayout run() {
        x_ = makeAxis(p_, p_.blocksX);
        z_ = makeAxis(p_, p_.blocksZ);
        out_.bounds = {-x_.half, -z_.half, x_.half, z_.half};
        roads();
        intersections();
        lanes();
        blocks();
        squares();
        for (const auto& b : out_.blocks)
            if (!b.square) buildings(b);
        walkGraph();
        chooseSpawns();
        for (const auto& b : out_.blocks)
            sidewalkProps(b);
        parkingBays();
        bigBoards();
        anchors();
        return std::move(out_);
    }

private:
    int roadX(int i) const { return i; } // the road along Z at x line i
    // Roads along X come after the blocksX + 1 roads along Z, matching the push order in roads().
    // With 8 blocks across, ids 0 to 8 run along Z and 9 onwards along X.
    int roadZ(int j) const { return p_.blocksX + 1 + j; }
    // Row by row, in the order intersections() pushes them: with 8 blocks across, (2, 1) is 1 * 9
    // + 2 = 11.
    int intersectionId(int i, int j) const { return j * (p_.blocksX + 1) + i; }

    void roads() {
        for (int i = 0; i <= p_.blocksX; ++i)
            addRoad(true, x_, i, z_);
        for (int j = 0; j <= p_.blocksZ; ++j)
            addRoad(false, z_, j, x_);
    }

    // `across` gives the road its position and width, `along` its length; each road runs the full
    // extent of the city, straight through its intersections.
    void addRoad(bool alongZ, const Axis& across, int i, const Axis& along) {
        CityRoad r;
        r.id = static_cast<int>(out_.roads.size());
        r.alongZ = alongZ;
        r.coord = across.line[static_cast<size_t>(i)];
        r.width = across.width[static_cast<size_t>(i)];
        r.avenue = across.avenue[static_cast<size_t>(i)];
        r.lanesPerDirection = r.avenue ? p_.avenueLanes : p_.streetLanes;
        r.speed = r.avenue ? p_.avenueSpeed : p_.streetSpeed;
        r.from = -along.half;
        r.to = along.half;
        out_.roads.push_back(r);
    }

    void intersections() {
        for (int j = 0; j <= p_.blocksZ; ++j)
            for (int i = 0; i <= p_.blocksX; ++i) {
                CityIntersection n;
                n.id = intersectionId(i, j);
                const float x = x_.line[static_cast<size_t>(i)],
                            z = z_.line[static_cast<size_t>(j)];
                const float hx = x_.width[static_cast<size_t>(i)] / 2,
                            hz = z_.width[static_cast<size_t>(j)] / 2;
                n.center = {x, 0, z};
                // The rectangle where the two roads overlap. Lanes stop at its edges rather than
                // at the centre.
                n.area = {x - hx, z - hz, x + hx, z + hz};
                out_.lanes.intersections.push_back(n);
            }
    }

    // One segment's lanes both ways; `a` and `b` are the intersections at its ends.
    void segmentLanes(const CityRoad& r, int a, int b) {
        // These references stay valid below because the loop only grows the lane lists inside the
        // intersections, not the vector that holds them.
        const auto& ia = out_.lanes.intersections[static_cast<size_t>(a)];
        const auto& ib = out_.lanes.intersections[static_cast<size_t>(b)];
        const Vec3 axis = r.alongZ ? kForward : kRight;
        const Vec3 right = r.alongZ ? kRight : -kForward; // drivers keep right
        // From the far edge of the first intersection to the near edge of the second, so a lane
        // covers just the stretch beside a block.
        const float s0 = r.alongZ ? ia.area.maxZ : ia.area.maxX;
        const float s1 = r.alongZ ? ib.area.minZ : ib.area.minX;
        const Vec3 base = r.alongZ ? Vec3(r.coord, 0, 0) : Vec3(0, 0, r.coord);
        for (int dir = 0; dir < 2; ++dir)
            for (int l = 0; l < r.lanesPerDirection; ++l) {
                CityLane lane;
                lane.id = static_cast<int>(out_.lanes.lanes.size());
                lane.road = r.id;
                lane.width = p_.laneWidth;
                lane.speed = r.speed;
                // Lane centres count outwards from the road's middle: at 3.5 m a lane, lane 0 lies
                // 1.75 m out and lane 1 5.25 m.
                const float off = p_.laneWidth * (static_cast<float>(l) + 0.5f);
                const Vec3 side = (dir == 0 ? right : -right) * off;
                const Vec3 p0 = base + axis * s0 + side, p1 = base + axis * s1 + side;
                // Direction 1 lies on the other side of the road and is driven from b to a, so its
                // ends and its intersections are swapped.
                lane.start = dir == 0 ? p0 : p1;
                lane.end = dir == 0 ? p1 : p0;
                lane.fromIntersection = dir == 0 ? a : b;
                lane.toIntersection = dir == 0 ? b : a;
                out_.lanes.intersections[static_cast<size_t>(lane.fromIntersection)]
                    .outgoing.push_back(lane.id);
                out_.lanes.intersections[static_cast<size_t>(lane.toIntersection)]
                    .incoming.push_back(lane.id);
                out_.lanes.lanes.push_back(lane);
            }
    }

    // Links are made in a second pass, because an intersection's outgoing list is complete only
    // once all segments have been laid.
    void lanes() {
        for (int i = 0; i <= p_.blocksX; ++i)
            for (int j = 0; j < p_.blocksZ; ++j)
                segmentLanes(out_.roads[static_cast<size_t>(roadX(i))], intersectionId(i, j),
                             intersectionId(i, j + 1));
        for (int j = 0; j <= p_.blocksZ; ++j)
            for (int i = 0; i < p_.blocksX; ++i)
                segmentLanes(out_.roads[static_cast<size_t>(roadZ(j))], intersectionId(i, j),
                             intersectionId(i + 1, j));
        // Through an intersection a lane leads to every lane leaving it except straight back.
        for (auto& lane : out_.lanes.lanes) {
            const auto& n = out_.lanes.intersections[static_cast<size_t>(lane.toIntersection)];
            for (int o : n.outgoing) {
                const auto& out = out_.lanes.lanes[static_cast<size_t>(o)];
                // The same road back to the intersection the lane came from. Where two one-lane
                // streets cross, four lanes leave and three remain as choices.
                const bool uTurn =
                    out.road == lane.road && out.toIntersection == lane.fromIntersection;
                if (!uTurn) lane.next.push_back(o);
            }
        }
    }

    void blocks() {
        for (int iz = 0; iz < p_.blocksZ; ++iz)
            for (int ix = 0; ix < p_.blocksX; ++ix) {
                CityBlock b;
                b.id = static_cast<int>(out_.blocks.size());
                b.ix = ix, b.iz = iz;
                // Between the facing edges of the roads around it, so the block is blockSize on
                // each side and its pavement lies inside this area.
                b.area = {x_.line[static_cast<size_t>(ix)] + x_.width[static_cast<size_t>(ix)] / 2,
                          z_.line[static_cast<size_t>(iz)] + z_.width[static_cast<size_t>(iz)] / 2,
                          x_.line[static_cast<size_t>(ix) + 1] -
                              x_.width[static_cast<size_t>(ix) + 1] / 2,
                          z_.line[static_cast<size_t>(iz) + 1] -
                              z_.width[static_cast<size_t>(iz) + 1] / 2};
                b.district = districtAt(p_, b.area.center(), std::min(x_.half, z_.half)).kind;
                out_.blocks.push_back(b);
            }
    }

    // The block nearest the centre is always a square; the others are drawn by lot.
    void squares() {
        const int total = static_cast<int>(out_.blocks.size());
        // Keeps the count within the blocks there are; a negative number means no squares.
        const int want = std::clamp(p_.squares, 0, total);
        if (want == 0) return;
        auto dist = [](const CityBlock& b) { return glm::length(b.area.center()); };
        auto central = std::min_element(out_.blocks.begin(), out_.blocks.end(),
                                        [&](auto& a, auto& b) { return dist(a) < dist(b); });
        central->square = true;
        int made = 1;
        // A draw may hit a block that is already a square, so the tries are capped, at 512 for 64
        // blocks. If they run out, the city has fewer squares than asked for.
        for (int tries = 0; made < want && tries < total * 8; ++tries) {
            auto& b = out_.blocks[static_cast<size_t>(rng_.range(0, total))];
            if (b.square) continue;
            b.square = true;
            ++made;
        }
        int n = 0;
        // Numbers follow block order, not the order of the draw, so "square:0" need not be the
        // central square.
        for (auto& b : out_.blocks)
            if (b.square) squareProps(b, n++);
    }

    void prop(const char* name, const Vec3& at, float yaw) {
        // An unknown name is still placed, under the general tag "Props".
        const PropKind* k = findPropKind(name);
        out_.props.push_back({name, k ? k->tag : "Props", at, yaw});
    }

    void squareProps(const CityBlock& b, int n) {
        const float curb = p_.curbHeight;
        // Two metres inside the pavement. A 60 m block with a 4 m pavement leaves a 48 m lawn, and
        // the ring radius below becomes 24 - 2 = 22 m.
        const CityRect lawn = b.area.shrunk(p_.sidewalkWidth + 2);
        const Vec3 c = b.area.center(curb);
        out_.anchors["square:" + std::to_string(n)] = {c, 0};
        const float rx = lawn.width() / 2 - 2, rz = lawn.depth() / 2 - 2;
        const int trees = std::max(0, p_.treesPerSquare);
        for (int i = 0; i < trees; ++i) {
            // Trees share the circle evenly, each shifted by up to a fifth of a step: ten trees
            // stand 36 degrees apart, give or take 7.2 each.
            const float a = 6.2831853f * (static_cast<float>(i) + rng_.range(-0.2f, 0.2f)) /
                            static_cast<float>(std::max(1, trees));
            const Vec3 at =
                c + Vec3(std::sin(a) * rx, 0, std::cos(a) * rz) * rng_.range(0.7f, 1.0f);
            prop(rng_.value() < p_.palmShare ? "PalmTree" : "MepTree", at,
                 rng_.range(0.0f, 360.0f));
        }
        const int benches = std::max(0, p_.benchesPerSquare);
        for (int i = 0; i < benches; ++i) {
            // The half step turns the bench ring against the tree ring. At 0.45 of the radius
            // benches also stay inside the trees, which start at 0.7.
            const float a = 6.2831853f * (static_cast<float>(i) + 0.5f) /
                            static_cast<float>(std::max(1, benches));
            const Vec3 dir(std::sin(a), 0, std::cos(a));
            const Vec3 at = c + Vec3(dir.x * rx * 0.45f, 0, dir.z * rz * 0.45f);
            prop("Bench", at, yawOf(-dir)); // benches face the middle
        }
    }

    void buildings(const CityBlock& b) {
        const CityRect lot = b.area.shrunk(p_.sidewalkWidth);
        const DistrictParams& d = districtAt(p_, b.area.center(), std::min(x_.half, z_.half));
        // Tall districts may give a whole side to a single building; the others split it in two at
        // least when minLot allows.
        const bool tall = d.minFloors >= 8;
        auto count = [&](float len) {
            // A 60 m block leaves a 52 m lot, and 52 / 14 allows three parcels. The integer range
            // excludes its upper end, hence most + 1 below.
            const int most = std::clamp(static_cast<int>(len / p_.minLot), 1, 3);
            return rng_.range(tall ? 1 : std::min(2, most), most + 1);
        };
        const int nx = count(lot.width()), nz = count(lot.depth());
        const auto cx = splits(rng_, lot.minX, lot.maxX, nx);
        const auto cz = splits(rng_, lot.minZ, lot.maxZ, nz);
        for (int i = 0; i < nx; ++i)
            for (int j = 0; j < nz; ++j) {
                const bool inner = i > 0 && i < nx - 1 && j > 0 && j < nz - 1;
                if (inner) continue; // the middle of a 3 x 3 block stays a yard
                CityRect f{cx[static_cast<size_t>(i)], cz[static_cast<size_t>(j)],
                           cx[static_cast<size_t>(i) + 1], cz[static_cast<size_t>(j) + 1]};
                // Each side draws its own gap, so neighbouring buildings are not evenly spaced.
                f.minX += rng_.range(p_.lotGapMin, p_.lotGapMax);
                f.maxX -= rng_.range(p_.lotGapMin, p_.lotGapMax);
                f.minZ += rng_.range(p_.lotGapMin, p_.lotGapMax);
                f.maxZ -= rng_.range(p_.lotGapMin, p_.lotGapMax);
                // Drops parcels too narrow to build on. With the defaults the smallest is 52 *
                // 0.75 / 3.25 = 12 m, less gaps of up to 5 m, so it passes.
                if (f.width() < 6 || f.depth() < 6) continue;
                CityBuilding bd;
                // The id is the index in out_.buildings; bigBoards() looks buildings up by it.
                bd.id = static_cast<int>(out_.buildings.size());
                bd.block = b.id;
                bd.footprint = f;
                bd.district = d.kind;
                bd.base = p_.curbHeight;
                // The upper end is excluded, so + 1 lets maxFloors itself come up.
                bd.floors = rng_.range(d.minFloors, d.maxFloors + 1);
                bd.height = static_cast<float>(bd.floors) * p_.floorHeight;
                const Color base = d.colors[static_cast<size_t>(
                    rng_.range(0, static_cast<int32_t>(d.colors.size())))];
                // One factor for all three channels varies the brightness and not the hue, up to
                // the cap at 1.
                const float j2 = rng_.range(0.92f, 1.06f);
                bd.color = {std::min(1.0f, base.r * j2), std::min(1.0f, base.g * j2),
                            std::min(1.0f, base.b * j2), 1};
                bd.roofColor = d.roofColor;
                out_.buildings.push_back(bd);
            }
    }

    // Street lights, trees, signs, barrels, traffic lights and bus stops along a block's
    // four kerbs, on slots 4 m apart.
    void sidewalkProps(const CityBlock& b) {
        const float y = p_.curbHeight, kerbIn = 0.8f;
        struct Side {
            Vec3 from, along, out;
            float length;
            int road;
        };
        const CityRect& a = b.area;
        // Side k starts at corner k and runs to corner k + 1, in the same order as the nodes of
        // walkGraph() and the table in sideDirection(). Spawn stretches are matched by that
        // number, so the three must change together.
        const Side sides[4] = {
            {{a.minX, y, a.minZ}, kRight, -kForward, a.width(), roadZ(b.iz)},
            {{a.maxX, y, a.minZ}, kForward, kRight, a.depth(), roadX(b.ix + 1)},
            {{a.maxX, y, a.maxZ}, -kRight, kForward, a.width(), roadZ(b.iz + 1)},
            {{a.minX, y, a.maxZ}, -kForward, -kRight, a.depth(), roadX(b.ix)},
        };
        for (int s = 0; s < 4; ++s) {
            const Side& sd = sides[s];
            const bool avenue = out_.roads[static_cast<size_t>(sd.road)].avenue;
            // Two lines to place things on: this one 0.8 m in from the road, the next 0.7 m from
            // the pavement's inner edge.
            const Vec3 kerb = sd.from - sd.out * kerbIn;
            const Vec3 inner = sd.from - sd.out * (p_.sidewalkWidth - 0.7f);
            // The corner at this side's start gets a traffic light facing the road.
            prop("TrafficLight", kerb + sd.along * kerbIn, yawOf(sd.out));
            // One interval is held back so that slots keep 4 m from both ends: a 60 m side has 14,
            // at 4 to 56 m.
            const int slots = static_cast<int>(sd.length / 4) - 1;
            std::vector<bool> used(static_cast<size_t>(std::max(slots, 0)), false);
            auto at = [&](int k) { return static_cast<float>(k + 1) * 4; };
            // A spawn stretch keeps its kerb and inner slots free: a clear first walk.
            if (spawnSides_.count(b.id * 4 + s))
                for (int k = 0; k < slots && at(k) <= kSpawnStretch; ++k)
                    used[static_cast<size_t>(k)] = true;
            // The random draw happens only on avenues while stops remain, so the number of bus
            // stops also affects later draws. More than six slots keep the three taken below away
            // from the corners.
            const bool stop = avenue && busStopsLeft_ > 0 && rng_.value() < 0.25f && slots > 6;
            if (stop) {
                const int mid = slots / 2;
                for (int k = mid - 1; k <= mid + 1; ++k)
                    used[static_cast<size_t>(k)] = true;
                const Vec3 pos = sd.from + sd.along * at(mid) - sd.out * (p_.sidewalkWidth * 0.55f);
                prop("BusStop", pos, yawOf(sd.out));
                out_.anchors["busstop:" + std::to_string(busStopCount_++)] = {pos, yawOf(sd.out)};
                --busStopsLeft_;
            }
            // Spacing in slots, at least 1 because it divides below. At 24 m it is 6: lights take
            // slots 3 and 9 of 14, trees 6 and 12, so the two alternate.
            const int light = std::max(1, static_cast<int>(p_.streetLightSpacing / 4));
            const int tree = std::max(1, static_cast<int>(p_.treeSpacing / 4));
            for (int k = 0; k < slots; ++k) {
                // The end slots stay empty, which keeps lights and trees off the corners.
                if (used[static_cast<size_t>(k)] || k == 0 || k == slots - 1) continue;
                const Vec3 pos = kerb + sd.along * at(k);
                if (k % light == light / 2) {
                    prop("StreetLight", pos, yawOf(sd.out));
                    used[static_cast<size_t>(k)] = true;
                } else if (k % tree == 0 && b.district != "downtown") {
                    prop(rng_.value() < p_.palmShare ? "PalmTree" : "MepTree", pos,
                         rng_.range(0.0f, 360.0f));
                    used[static_cast<size_t>(k)] = true;
                }
            }
            // The per-block mean is shared between the four sides. Signs stand 2 m past their
            // slot, between two slots.
            scatter(used, p_.signsPerBlock / 4,
                    [&](int k) { prop("Sign", kerb + sd.along * (at(k) + 2), yawOf(sd.out)); });
            // Barrels stand on the inner line but use the same slot list, so none stands level
            // with a light, tree or stop.
            if (!b.square)
                scatter(used, p_.barrelsPerBlock / 4,
                        [&](int k) { prop("Barrel", inner + sd.along * at(k), 0); });
        }
    }

    // Places about `mean` items on free slots.
    template <class F>
    void scatter(std::vector<bool>& used, float mean, F place) {
        // The fraction becomes a chance: a mean of 0.375 places one item 37.5 % of the time, and
        // 2.25 places two or, one time in four, three.
        int n = static_cast<int>(mean);
        if (rng_.value() < mean - static_cast<float>(n)) ++n;
        for (int i = 0, tries = 0; i < n && tries < 20; ++tries) {
            // Twenty tries in all, so a crowded side ends up with fewer items instead of looping
            // on.
            const int k = rng_.range(1, std::max(2, static_cast<int>(used.size()) - 1));
            if (k >= static_cast<int>(used.size()) || used[static_cast<size_t>(k)]) continue;
            used[static_cast<size_t>(k)] = true;
            place(k);
            ++i;
        }
    }

    // Bays in the kerb strip of streets (avenues keep theirs for traffic).
    void parkingBays() {
        int n = 0;
        for (const auto& lane : out_.lanes.lanes) {
            const CityRoad& r = out_.roads[static_cast<size_t>(lane.road)];
            // What is left between the outermost lane and the kerb. An 11 m street with one 3.5 m
            // lane each way has 2 m, enough for the 1.8 m minimum.
            const float strip =
                r.width / 2 - p_.laneWidth * static_cast<float>(r.lanesPerDirection);
            if (strip < 1.8f || r.avenue) continue;
            // Only the kerb-side lane of each direction gets bays beside it.
            const Vec3 dir = glm::normalize(lane.end - lane.start);
            const float len = glm::length(lane.end - lane.start);
            // The driving direction turned to its right, towards the kerb, so the same code serves
            // both directions.
            const Vec3 right = Vec3(dir.z, 0, -dir.x);
            const Vec3 side = right * (p_.laneWidth / 2 + strip / 2);
            const Vec3 base =
                r.alongZ ? Vec3(r.coord, 0, lane.start.z) : Vec3(lane.start.x, 0, r.coord);
            const Vec3 laneOff = lane.start - base;
            if (glm::length(laneOff) > p_.laneWidth) continue; // inner lanes of wider roads
            for (int k = 0; k < p_.parkingPerSegment; ++k) {
                // Spreads the bays evenly with room at both ends: two on a 60 m lane are centred
                // at 20 m and 40 m.
                const float t =
                    (static_cast<float>(k) + 1) / static_cast<float>(p_.parkingPerSegment + 1);
                if (len < 20) break;
                const Vec3 c = lane.start + dir * (len * t) + side;
                // A bay is 5.5 m long and 0.1 m short of the strip on each side, so a 2 m strip
                // gives 1.8 m.
                const float hl = 2.75f, hw = strip / 2 - 0.1f;
                const CityRect bay = r.alongZ ? CityRect{c.x - hw, c.z - hl, c.x + hw, c.z + hl}
                                              : CityRect{c.x - hl, c.z - hw, c.x + hl, c.z + hw};
                out_.parking.push_back(bay);
                prop("Parking", c, yawOf(dir));
                out_.anchors["parking:" + std::to_string(n++)] = {c, yawOf(dir)};
            }
        }
    }

    // Signboards stand on low roofs, facing the nearest kerb.
    void bigBoards() {
        std::vector<int> low;
        for (const auto& b : out_.buildings)
            if (b.floors <= 8 && b.footprint.width() >= 10 && b.footprint.depth() >= 10)
                low.push_back(b.id);
        for (int n = 0; n < p_.bigBoards && !low.empty(); ++n) {
            const size_t pick =
                static_cast<size_t>(rng_.range(0, static_cast<int32_t>(low.size())));
            const CityBuilding& b = out_.buildings[static_cast<size_t>(low[pick])];
            // A roof leaves the list once used, so it gets one board at most; the loop ends early
            // when no roofs are left.
            low.erase(low.begin() + static_cast<std::ptrdiff_t>(pick));
            const CityBlock& blk = out_.blocks[static_cast<size_t>(b.block)];
            const Vec3 c = b.footprint.center(b.roofY());
            // Distances from the building's centre to the block's edges, in the same order as
            // `dirs`, since the index of the smallest picks the direction.
            const float toSide[4] = {c.z - blk.area.minZ, blk.area.maxX - c.x, blk.area.maxZ - c.z,
                                     c.x - blk.area.minX};
            const Vec3 dirs[4] = {-kForward, kRight, kForward, -kRight};
            const int s = static_cast<int>(std::min_element(toSide, toSide + 4) - toSide);
            prop("BigBoard", c, yawOf(dirs[s]));
        }
    }

    void walkGraph() {
        auto& w = out_.walk;
        const float y = p_.curbHeight, in = p_.sidewalkWidth / 2;
        for (const auto& b : out_.blocks) {
            const CityRect r = b.area.shrunk(in);
            // Each block adds exactly four nodes, so block b's corner k is node 4b + k. corner()
            // below, chooseSpawns() and anchors() rely on this.
            const int base = static_cast<int>(w.nodes.size());
            w.nodes.push_back({r.minX, y, r.minZ});
            w.nodes.push_back({r.maxX, y, r.minZ});
            w.nodes.push_back({r.maxX, y, r.maxZ});
            w.nodes.push_back({r.minX, y, r.maxZ});
            for (int k = 0; k < 4; ++k)
                w.edges.push_back({base + k, base + (k + 1) % 4});
        }
        auto corner = [&](int ix, int iz, int k) { return (iz * p_.blocksX + ix) * 4 + k; };
        for (const auto& b : out_.blocks) {
            // Each block links only to its neighbours towards +X and +Z, so a pair of blocks is
            // joined once and not from both sides.
            if (b.ix + 1 < p_.blocksX) {
                cross(corner(b.ix, b.iz, 1), corner(b.ix + 1, b.iz, 0), true);
                cross(corner(b.ix, b.iz, 2), corner(b.ix + 1, b.iz, 3), true);
            }
            if (b.iz + 1 < p_.blocksZ) {
                cross(corner(b.ix, b.iz, 3), corner(b.ix, b.iz + 1, 0), false);
                cross(corner(b.ix, b.iz, 2), corner(b.ix, b.iz + 1, 1), false);
            }
        }
    }

    // A crossing between two pavement corners, painted as a zebra across the road.
    void cross(int a, int b, bool alongX) {
        // `a` must be the node with the smaller coordinate along the crossing, or the rectangle
        // would come out inverted.
        auto& w = out_.walk;
        w.edges.push_back({a, b});
        const Vec3 p = w.nodes[static_cast<size_t>(a)], q = w.nodes[static_cast<size_t>(b)];
        // Nodes lie half a pavement in from the kerb; moving both ends by `in` makes the zebra
        // span exactly the road.
        const float hw = 1.6f, in = p_.sidewalkWidth / 2;
        out_.crosswalks.push_back(alongX ? CityRect{p.x + in, p.z - hw, q.x - in, p.z + hw}
                                         : CityRect{p.x - hw, p.z + in, p.x + hw, q.z - in});
    }

    void anchors() {
        for (const auto& b : out_.buildings)
            out_.anchors["roof:" + b.name()] = {b.footprint.center(b.roofY()), 0};
        for (const auto& b : out_.blocks)
            out_.anchors["block:" + std::to_string(b.id)] = {b.area.center(p_.curbHeight), 0};
        for (const auto& n : out_.lanes.intersections)
            out_.anchors["intersection:" + std::to_string(n.id)] = {n.center, 0};
        // With an odd number of blocks no road line runs through the origin, so the nearest
        // intersection stands in for the centre.
        const auto& mid = *std::min_element(
            out_.lanes.intersections.begin(), out_.lanes.intersections.end(),
            [](auto& a, auto& b) { return glm::length(a.center) < glm::length(b.center); });
        out_.anchors["center"] = {mid.center, 0};
        // A spawn stands on the pavement's middle line a little past its corner (clear of the
        // corner's traffic light), facing along the kept-free stretch of that side.
        for (size_t i = 0; i < spawns_.size(); ++i) {
            const int node = spawns_[i];
            const Vec3 along = sideDirection(node % 4);
            out_.anchors["spawn:" + std::to_string(i)] = {
                out_.walk.nodes[static_cast<size_t>(node)] + along * kSpawnInset, yawOf(along)};
        }
        // A roof spawn near the south parapet of a roof long enough for a run northward; the
        // roof plant stands west of the middle line and north of the start.
        for (const auto& b : out_.buildings) {
            const CityRect& f = b.footprint;
            if (f.depth() < kRoofSpawnDepth || f.width() < kRoofSpawnWidth) continue;
            out_.anchors["roofspawn:" + b.name()] = {
                {(f.minX + f.maxX) / 2, b.roofY(), f.minZ + kRoofSpawnInset}, 0};
        }
    }

    // Spawn points: pavement corners nearest the centre first, so spawn:0 is downtown.
    void chooseSpawns() {
        std::vector<int> order(out_.walk.nodes.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<int>(i);
        // Many corners are equally far from the centre; the stable sort keeps those in node order,
        // so the spawn order is well defined.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return glm::length(out_.walk.nodes[static_cast<size_t>(a)]) <
                   glm::length(out_.walk.nodes[static_cast<size_t>(b)]);
        });
        for (int i = 0; i < p_.spawnPoints && i < static_cast<int>(order.size()); ++i) {
            // Takes every third corner, so that spawns spread out instead of filling one block;
            // the remainder wraps round when the city has few corners.
            const int node = order[static_cast<size_t>(i * 3) % order.size()];
            spawns_.push_back(node);
            // Walk node 4b + k is block b's corner k, where its side k starts.
            spawnSides_.insert(node);
        }
    }

    // The direction block side k runs from its starting corner (as in sidewalkProps).
    static Vec3 sideDirection(int k) {
        const Vec3 dirs[4] = {kRight, kForward, -kRight, -kForward};
        return dirs[k];
    }

    CityParams p_;
    // The single source of randomness, shared by all steps.
    Random rng_;
    CityLayout out_;
    Axis x_, z_;
    // Counts down as sidewalkProps() places stops. It starts at 0, so without setBusStops() before
    // run() there are none.
    int busStopsLeft_ = 0;
    int busStopCount_ = 0;
    std::vector<int> spawns_;                    // walk nodes of the spawn points, in spawn order
    std::set<int> spawnSides_;                   // block * 4 + side of each spawn's stretch
    static constexpr float kSpawnInset = 1.5f;   // from the corner's walk node along the side
    static constexpr float kSpawnStretch = 28;   // slots kept free from the side's corner
    static constexpr float kRoofSpawnDepth = 16; // a 12 m run with room around both ends
    static constexpr float kRoofSpawnWidth = 10;
    static constexpr float kRoofSpawnInset = 2.3f; // from the south wall: 2 m past the parapet

public:
    void setBusStops(int n) { busStopsLeft_ = n; }
};

} // namespace

// The city follows the `seed` argument; params.seed is not read here.
CityLayout planCity(const CityParams& params, uint64_t seed) {
    Planner planner(params, seed);
    planner.setBusStops(params.busStops);
    return planner.run();
}

} // namespace fc
