/*
 * Reads the city's settings from JSON, falling back to the built-in defaults piece by piece
 * instead of rejecting a whole file for one bad value. loadCityParams() passes the text to
 * parseCityParams(), which starts from defaults(), reads the seed, walks the kFields table for the
 * plain numbers, reads the districts on their own and ends with clampParams(). Type checks come
 * first and range limits last, since some limits depend on other settings. Problems are logged
 * with the origin and the field's name.
 */
#include "content/city/CityParams.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <variant>

namespace fc {
namespace {

using Json = nlohmann::json;
using Member = std::variant<float CityParams::*, int CityParams::*>;

// One plain number of the file. The variant holds a pointer to a float or an int member, and that
// type decides which check and which conversion the value gets. A new setting of either type needs
// only a row in kFields, plus a limit in clampParams() if its range matters.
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

// Far beyond any real city; longer lists are a damaged or hostile file.
constexpr size_t kMaxDistricts = 32;
// The error text in readDistrict() spells this number out, so change both together.
constexpr size_t kMaxColors = 64;

// Writes `out` only after every component has passed, so a caller's default colour survives a bad
// value. Three components get an alpha of 1.
bool readColor(const Json& j, Color& out) {
    if (!j.is_array() || j.size() < 3 || j.size() > 4) return false;
    for (const auto& c : j)
        if (!c.is_number() || !std::isfinite(c.get<double>())) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
           j.size() > 3 ? j[3].get<float>() : 1.0f};
    return true;
}

// A number that fits the member: finite for floats, a whole number in range for ints.
bool fits(const Json& j, const Member& m) {
    // The type test must come first, because get<double>() throws on a value that is not numeric.
    if (!j.is_number() || !std::isfinite(j.get<double>())) return false;
    const double v = j.get<double>();
    // A finite double may still be too large for a float: 1e300 is refused here.
    if (std::holds_alternative<float CityParams::*>(m))
        return std::fabs(v) <= std::numeric_limits<float>::max();
    // The number has to be written as an integer: 3 passes, while 3.0 is a float to the JSON
    // library and is refused. The range is checked on the double, before readField() narrows the
    // value to int.
    return j.is_number_integer() && v >= std::numeric_limits<int>::min() &&
           v <= std::numeric_limits<int>::max();
}

void readField(const Json& j, const FieldRow& row, CityParams& p, const std::string& origin) {
    if (!fits(j, row.member)) {
        logError(origin + ": " + row.section + "." + row.key + " is not " +
                 (std::holds_alternative<float CityParams::*>(row.member) ? "a number"
                                                                          : "a whole number") +
                 "; default kept");
        return;
    }
    // fits() has accepted the value for this member type, so the conversion below cannot go out of
    // range.
    if (auto* f = std::get_if<float CityParams::*>(&row.member))
        p.*(*f) = j.get<float>();
    else
        p.*(std::get<int CityParams::*>(row.member)) = j.get<int>();
}

// Always returns a district, so one bad entry does not shift or shorten the list. Each field is
// checked separately and keeps its DistrictParams default when it is absent or wrong; absence is
// not logged.
DistrictParams readDistrict(const Json& j, const std::string& where) {
    DistrictParams d;
    if (!j.is_object()) {
        logError(where + " is not an object; a default district is used");
        return d;
    }
    auto bad = [&](const char* field, const char* expected) {
        logError(where + "." + field + " is not " + expected + "; default kept");
    };
    if (const auto it = j.find("kind"); it != j.end()) {
        if (it->is_string())
            d.kind = it->get<std::string>();
        else
            bad("kind", "a string");
    }
    if (const auto it = j.find("maxRadius"); it != j.end()) {
        if (it->is_number() && std::isfinite(it->get<double>()))
            d.maxRadius = it->get<float>();
        else
            bad("maxRadius", "a number");
    }
    if (const auto it = j.find("floors"); it != j.end()) {
        // The bounds only keep the later conversion to int harmless, so -5 passes here. Whether
        // the pair makes sense as a floor range is decided in clampParams().
        auto floorCount = [](const Json& n) {
            return n.is_number_integer() && n.get<double>() > -1000 && n.get<double>() < 1000;
        };
        // The two counts are taken together or not at all, so a file's minimum is never paired
        // with a default maximum.
        const bool pair =
            it->is_array() && it->size() == 2 && floorCount((*it)[0]) && floorCount((*it)[1]);
        if (pair) {
            d.minFloors = (*it)[0].get<int>();
            d.maxFloors = (*it)[1].get<int>();
        } else {
            bad("floors", "[min, max] whole numbers");
        }
    }
    if (const auto it = j.find("colors"); it != j.end()) {
        if (!it->is_array() || it->empty() || it->size() > kMaxColors) {
            bad("colors", "a list of 1 to 64 colours");
        } else {
            // Collected apart from d.colors so that good entries replace the defaults rather than
            // add to them. If none is good, the defaults stay.
            std::vector<Color> colors;
            for (size_t i = 0; i < it->size(); ++i) {
                Color col;
                if (readColor((*it)[i], col))
                    colors.push_back(col);
                else
                    logError(where + ".colors[" + std::to_string(i) +
                             "] is not a colour [r, g, b(, a)]; skipped");
            }
            if (!colors.empty()) d.colors = colors;
        }
    }
    if (const auto it = j.find("roofColor"); it != j.end() && !readColor(*it, d.roofColor))
        bad("roofColor", "a colour [r, g, b(, a)]");
    return d;
}

// Values that would break the layout are pulled back into a workable range.
void clampParams(CityParams& p, const std::string& origin) {
    // Both ends are allowed values. `lo` and `hi` must have the type of `v`, or the conditional
    // assignment could convert between int and float.
    auto fix = [&](auto& v, auto lo, auto hi, const char* name) {
        if (v < lo || v > hi) {
            logError(origin + ": " + name + " out of range; clamped");
            v = v < lo ? lo : hi;
        }
    };
    fix(p.blocksX, 1, 40, "grid.blocksX");
    fix(p.blocksZ, 1, 40, "grid.blocksZ");
    fix(p.blockSize, 20.0f, 200.0f, "blocks.size");
    // Uses the block size already limited above: a block of 20 allows a pavement of 1 to 5. Keep
    // blockSize ahead of this line and of minLot.
    fix(p.sidewalkWidth, 1.0f, p.blockSize / 4, "blocks.sidewalkWidth");
    fix(p.minLot, 8.0f, p.blockSize, "blocks.minLot");
    fix(p.avenueEvery, 1, 100, "roads.avenueEvery");
    fix(p.avenueLanes, 1, 4, "roads.avenueLanes");
    fix(p.streetLanes, 1, 4, "roads.streetLanes");
    fix(p.laneWidth, 2.5f, 5.0f, "roads.laneWidth");
    // A road must hold its lanes in both directions: 2 lanes each way at 3.5 need at least 2 * 2 *
    // 3.5 = 14. The lane counts and laneWidth are limited first, so this minimum is at most 2 * 4
    // * 5 = 40 and stays below the upper limit of 60.
    fix(p.avenueWidth, 2 * p.avenueLanes * p.laneWidth, 60.0f, "roads.avenueWidth");
    fix(p.streetWidth, 2 * p.streetLanes * p.laneWidth, 60.0f, "roads.streetWidth");
    fix(p.floorHeight, 2.5f, 6.0f, "buildings.floorHeight");
    fix(p.streetLightSpacing, 5.0f, 500.0f, "props.streetLightSpacing");
    fix(p.treeSpacing, 5.0f, 500.0f, "props.treeSpacing");
    fix(p.navCellSize, 0.1f, 2.0f, "navigation.cellSize");
    // A bad pair is replaced whole, since moving one end could leave the other on the wrong side:
    // [0, 4] becomes 2-6, not 1-4.
    for (auto& d : p.districts)
        if (d.minFloors < 1 || d.maxFloors < d.minFloors) {
            logError(origin + ": district " + d.kind + " has a bad floor range; 2-6 used");
            d.minFloors = 2, d.maxFloors = 6;
        }
}

} // namespace

// The district values are positional, in the member order of DistrictParams: kind, radius, lowest
// and highest floor count, wall colours, roof colour. Reordering that struct means reordering
// these lists.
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
    // Starting from the defaults is what lets a file name only the settings it changes.
    CityParams p = CityParams::defaults();
    // The `false` turns exceptions off: malformed text gives a discarded value, which the next
    // test catches.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        logError(origin + ": not a JSON object; the built-in city is used");
        return p;
    }
    if (const auto seed = j.find("seed"); seed != j.end()) {
        // The library stores 5 as unsigned but -5 as signed and 5.0 as a float, so only the first
        // is accepted. The full 64-bit range is available here.
        if (seed->is_number_unsigned())
            p.seed = seed->get<uint64_t>();
        else
            logError(origin + ": seed is not a whole number of zero or more; default kept");
    }
    // Several rows share a section, so without this list a broken section would be logged once for
    // each of its rows.
    std::vector<std::string> badSections;
    for (const auto& row : kFields) {
        const auto section = j.find(row.section);
        // A missing section or key is normal and keeps its defaults silently.
        if (section == j.end()) continue;
        if (!section->is_object()) {
            if (std::find(badSections.begin(), badSections.end(), row.section) ==
                badSections.end()) {
                logError(origin + ": " + row.section + " is not an object; its defaults kept");
                badSections.emplace_back(row.section);
            }
            continue;
        }
        if (const auto v = section->find(row.key); v != section->end())
            readField(*v, row, p, origin);
    }
    if (const auto list = j.find("districts"); list != j.end()) {
        if (!list->is_array() || list->empty() || list->size() > kMaxDistricts) {
            logError(origin + ": districts is not a list of 1 to " + std::to_string(kMaxDistricts) +
                     " districts; the built-in ones are used");
        } else {
            // The file's list replaces the built-in districts as a whole; the two are not merged.
            p.districts.clear();
            for (size_t i = 0; i < list->size(); ++i)
                p.districts.push_back(
                    readDistrict((*list)[i], origin + ": districts[" + std::to_string(i) + "]"));
        }
    }
    // Runs after all values are in, because its limits compare settings from different sections,
    // and the districts' floor ranges are checked there too.
    clampParams(p, origin);
    return p;
}

// Does not fail: an unreadable file is logged and gives the defaults, just as text that is not a
// JSON object does. An empty file opens normally and is caught by the parser.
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
