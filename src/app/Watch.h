#pragma once
// Watch paths: values the runner reads out of the running game.
//   Class.field[.sub][i]...   on the first live component of that class
//   Object:Name.active | .position | .name
//   Time.timeScale, Time.time, Time.fixedDeltaTime, Time.frameCount; Scene.index, Scene.name
// A step that reaches a scene object offers .active, .position and .name, and .text when the
// object carries a text widget. A path that does not resolve reads as null.
#include <nlohmann/json.hpp>

#include <string>
#include <utility>

namespace fc {
class Engine;
}

nlohmann::json readWatchPath(fc::Engine& engine, const std::string& path);

// Splits "PATH=VALUE": VALUE is any JSON value, bare text a string. False without a path.
bool parseWatchGoal(const std::string& s, std::pair<std::string, nlohmann::json>& out);
