#pragma once
// The runner's bot lines: goto, face, hold and wait. A bot reads the scene (positions, the
// main camera, watch paths) but acts only through the input layer, as a player would: move
// axes toward an object, look drags toward it, a button held until a watched value shows.
// One line runs at a time; the runner steps it once a frame, before the frame.
#include "app/InputScript.h"

#include <optional>
#include <string>

namespace fc {
class Engine;
}

class ScriptBot {
public:
    enum class State { Running, Done, Failed };
    explicit ScriptBot(int inputSource) : source_(inputSource) {}

    void begin(const InputLine& line, double now);
    // One frame of the running line. Done and Failed let go of what it held; Failed also
    // sets `error` (an unknown object or button, a timeout).
    State step(fc::Engine& engine, double now, std::string& error);
    bool running() const { return line_.has_value(); }
    const InputLine& line() const { return *line_; }

    static constexpr float kFaceTolerance = 4; // degrees of camera yaw counted as facing

private:
    State steerTo(fc::Engine& engine, std::string& error);
    State turnTo(fc::Engine& engine, std::string& error);
    State holdUntil(fc::Engine& engine, std::string& error);
    void letGo(fc::Engine& engine);

    int source_;
    std::optional<InputLine> line_;
    double started_ = 0;
    bool pressed_ = false; // hold's button, goto's run button
    bool found_ = false;   // goto found its object once; losing it later ends the walk
    // face: the look drag last applied, the yaw it started from and the drag's learnt effect
    // (degrees per unit; the sign and size depend on the camera rig).
    float lastDrag_ = 0, lastYaw_ = 0, gain_ = 0;
    bool haveYaw_ = false;
};
