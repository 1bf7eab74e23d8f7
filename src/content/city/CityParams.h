#pragma once
// The knobs of the city generator, read from a readable JSON file. Every value has a default,
// so a missing or partial file still makes a whole city.
#include "platform/math/Math.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fc {

struct DistrictParams {
    std::string kind = "residential";
    float maxRadius = 1.0f; // share of the half size (square distance from the centre)
    int minFloors = 2;
    int maxFloors = 6;
    std::vector<Color> colors{{0.86f, 0.74f, 0.6f, 1}};
    Color roofColor{0.45f, 0.45f, 0.47f, 1};
};

struct CityParams {
    uint64_t seed = 7;
    int blocksX = 8;
    int blocksZ = 8;
    float blockSize = 60;
    float sidewalkWidth = 4;
    float curbHeight = 0.15f;
    float minLot = 14;      // smallest parcel side before the lot gap
    float lotGapMin = 0.5f; // per side, between a parcel edge and its building
    float lotGapMax = 2.5f;
    int avenueEvery = 3; // every n-th road line is an avenue
    int avenueLanes = 2; // lanes per direction
    int streetLanes = 1;
    float laneWidth = 3.5f;
    float avenueWidth = 16;
    float streetWidth = 11; // two lanes and a parking strip each side
    float avenueSpeed = 14; // m/s
    float streetSpeed = 10;
    float floorHeight = 3.5f;
    float parapetHeight = 0.25f; // a rim the hero steps over (taller ones trap it)
    float parapetThickness = 0.3f;
    std::vector<DistrictParams> districts;
    int squares = 4;
    float streetLightSpacing = 24;
    float treeSpacing = 24;
    float palmShare = 0.35f;
    int treesPerSquare = 10;
    int benchesPerSquare = 6;
    float barrelsPerBlock = 1.0f;
    float signsPerBlock = 1.5f;
    int busStops = 8;
    int parkingPerSegment = 2;
    int bigBoards = 6;
    int spawnPoints = 8;
    float navCellSize = 0.4f;
    int navTileSize = 128;

    // The built-in city: three districts from a tall centre to low outskirts.
    static CityParams defaults();
};

// Reads `path`; an unreadable file or a bad value is logged and the default kept.
CityParams loadCityParams(const std::filesystem::path& path);
// The same from JSON text (`origin` names it in log lines).
CityParams parseCityParams(const std::string& text, const std::string& origin);

} // namespace fc
