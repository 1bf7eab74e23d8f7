#pragma once
// Shared by the fuzz targets: a quiet log, a scratch folder of this process, and files
// written from the fuzz input.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzz {

// Silences the engine log once (a line per input would slow the fuzzer to a crawl).
void quietLog();
// A folder of this process under the temp folder, made on first use.
const std::filesystem::path& scratch();
// Writes the bytes to scratch()/name and returns the path.
std::filesystem::path writeFile(const std::string& name, const uint8_t* data, size_t size);
// The bytes as text.
inline std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

} // namespace fuzz
