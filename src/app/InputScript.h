#pragma once
// The runner's scripted input: JSON lines, each with "t" (real seconds since start) and one
// action: press, release, axis (+ value), tap, call (+ optional arg) or look; or a bot line
// (goto, face, hold, wait) that reads the scene and acts through the input layer until its goal.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct InputLine {
    enum class Kind { Press, Release, Axis, Tap, Call, Look, Goto, Face, Hold, Wait };
    double t = 0;
    Kind kind = Kind::Press;
    std::string name; // button, axis, object or "Class.Operation"
    float value = 0;  // axis value
    float dx = 0, dy = 0;
    nlohmann::json arg; // call argument (null: none)
    int lineNumber = 0;
    // Bot lines: goto's distance on the ground, its run button, the goal of hold and wait,
    // and the seconds after which a line gives up with an input error.
    float within = 2;
    bool run = false;
    std::string goalPath;
    nlohmann::json goalValue;
    double timeout = 60;

    bool isBot() const { return kind >= Kind::Goto; }
};

// Parses the whole script; nullopt with `error` naming the file and line on a bad line.
std::optional<std::vector<InputLine>>
parseInputScript(const std::string& text, const std::string& label, std::string& error);
std::optional<std::vector<InputLine>> readInputScript(const std::filesystem::path& file,
                                                      std::string& error);
