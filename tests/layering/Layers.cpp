/*
 * Checks a source tree against a fixed table of folder dependencies and gives back the breaches as
 * data, without stopping at the first. Both checks turn a path into its folder with folderOf() and
 * put the question to mayInclude(), which follows the table through all its levels.
 * checkIncludes() goes through source files line by line and also holds angled includes against
 * the backend table, while checkLinks() reads the library calls in the CMake files. Files are
 * visited in sorted order, so the same tree gives the same report, and describe() turns that into
 * text.
 */
#include "Layers.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace layers {
namespace {

// Each game folder and the folders directly below it; the arrows are closed transitively.
// Folders above level reach it freely; level reaches them only through faces it declares.
const std::map<std::string, std::vector<std::string>> kBelow = {
    {"state", {}},
    {"content", {}},
    {"flow", {"state"}},
    {"audio", {"state"}},
    {"display", {"state"}},
    {"services", {"state"}},
    {"frontend", {"flow", "audio", "services"}},
    {"level", {"frontend", "display"}},
    {"world", {"level"}},
    {"hero", {"world"}},
    {"combat", {"hero"}},
    {"police", {"combat"}},
    {"vehicles", {"police"}},
    {"missions", {"vehicles"}},
    {"tutorial", {"missions"}},
};

// Backends and the one platform folder each may be included from.
const std::vector<std::pair<std::string, std::vector<std::string>>> kBackends = {
    {"btBullet", {"platform/physics"}},
    {"BulletCollision/", {"platform/physics"}},
    {"BulletDynamics/", {"platform/physics"}},
    {"LinearMath/", {"platform/physics"}},
    {"recastnavigation/", {"platform/nav"}},
    {"Recast", {"platform/nav"}},
    {"Detour", {"platform/nav"}},
    {"epoxy/", {"platform/render"}},
    {"GL/", {"platform/render"}},
    {"AL/", {"platform/audio"}},
    {"SDL", {"platform/render", "platform/input"}},
};

// The slash is part of the test, so the bare name "platform", which folderOf() gives for a file
// directly in that folder, does not count as an engine folder.
bool isPlatform(const std::string& folder) {
    return folder.starts_with("platform/");
}

// Walks the table from one folder with a stack and collects what it can reach, leaving out the
// start itself. For "level" that is frontend, display, flow, audio, services and state. A folder
// without a row gives an empty set.
std::set<std::string> closure(const std::string& folder) {
    std::set<std::string> seen;
    std::vector<std::string> open = {folder};
    while (!open.empty()) {
        const std::string f = open.back();
        open.pop_back();
        const auto it = kBelow.find(f);
        if (it == kBelow.end()) continue;
        for (const std::string& below : it->second)
            if (seen.insert(below).second) open.push_back(below);
    }
    return seen;
}

bool isSource(const std::filesystem::path& p) {
    return p.extension() == ".h" || p.extension() == ".cpp";
}

// The filter is a plain function pointer, so a lambda passed here must not capture anything.
std::vector<std::filesystem::path> filesBelow(const std::filesystem::path& root,
                                              bool (*keep)(const std::filesystem::path&)) {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root))
        if (e.is_regular_file() && keep(e.path())) out.push_back(e.path());
    // Directory iteration has no fixed order; without the sort the reports, which the tests
    // compare as whole strings, could change from one machine to another.
    std::sort(out.begin(), out.end());
    return out;
}

std::string relativeTo(const std::filesystem::path& p, const std::filesystem::path& root) {
    // The generic form uses forward slashes on each platform, which folderOf() relies on to split
    // the path.
    return std::filesystem::relative(p, root).generic_string();
}

} // namespace

// "platform/core/Engine.h" gives "platform/core" and "content/city/CityGenerator.h" gives
// "content". A path without a slash comes back whole, since substr() with npos takes everything.
std::string folderOf(const std::string& path) {
    const auto slash = path.find('/');
    const std::string first = path.substr(0, slash);
    if (first == "platform" && slash != std::string::npos) {
        const auto next = path.find('/', slash + 1);
        return next == std::string::npos ? first : path.substr(0, next);
    }
    return first;
}

bool mayInclude(const std::string& from, const std::string& to) {
    if (from == to) return true;
    // This has to come before the next test: platform/ui may use platform/core, and the reverse
    // order would refuse one engine folder to another.
    if (isPlatform(to)) return true; // the engine layer serves everyone
    if (isPlatform(from)) return false;
    // app has no row in the table, so without this line its closure would be empty and it could
    // reach only the engine folders.
    if (from == "app") return true;
    return closure(from).count(to) > 0;
}

std::vector<Violation> checkIncludes(const std::filesystem::path& root) {
    // Anchored at the start of the line, so an include behind a line comment is not taken for a
    // real one.
    static const std::regex quoted(R"(^\s*#\s*include\s*"([^"]+)\")");
    static const std::regex angled(R"(^\s*#\s*include\s*<([^>]+)>)");
    std::vector<Violation> out;
    for (const auto& path : filesBelow(root, isSource)) {
        const std::string rel = relativeTo(path, root);
        const std::string from = folderOf(rel);
        std::ifstream in(path);
        std::string line;
        std::smatch m;
        // The count starts at 1, as editors do, and is stepped in the loop head so that the
        // continue below does not lose a line.
        for (int n = 1; std::getline(in, line); ++n) {
            if (std::regex_search(line, m, quoted)) {
                const std::string target = m[1];
                if (target.find('/') == std::string::npos) continue; // a sibling file
                const std::string to = folderOf(target);
                if (!mayInclude(from, to))
                    out.push_back({rel, n, from + " may not include " + target});
            } else if (std::regex_search(line, m, angled)) {
                const std::string target = m[1];
                // Backends are matched by prefix, so "btBullet" covers btBulletDynamicsCommon.h
                // too. A header with several permitted folders, such as SDL, is accepted in each
                // of them, but the message names just the first.
                for (const auto& [prefix, owners] : kBackends)
                    if (target.starts_with(prefix) &&
                        std::find(owners.begin(), owners.end(), from) == owners.end())
                        out.push_back(
                            {rel, n,
                             "the backend header <" + target + "> belongs in " + owners.front()});
            }
        }
    }
    return out;
}

std::vector<Violation> checkLinks(const std::filesystem::path& root) {
    // The second group runs to the first closing bracket and may span lines, which is why the file
    // is read as one string here and not line by line.
    static const std::regex library(R"(fc_library\(\s*(\w+)([^)]*)\))");
    static const std::regex dep(R"(\bfc_(\w+))");
    std::vector<Violation> out;
    for (const auto& path : filesBelow(root, [](const std::filesystem::path& p) {
             return p.filename() == "CMakeLists.txt";
         })) {
        const std::string rel = relativeTo(path, root);
        const std::string dir = relativeTo(path.parent_path(), root);
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (std::sregex_iterator it(s.begin(), s.end(), library), end; it != end; ++it) {
            // Turns the match offset into a line number by counting the newlines before it.
            // Breaches among the dependencies are reported at this line too, where the call
            // begins.
            const int line =
                1 + static_cast<int>(std::count(s.begin(), s.begin() + it->position(0), '\n'));
            // The folder platform/core must have the library fc_platform_core. A wrong name is
            // reported, but the dependencies are still checked.
            std::string expected = "fc_" + dir;
            std::replace(expected.begin(), expected.end(), '/', '_');
            const std::string name = (*it)[1];
            if (name != expected)
                out.push_back(
                    {rel, line,
                     "the library of " + dir + " is named " + expected + ", not " + name});
            // The added "/x" stands for a file in the folder. Without it folderOf() would find no
            // second slash in "platform/core" and shorten it to "platform".
            const std::string from = folderOf(dir + "/x");
            const std::string deps = (*it)[2];
            for (std::sregex_iterator d(deps.begin(), deps.end(), dep), e; d != e; ++d) {
                std::string folder = (*d)[1];
                // fc_options is not the library of a folder, so the table has nothing to say about
                // it.
                if (folder == "options") continue;
                std::replace(folder.begin(), folder.end(), '_', '/');
                const std::string to = folderOf(folder + "/x");
                if (!mayInclude(from, to))
                    out.push_back({rel, line, from + " may not link " + (*d)[0].str()});
            }
        }
    }
    return out;
}

// Writes one line per breach as file:line: message, and gives an empty string when there are none.
std::string describe(const std::vector<Violation>& violations) {
    std::ostringstream s;
    for (const Violation& v : violations)
        s << v.file << ":" << v.line << ": " << v.message << "\n";
    return s.str();
}

} // namespace layers
