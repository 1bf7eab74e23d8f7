// Prints the generated city's named anchors, roads and buildings as JSON, so the scene
// generator can place level content on rooftops, roads and spawn spots without running the
// engine. Deterministic: same parameter file, same output.
#include "content/city/CityParams.h"
#include "content/city/CityPlanner.h"

#include <nlohmann/json.hpp>

#include <iostream>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: city_anchors assets/city/city.json\n";
        return 2;
    }
    const fc::CityParams params = fc::loadCityParams(argv[1]);
    const fc::CityLayout city = fc::planCity(params, params.seed);
    nlohmann::json out;
    out["bounds"] = {city.bounds.minX, city.bounds.minZ, city.bounds.maxX, city.bounds.maxZ};
    for (const auto& [name, a] : city.anchors)
        out["anchors"][name] = {{"position", {a.position.x, a.position.y, a.position.z}},
                                {"yaw", a.yaw}};
    for (const auto& r : city.roads)
        out["roads"].push_back({{"name", r.name()},
                                {"alongZ", r.alongZ},
                                {"coord", r.coord},
                                {"width", r.width},
                                {"from", r.from},
                                {"to", r.to},
                                {"avenue", r.avenue}});
    for (const auto& b : city.buildings) {
        const auto& f = b.footprint;
        out["buildings"].push_back({{"name", b.name()},
                                    {"footprint", {f.minX, f.minZ, f.maxX, f.maxZ}},
                                    {"roofY", b.roofY()},
                                    {"district", b.district}});
    }
    std::cout << out.dump(1) << "\n";
    return 0;
}
