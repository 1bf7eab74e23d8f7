#pragma once
// The real game, headless, from the loading scene into the main menu, stepped frame by frame
// so tests can tap, wait and look at the objects and the trace in between.
#include "app/HeadlessRun.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct MenuRun {
    using ojson = nlohmann::ordered_json;
    explicit MenuRun(std::filesystem::path storeDir,
                     std::vector<std::pair<std::string, nlohmann::json>> storeSets = {});
    ~MenuRun();

    // Runs frames for `seconds` of real time.
    void wait(double seconds);
    // Accepts the first-launch notice (when shown) and waits until the menu is open.
    void toMenu();
    // Taps a button by its object name through the UI; false (with `why`) when not possible.
    bool tap(const std::string& button);
    fc::Engine& engine() { return run->engine(); }
    double now() const { return run->now(); }
    // Analytics event names in the trace, in order, from record `from` on.
    std::vector<std::string> events(size_t from = 0) const;
    std::vector<ojson> ofType(const std::string& type, size_t from = 0) const;

    std::vector<ojson> trace;
    std::unique_ptr<HeadlessRun> run;
    std::string why;
};
