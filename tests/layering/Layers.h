#pragma once
// The folder arrows of src/, checked by the build: which folder may include which, where the
// backends may be included, and which libraries each folder's library may link.
#include <filesystem>
#include <string>
#include <vector>

namespace layers {

struct Violation {
    std::string file; // relative to the source root
    int line = 0;
    std::string message;
};

// The folder a source path (relative to src/) belongs to: "platform/<kind>", "content" or
// its first component.
std::string folderOf(const std::string& relativePath);

// Whether code in folder `from` may include a header of folder `to`.
bool mayInclude(const std::string& from, const std::string& to);

// Every #include of every .h and .cpp below root held against the table.
std::vector<Violation> checkIncludes(const std::filesystem::path& root);

// Every fc_library() of every CMakeLists.txt below root: its name is fc_<folder> and each of
// its fc_ dependencies is a folder it may include.
std::vector<Violation> checkLinks(const std::filesystem::path& root);

std::string describe(const std::vector<Violation>& violations);

} // namespace layers
