#pragma once
// Every file under an asset folder, each read by the loader the game reads it with. A file no
// loader knows is an error too, so a new kind of asset cannot ship unchecked.
#include <filesystem>
#include <string>
#include <vector>

// One line per problem, each starting with the file's path relative to `root`.
std::vector<std::string> loadEveryAssetFile(const std::filesystem::path& root);
