// Scene and template files: any JSON is checked and accepted or refused with errors, never
// a crash. The input is read both as a scene (copies reach the shipped templates) and as a
// template file of its own.
#include "FuzzSupport.h"

#include "app/Classes.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    static fc::Engine& engine = []() -> fc::Engine& {
        registerAllClasses();
        static fc::Engine e(fc::EngineConfig{FC_ASSET_DIR, {}, 1});
        return e;
    }();
    const auto j = fc::json::parse(data, data + size, nullptr, false);
    if (j.is_discarded()) return 0;

    std::vector<std::string> errors;
    const auto scene = fc::parseScene(j, "fuzz.json", engine.templates(), errors);
    if (!scene && errors.empty()) std::abort(); // a refusal always says why

    std::filesystem::remove_all(fuzz::scratch() / "templates");
    fuzz::writeFile("templates/Fuzz.json", data, size);
    fc::TemplateLibrary own(fuzz::scratch() / "templates");
    errors.clear();
    if (!own.get("Fuzz", errors) && errors.empty()) std::abort();
    return 0;
}
