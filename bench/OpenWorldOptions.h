#pragma once
// The runner options every open-world benchmark starts from: headless, free mode, the
// shipped assets, a store folder of the benchmark's own under the temp folder.
#include "app/HeadlessRun.h"

#include <filesystem>
#include <string>

inline RunnerOptions openWorldOptions(const std::string& storeName) {
    RunnerOptions o;
    o.headless = true;
    o.seconds = 1e9;
    o.mode = "free";
    o.assetDir = FC_ASSET_DIR;
    o.storeDir = std::filesystem::temp_directory_path() / storeName;
    std::filesystem::create_directories(o.storeDir);
    return o;
}
