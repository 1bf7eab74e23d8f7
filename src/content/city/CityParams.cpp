#include "content/city/CityParams.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <variant>

namespace fc {
namespace {

using Json = nlohmann::json;
using Member = std::variant<float CityParams::*, int CityParams::*>;

struct FieldRow {
    const char* section;
    const char* key;
    Member member;
};

// Where each knob lives in the file.
const FieldRow kFields[] = {
    {"grid", "blocksX", &CityParams::blocksX},
    {"grid", "blocksZ", &CityParams::blocksZ},
    {"blocks", "size", &CityParams::blockSize},
    {"blocks", "sidewalkWidth", &CityParams::sidewalkWidth},
    {"blocks", "curbHeight", &CityParams::curbHeight},
    {"blocks", "minLot", &CityParams::minLot},
    {"blocks", "lotGapMin", &CityParams::lotGapMin},
    {"blocks", "lotGapMax", &CityParams::lotGapMax},
    {"roads", "avenueEvery", &CityParams::avenueEvery},
    {"roads", "avenueLanes", &CityParams::avenueLanes},
    {"roads", "streetLanes", &CityParams::streetLanes},
    {"roads", "laneWidth", &CityParams::laneWidth},
    {"roads", "avenueWidth", &CityParams::avenueWidth},
    {"roads", "streetWidth", &CityParams::streetWidth},
    {"roads", "avenueSpeed", &CityParams::avenueSpeed},
    {"roads", "streetSpeed", &CityParams::streetSpeed},
    {"buildings", "floorHeight", &CityParams::floorHeight},
    {"buildings", "parapetHeight", &CityParams::parapetHeight},
    {"buildings", "parapetThickness", &CityParams::parapetThickness},
    {"squares", "count", &CityParams::squares},
    {"squares", "trees", &CityParams::treesPerSquare},
    {"squares", "benches", &CityParams::benchesPerSquare},
    {"props", "streetLightSpacing", &CityParams::streetLightSpacing},
    {"props", "treeSpacing", &CityParams::treeSpacing},
    {"props", "palmShare", &CityParams::palmShare},
    {"props", "barrelsPerBlock", &CityParams::barrelsPerBlock},
    {"props", "signsPerBlock", &CityParams::signsPerBlock},
    {"props", "busStops", &CityParams::busStops},
    {"props", "parkingPerSegment", &CityParams::parkingPerSegment},
    {"props", "bigBoards", &CityParams::bigBoards},
    {"props", "spawnPoints", &CityParams::spawnPoints},
    {"navigation", "cellSize", &CityParams::navCellSize},
    {"navigation", "tileSize", &CityParams::navTileSize},
};

bool readColor(const Json& j, Color& out) {
    if (!j.is_array() || j.size() < 3) return false;
    for (const auto& c : j)
        if (!c.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
           j.size() > 3 ? j[3].get<float>() : 1.0f};
    return true;
}

void readField(const Json& j, const FieldRow& row, CityParams& p, const std::string& origin) {
    if (!j.is_number()) {
        logError(origin + ": " + row.section + "." + row.key + " is not a number; default kept");
        return;
    }
    if (auto* f = std::get_if<float CityParams::*>(&row.member))
        p.*(*f) = j.get<float>();
    else
        p.*(std::get<int CityParams::*>(row.member)) = j.get<int>();
}

DistrictParams readDistrict(const Json& j, const std::string& origin) {
    DistrictParams d;
    if (!j.is_object()) {
        logError(origin + ": a district is not an object");
        return d;
    }
    if (j.contains("kind") && j["kind"].is_string()) d.kind = j["kind"].get<std::string>();
    if (j.contains("maxRadius") && j["maxRadius"].is_number()) d.maxRadius = j["maxRadius"];
    if (j.contains("floors") && j["floors"].is_array() && j["floors"].size() == 2) {
        d.minFloors = j["floors"][0].get<int>();
        d.maxFloors = j["floors"][1].get<int>();
    }
    if (j.contains("colors") && j["colors"].is_array()) {
        std::vector<Color> colors;
        for (const auto& c : j["colors"]) {
            Color col;
            if (readColor(c, col))
                colors.push_back(col);
            else
                logError(origin + ": district " + d.kind + " has a bad colour");
        }
        if (!colors.empty()) d.colors = colors;
    }
    if (j.contains("roofColor")) readColor(j["roofColor"], d.roofColor);
    return d;
}

// Values that would break the layout are pulled back into a workable range.
void clampParams(CityParams& p, const std::string& origin) {
    auto fix = [&](auto& v, auto lo, auto hi, const char* name) {
        if (v < lo || v > hi) {
            logError(origin + ": " + name + " out of range; clamped");
            v = v < lo ? lo : hi;
        }
    };
    fix(p.blocksX, 1, 40, "grid.blocksX");
    fix(p.blocksZ, 1, 40, "grid.blocksZ");
    fix(p.blockSize, 20.0f, 200.0f, "blocks.size");
    fix(p.sidewalkWidth, 1.0f, p.blockSize / 4, "blocks.sidewalkWidth");
    fix(p.minLot, 8.0f, p.blockSize, "blocks.minLot");
    fix(p.avenueEvery, 1, 100, "roads.avenueEvery");
    fix(p.avenueLanes, 1, 4, "roads.avenueLanes");
    fix(p.streetLanes, 1, 4, "roads.streetLanes");
    fix(p.laneWidth, 2.5f, 5.0f, "roads.laneWidth");
    fix(p.avenueWidth, 2 * p.avenueLanes * p.laneWidth, 60.0f, "roads.avenueWidth");
    fix(p.streetWidth, 2 * p.streetLanes * p.laneWidth, 60.0f, "roads.streetWidth");
    fix(p.floorHeight, 2.5f, 6.0f, "buildings.floorHeight");
    fix(p.streetLightSpacing, 5.0f, 500.0f, "props.streetLightSpacing");
    fix(p.treeSpacing, 5.0f, 500.0f, "props.treeSpacing");
    fix(p.navCellSize, 0.1f, 2.0f, "navigation.cellSize");
    for (auto& d : p.districts)
        if (d.minFloors < 1 || d.maxFloors < d.minFloors) {
            logError(origin + ": district " + d.kind + " has a bad floor range; 2-6 used");
            d.minFloors = 2, d.maxFloors = 6;
        }
}

} // namespace

CityParams CityParams::defaults() {
    CityParams p;
    p.districts = {
        {"downtown",
         0.3f,
         10,
         26,
         {{0.78f, 0.84f, 0.9f, 1}, {0.62f, 0.7f, 0.78f, 1}, {0.86f, 0.84f, 0.8f, 1}},
         {0.5f, 0.52f, 0.55f, 1}},
        {"commercial",
         0.62f,
         5,
         12,
         {{0.92f, 0.78f, 0.6f, 1}, {0.75f, 0.82f, 0.72f, 1}, {0.9f, 0.9f, 0.86f, 1}},
         {0.48f, 0.46f, 0.44f, 1}},
        {"residential",
         1.0f,
         2,
         6,
         {{0.95f, 0.7f, 0.55f, 1}, {0.98f, 0.88f, 0.62f, 1}, {0.72f, 0.8f, 0.92f, 1}},
         {0.55f, 0.42f, 0.38f, 1}},
    };
    return p;
}

CityParams parseCityParams(const std::string& text, const std::string& origin) {
    CityParams p = CityParams::defaults();
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        logError(origin + ": not a JSON object; the built-in city is used");
        return p;
    }
    if (j.contains("seed") && j["seed"].is_number_unsigned()) p.seed = j["seed"].get<uint64_t>();
    for (const auto& row : kFields)
        if (j.contains(row.section) && j[row.section].contains(row.key))
            readField(j[row.section][row.key], row, p, origin);
    if (j.contains("districts") && j["districts"].is_array() && !j["districts"].empty()) {
        p.districts.clear();
        for (const auto& d : j["districts"])
            p.districts.push_back(readDistrict(d, origin));
    }
    clampParams(p, origin);
    return p;
}

CityParams loadCityParams(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        logError("city: cannot read " + path.string() + "; the built-in city is used");
        return CityParams::defaults();
    }
    std::stringstream s;
    s << in.rdbuf();
    return parseCityParams(s.str(), path.string());
}

} // namespace fc
