// Every shipped file is read by its own loader, so a broken one fails here, named.
#include "AssetFiles.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(AssetFiles, every_shipped_file_loads_with_its_own_loader) {
    // Each problem is its own non-fatal failure, so one run lists them all.
    for (const auto& problem : loadEveryAssetFile(FC_TEST_ASSET_DIR))
        ADD_FAILURE() << problem;
}

TEST(AssetFiles, a_broken_or_unknown_file_fails_naming_the_file) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path root =
        fs::temp_directory_path() / ("fc_asset_files_" + std::to_string(::getpid()));
    fs::remove_all(root);
    // The stray text file matches no row of the loader table. The good controller sits beside a
    // broken one to show that a neighbour's errors are not put down to it.
    const std::pair<const char*, const char*> files[] = {
        {"anim/broken.json", R"({"parameters": {"Run": "bool"}})"},
        {"anim/good.json", R"({"parameters": [{"name": "Run", "type": "bool"}]})"},
        {"templates/effects/Spark.json", R"({"name": "Spark", "colour": 1})"},
        {"city/city.json", R"({"grid": [1, 2]})"},
        {"notes.txt", "stray"},
    };
    // A stream does not create missing folders, so they come first. The temporary stream closes at
    // the end of its statement, which puts the text on disk before the loaders read it.
    for (const auto& [rel, text] : files) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    }
    const auto problems = loadEveryAssetFile(root);
    fs::remove_all(root);
    for (const char* rel :
         {"anim/broken.json", "templates/effects/Spark.json", "city/city.json", "notes.txt"}) {
        // The colon and space are part of the match, so the line must name exactly this path.
        const auto hit = std::find_if(problems.begin(), problems.end(), [&](const std::string& p) {
            return p.rfind(std::string(rel) + ": ", 0) == 0;
        });
        EXPECT_NE(hit, problems.end()) << rel << "\n" << ::testing::PrintToString(problems);
    }
    for (const auto& p : problems)
        EXPECT_NE(p.rfind("anim/good.json", 0), 0u) << p;
}
