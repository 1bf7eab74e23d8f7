#pragma once
// Reading the list fields of controller and clip files: a wrong-typed list is an error, never
// an exception, so one broken file cannot stop the game.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fc {

// `j[key]` when it is an array; an empty list when the key is missing, and also (with an error
// naming `where.key`) when it holds anything else.
const nlohmann::json& listField(const nlohmann::json& j, const char* key, const std::string& where,
                                std::vector<std::string>& errors);

} // namespace fc
