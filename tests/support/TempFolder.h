#pragma once
// A fresh folder under the system's temp folder, removed with everything in it when the
// test ends (also when an assertion returns early).
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

struct TempFolder {
    std::filesystem::path path;
    explicit TempFolder(const std::string& prefix)
        : path(std::filesystem::temp_directory_path() /
               (prefix + "_" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
};
