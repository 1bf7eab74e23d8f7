/*
 * Keeps the log sink and the scratch folder in function-local statics, so they are set up on first
 * use and shared by every later input, while each written file replaces the last of its name.
 */
#include "FuzzSupport.h"

#include "platform/core/Log.h"

#include <fstream>
#include <unistd.h>

namespace fuzz {

void quietLog() {
    static const int sink = fc::addLogSink([](fc::LogLevel, std::string_view) {});
    (void)sink;
}

const std::filesystem::path& scratch() {
    static const std::filesystem::path dir = [] {
        // The process id keeps fuzzers running side by side apart.
        auto d = std::filesystem::temp_directory_path() /
                 ("frostcity-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

std::filesystem::path writeFile(const std::string& name, const uint8_t* data, size_t size) {
    const auto path = scratch() / name;
    std::filesystem::create_directories(path.parent_path());
    // The unnamed stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

} // namespace fuzz
