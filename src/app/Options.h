#pragma once
// Command-line options of the game binary and their parsing.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct RunnerOptions {
    bool headless = false;
    bool hasWindowQuery = false; // --has-window: exit 0 when a window backend exists
    bool summary = false;        // print a short account of the run at the end
    bool online = false;         // --online: a network is reachable; ads close as watched
    double seconds = 0;
    int fps = 60;
    uint64_t seed = 1;
    bool seedGiven = false;         // --seed was on the command line
    std::filesystem::path assetDir; // empty: the build's asset folder
    std::filesystem::path storeDir; // empty: the user's data folder
    std::filesystem::path inputFile;
    std::filesystem::path traceFile;
    std::vector<std::string> watch;
    double watchEvery = 0.5;
    // --until PATH=VALUE: the run ends after the first frame where the watch path reads VALUE.
    std::optional<std::pair<std::string, nlohmann::json>> until;
    std::optional<int> scene;
    std::optional<std::string> mode; // free | career | tutorial
    int level = 1;                   // 1-based level number
    int hero = 0;                    // 0-based hero index
    std::vector<std::pair<std::string, nlohmann::json>> storeSets;
};

// A whole-string finite number; false on anything else (also used by the window's options).
bool parseNumber(const std::string& s, double& out);

// Parses argv; on a bad argument returns nullopt with `error` naming it.
std::optional<RunnerOptions> parseOptions(int argc, const char* const* argv, std::string& error);
std::string usageText();

// The seed a launch plays with: --seed when given, else the fixed default where runs must
// replay exactly (headless, screenshots), else fresh luck from `clock` (any changing count).
uint64_t launchSeed(const RunnerOptions& options, bool fixedByDefault, uint64_t clock);
