/*
 * Walks an asset folder, hands each regular file to the first table entry that matches its
 * relative path, and returns what goes wrong as lines starting with that path. Loaders report in
 * two ways: some fill the error list they are given, others write to the log, and a capture turns
 * the second kind into the first. One engine serves the whole walk, and a problem in one file is
 * noted without stopping the rest.
 */
#include "AssetFiles.h"

#include "app/Classes.h"
#include "content/city/CityParams.h"
#include "content/city/CityPropParts.h"
#include "platform/anim/AnimLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

#include <algorithm>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

using Errors = std::vector<std::string>;

struct Loader {
    const char* prefix;    // of the path relative to the root
    const char* extension; // empty: any
    // `name` is the path after the prefix without its extension.
    std::function<void(fc::Engine&, const fs::path& file, const std::string& name, Errors&)> load;
};

// Most loaders report through the log; a capture turns their error lines into problems.
void logged(const std::function<void()>& load, Errors& errors) {
    // The capture has to exist before the load runs. Lines of other levels, such as warnings, are
    // dropped.
    fc::LogCapture log;
    load();
    for (const auto& line : log.lines())
        if (line.level == fc::LogLevel::Error) errors.push_back(line.text);
}

// First match wins: the narrower folders come first.
const std::vector<Loader>& loaders() {
    // "anim/clips/Walk.json" fits both anim rows and "scenes/build.json" both scenes rows; with
    // the wider row first, a clip would be loaded as a controller and the build list as a scene.
    static const std::vector<Loader> table = {
        {"anim/clips/", ".json",
         [](fc::Engine& e, const fs::path&, const std::string& name, Errors& errors) {
             logged([&] { fc::AnimLibrary::of(e).clip(name); }, errors);
         }},
        {"anim/", ".json",
         [](fc::Engine& e, const fs::path&, const std::string& name, Errors& errors) {
             logged([&] { fc::AnimLibrary::of(e).controller(name); }, errors);
         }},
        {"templates/", ".json",
         [](fc::Engine& e, const fs::path&, const std::string& name, Errors& errors) {
             e.templates().get(name, errors);
         }},
        {"scenes/build.json", "",
         [](fc::Engine& e, const fs::path& file, const std::string&, Errors& errors) {
             e.scenes().readBuildList(file, errors);
         }},
        {"scenes/", ".json",
         [](fc::Engine& e, const fs::path& file, const std::string&, Errors& errors) {
             fc::loadSceneFile(file, e.templates(), errors);
         }},
        {"city/city.json", "",
         [](fc::Engine&, const fs::path& file, const std::string&, Errors& errors) {
             logged([&] { fc::loadCityParams(file); }, errors);
         }},
        {"city/props.json", "",
         [](fc::Engine& e, const fs::path& file, const std::string&, Errors& errors) {
             logged([&] { fc::CityPropParts().load(e, file); }, errors);
         }},
        {"input.json", "",
         [](fc::Engine& e, const fs::path& file, const std::string&, Errors& errors) {
             std::ifstream in(file);
             // With exceptions off, a syntax error yields a discarded value instead of a throw
             // that would end the whole walk.
             const fc::json names = fc::json::parse(in, nullptr, false);
             std::string error;
             if (!e.input().declareFrom(names, error)) errors.push_back(error);
         }},
        {"", ".md", [](fc::Engine&, const fs::path&, const std::string&, Errors&) {}}, // notes
    };
    return table;
}

} // namespace

std::vector<std::string> loadEveryAssetFile(const fs::path& root) {
    registerAllClasses();
    // The engine gets the checked folder as its root because clips, controllers and templates are
    // asked for by name alone, without a path.
    fc::Engine engine({root, {}, 1});
    Errors problems;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // Directory iteration has no set order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        // The generic form uses forward slashes on every platform, as the table's prefixes do.
        const std::string rel = fs::relative(file, root).generic_string();
        const auto loader = std::find_if(loaders().begin(), loaders().end(), [&](const Loader& l) {
            const std::string_view ext = l.extension;
            return rel.rfind(l.prefix, 0) == 0 && (ext.empty() || file.extension() == ext);
        });
        if (loader == loaders().end()) {
            problems.push_back(rel + ": no loader reads this file");
            continue;
        }
        // "templates/effects/Spark.json" becomes "effects/Spark". For a row that names a whole
        // file nothing is left, so those loaders use the path.
        std::string name = rel.substr(std::string_view(loader->prefix).size());
        name = fs::path(name).replace_extension().generic_string();
        Errors errors;
        loader->load(engine, file, name, errors);
        for (const auto& e : errors)
            problems.push_back(rel + ": " + e);
    }
    return problems;
}
