#pragma once
// The runner's bot lines: goto, face, hold and wait. A bot reads the scene (positions, the
// main camera, watch paths) but acts only through the input layer, as a player would: move
// axes toward an object, look drags toward it, a button held until a watched value shows.
// One line runs at a time; the runner steps it once a frame, before the frame.
#include "app/BotRoute.h"
#include "app/InputScript.h"
#include "platform/math/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace fc {
class Engine;
class GameObject;
} // namespace fc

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

    static constexpr float kStuckSeconds = 2;   // under a metre of progress in this long: stuck
    static constexpr float kBackSeconds = 1.5f; // then back up (or step aside) this long

private:
    State steerTo(fc::Engine& engine, double now, std::string& error);
    // goto's moves: the car's pedals and wheel, or the walker's stick in the camera's frame.
    void drive(fc::Engine& engine, fc::GameObject& car, const botroute::Aim& aim, fc::Vec3 further,
               double now);
    void walk(fc::Engine& engine, fc::Vec3 from, fc::Vec3 aim, double now);
    // The road a driven goto follows to the route's end: the traffic's lanes, else the route.
    const std::vector<fc::Vec3>& roadTo(fc::Engine& engine, fc::GameObject& car,
                                        const std::vector<fc::Vec3>& route, double now);
    // Starts a back-up when the last kStuckSeconds made under a metre of progress.
    bool stuck(fc::Vec3 at, double now);
    void setBrake(fc::Engine& engine, bool on);
    State turnTo(fc::Engine& engine, std::string& error);
    State holdUntil(fc::Engine& engine, std::string& error);
    void letGo(fc::Engine& engine);

    int source_;
    std::optional<InputLine> line_;
    double started_ = 0;
    bool pressed_ = false; // hold's button, goto's run button
    bool found_ = false;   // goto found its object once; losing it later ends the walk
    bool braking_ = false; // goto's car brake button
    // goto's progress: where and when it last made a metre, the car's last position for its
    // speed, and a back-up under way (until when, with which wheel or side step).
    fc::Vec3 anchor_{0}, lastAt_{0};
    double anchorTime_ = 0, lastTime_ = -1, backUntil_ = -1;
    float backTurn_ = 0, speed_ = 0;
    // A driven goto's planned road: when it was planned, how far off it the car was last.
    std::vector<fc::Vec3> road_;
    double plannedAt_ = -1;
    float roadOff_ = 0;
    float progress_ = 0;                    // metres along road_ the car has come
    double heldSince_ = 0, passUntil_ = -1; // since when a car ahead holds it up; a pass
    // face: the look drag last applied, the yaw it started from and the drag's learnt effect
    // (degrees per unit; the sign and size depend on the camera rig).
    float lastDrag_ = 0, lastYaw_ = 0, gain_ = 0;
    bool haveYaw_ = false;
};
