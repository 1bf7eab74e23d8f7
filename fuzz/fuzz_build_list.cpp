// The scene list (scenes/build.json): any bytes are read or refused with an error, never a
// crash.
#include "FuzzSupport.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    static fc::Engine engine;
    const auto file = fuzz::writeFile("scenes/build.json", data, size);
    std::vector<std::string> errors;
    engine.scenes().readBuildList(file, errors);
    return 0;
}
