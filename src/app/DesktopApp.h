#pragma once
// The desktop game: a window, the renderer and the input devices around the same engine
// frame the headless runner drives. `--screenshot FILE --at T` renders the game offscreen
// at time T, writes a PNG and exits.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct DesktopOptions {
    std::filesystem::path screenshot; // empty: play in the window
    double at = 1.0;                  // screenshot time, seconds of game running
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    int fpsCap = 0;                 // overrides the game's cap; 0: the game's, else 60
    std::filesystem::path controls; // empty: controls.txt beside the store
};

// The key map file: --controls, else controls.txt in the folder of the store file (so
// --store keeps a test run's files together and away from the player's).
std::filesystem::path controlsFile(const DesktopOptions& desk,
                                   const std::filesystem::path& storeFile);

// Takes the desktop options out of `args`, leaving the runner's; nullopt with `error` on a
// bad one.
std::optional<DesktopOptions> takeDesktopOptions(std::vector<std::string>& args,
                                                 std::string& error);
std::string desktopUsageText();

// The whole program: the headless runner with --headless, else the window.
int runDesktopMain(int argc, char** argv);
