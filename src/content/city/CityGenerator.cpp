/*
 * Runs once per component: onCreate plans the layout and fills the scene, and onStart then builds
 * or loads the navigation mesh. generate() keeps the parameters, the layout and the seed it really
 * used, and buildNavMesh() reads them, so it has to come later. Code elsewhere can look up a place
 * through the static findAnchor(), which logs a failure and returns nothing.
 */
#include "content/city/CityGenerator.h"

#include "content/city/CityBuilder.h"
#include "content/city/CityPlanner.h"
#include "platform/core/Engine.h"
#include "platform/core/Hash.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/nav/NavMeshWorld.h"

#include <fstream>
#include <sstream>

namespace fc {

void CityGenerator::describe(ClassBuilder<CityGenerator>& c) {
    c.field("paramFile", &CityGenerator::paramFile);
    c.field("seed", &CityGenerator::seed);
    c.field("buildNavigation", &CityGenerator::buildNavigation);
    c.field("partsFile", &CityGenerator::partsFile);
}

void CityGenerator::onCreate() {
    generate();
}

void CityGenerator::onStart() {
    if (buildNavigation) buildNavMesh();
}

void CityGenerator::generate() {
    if (generated_) return;
    // Set before the work starts, so a second call during or after it returns at once.
    generated_ = true;
    params_ = loadCityParams(engine().config().assetDir / paramFile);
    // The step through uint32_t stops sign extension: a seed of -1 becomes 4294967295, not the
    // largest 64-bit value.
    const uint64_t s =
        seed != 0 ? static_cast<uint64_t>(static_cast<uint32_t>(seed)) : params_.seed;
    seed_ = s;
    layout_ = planCity(params_, s);
    CityPropParts parts;
    if (!partsFile.empty()) parts.load(engine(), engine().config().assetDir / partsFile);
    buildCity(engine(), gameObject(), layout_, params_, &parts);
    logInfo("city: " + std::to_string(layout_.buildings.size()) + " buildings, " +
            std::to_string(layout_.props.size()) + " props, " +
            std::to_string(layout_.lanes.lanes.size()) + " lanes (seed " + std::to_string(s) + ")");
}

std::filesystem::path CityGenerator::navCacheFile() const {
    const auto& store = engine().config().storeFile;
    if (store.empty()) return {}; // a store in memory: nothing is kept on disk
    // Only the stem is used: city/city.json gives cache/nav_city.bin next to the store file.
    return store.parent_path() / "cache" /
           ("nav_" + std::filesystem::path(paramFile).stem().string() + ".bin");
}

bool CityGenerator::buildNavMesh() {
    auto& nav = engine().service<NavMeshWorld>();
    // The settings must be in place before buildCached() runs with them.
    nav.settings.cellSize = params_.navCellSize;
    nav.settings.tileSize = params_.navTileSize;
    // The city is made from its file and seed; the cache is good while both are the same.
    std::ifstream in(engine().config().assetDir / paramFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (nav.buildCached(navCacheFile(), hashValue(seed_, hashText(text.str())))) return true;
    logError("city: the navigation mesh did not build");
    return false;
}

std::optional<CityAnchor> CityGenerator::findAnchor(Engine& engine, std::string_view name) {
    auto* city = engine.findFirst<CityGenerator>(true);
    // A component whose generate() has not run has an empty layout to search.
    if (!city || !city->generated()) {
        logError("city: no city to find anchor " + std::string(name) + " in");
        return std::nullopt;
    }
    auto a = city->anchor(name);
    if (!a) logError("city: unknown anchor " + std::string(name));
    return a;
}

} // namespace fc
