#pragma once
// Builds the built-in catalog. Every call returns freshly made records, so a caller that
// mutates its lists (unlock overlay, level setup) never affects another caller's.
#include "state/GunItem.h"
#include "state/HeroItem.h"
#include "state/LevelItem.h"

#include <memory>
#include <vector>

struct DataProvider {
    // The 30 levels in play order; index = Id - 1.
    static std::vector<std::shared_ptr<LevelItem>> GetLevelsDataList();
    // The 5 heroes (the name is historical: these are heroes, not vehicles).
    static std::vector<std::shared_ptr<HeroItem>> GetVehiclesDataList();
    // The 3 guns.
    static std::vector<std::shared_ptr<GunItem>> GetGunsDataList();
};
