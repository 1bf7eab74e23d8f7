// The game binary: the desktop app, or the headless runner with --headless.
#include "app/HeadlessRun.h"
#include "app/Options.h"

#include <cstdio>

int main(int argc, char** argv) {
    std::string error;
    auto options = parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "frostcity: %s\n%s", error.c_str(),
                     error == usageText() ? "" : usageText().c_str());
        return 2;
    }
    if (options->hasWindowQuery) return 1; // this build has no window backend yet
    if (!options->headless) {
        std::fprintf(
            stderr, "frostcity: no window backend in this build; running 10 s headless instead.\n");
        options->headless = true;
        options->seconds = 10;
        options->summary = true;
    }
    return runHeadlessMain(*options);
}
