#pragma once
// The real game, headless, from the loading scene into the main menu.
#include "GameRun.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

struct MenuRun : GameRun {
    explicit MenuRun(std::filesystem::path storeDir,
                     std::vector<std::pair<std::string, nlohmann::json>> storeSets = {});
    // Accepts the first-launch notice (when shown) and waits until the menu is open.
    void toMenu();
    // Analytics event names in the trace, in order, from record `from` on.
    std::vector<std::string> events(size_t from = 0) const;
};
