// The runner's bot lines on a bare scene: a camera, a walker tagged "Player" that moves by the
// move axes relative to the camera (as the hero does), and the objects the bots go for.
#include "app/ScriptBot.h"
#include "app/InputScript.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/CarController.h"
#include "platform/kits/TrafficSystem.h"
#include "platform/math/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kWalkSpeed = 4; // m/s at full stick

struct BotScene : ::testing::Test {
    fc::Engine engine{config()};
    fc::GameObject* cam = nullptr;
    fc::GameObject* walker = nullptr;
    ScriptBot bot{7};
    double now = 0;
    // The view's turn per unit of look drag; the rig's business, so tests vary it.
    float lookGain = 0.5f;

    static fc::EngineConfig config() {
        fc::EngineConfig c;
        c.assetDir = FC_TEST_ASSET_DIR;
        return c;
    }
    BotScene() {
        std::ifstream f(std::string(FC_TEST_ASSET_DIR) + "/input.json");
        std::string error;
        EXPECT_TRUE(engine.input().declareFrom(nlohmann::json::parse(f), error)) << error;
        cam = engine.createObject("Main Camera");
        cam->tag = "MainCamera";
        cam->addComponent<fc::Camera>();
        walker = engine.createObject("Walker");
        walker->tag = "Player";
    }
    void setYaw(float degrees) { cam->transform().setEulerAngles({0, degrees, 0}); }
    float yaw() const {
        const fc::Vec3 f = cam->transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
    fc::GameObject* marker(const std::string& name, fc::Vec3 at) {
        fc::GameObject* o = engine.createObject(name);
        o->transform().setPosition(at);
        return o;
    }
    static InputLine line(const std::string& text) {
        std::string error;
        auto lines = parseInputScript(text, "bot", error);
        EXPECT_TRUE(lines && lines->size() == 1) << error;
        return lines ? lines->front() : InputLine{};
    }
    // Steps the bot and the frame until the line ends; the final state and, when failed, why.
    ScriptBot::State run(const InputLine& l, std::string& why, int maxFrames = 60 * 120) {
        bot.begin(l, now);
        for (int i = 0; i < maxFrames; ++i) {
            const ScriptBot::State s = bot.step(engine, now, why);
            if (s != ScriptBot::State::Running) return s;
            engine.frame(kFrame);
            now += kFrame;
            moveWalker();
        }
        return ScriptBot::State::Running;
    }
    // The walker and the view follow the latched input as the hero and its rig would; in a
    // car, the car follows its pedals and wheel. Nothing enters a blocked place.
    void moveWalker() {
        fc::Input& in = engine.input();
        setYaw(yaw() + lookGain * in.axis("RotateHorizontal"));
        if (car) return moveCar();
        const fc::Vec3 f = cam->transform().forward(), r = cam->transform().right();
        const fc::Vec3 move = glm::vec3(f.x, 0, f.z) * in.axis("MoveVertical") +
                              glm::vec3(r.x, 0, r.z) * in.axis("MoveHorizontal");
        const fc::Vec3 next = walker->transform().position() + move * kWalkSpeed * kFrame;
        if (!blocked(next)) walker->transform().setPosition(next);
        path.push_back(walker->transform().position());
    }

    // A car for the bot to drive: the walker rides in it. Throttle accelerates (or brakes,
    // then reverses), the wheel turns it like a car of 2.6 m between the axles.
    fc::GameObject* car = nullptr;
    float carSpeed = 0, carYaw = 0;
    bool reversed = false; // the bot asked for reverse while the car stood
    std::vector<fc::Vec3> path;
    std::function<bool(fc::Vec3)> blocked = [](fc::Vec3) { return false; };
    void boardCar(fc::Vec3 at, float yawDegrees) {
        car = marker("Car", at);
        car->addComponent<fc::CarController>()->setEnabled(false); // the bot only finds it
        walker->transform().setParent(&car->transform(), false);
        carYaw = yawDegrees;
        car->transform().setEulerAngles({0, carYaw, 0});
    }
    void moveCar() {
        fc::Input& in = engine.input();
        const float throttle = in.axis("MoveVertical"), steer = in.axis("MoveHorizontal");
        if (throttle < 0 && carSpeed < 0.5f) reversed = true;
        float accel = throttle * 5;
        if (throttle < 0 && carSpeed > 0) accel = throttle * 9; // braking first
        if (in.held("CarBrake")) accel = carSpeed > 0 ? -9.0f : (carSpeed < 0 ? 9.0f : 0.0f);
        const float before = carSpeed;
        carSpeed = std::clamp(carSpeed + accel * kFrame, -5.0f, 20.0f) * 0.998f;
        if (before * carSpeed < 0 && in.held("CarBrake")) carSpeed = 0;
        carYaw += glm::degrees(carSpeed * std::tan(glm::radians(30 * steer)) / 2.6f) * kFrame;
        car->transform().setEulerAngles({0, carYaw, 0});
        const fc::Vec3 next =
            car->transform().position() + car->transform().forward() * carSpeed * kFrame;
        if (blocked(next))
            carSpeed = 0;
        else
            car->transform().setPosition(next);
        path.push_back(car->transform().position());
    }
    fc::GameObject* routeLine(const std::vector<fc::Vec3>& points) {
        fc::GameObject* o = marker("Route", {0, 0, 0});
        o->addComponent<fc::LineRenderer>()->positions = points;
        return o;
    }
    static float ground(fc::Vec3 a, fc::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
};

// An L-shaped street round a block: the straight line to its end runs through the block.
const std::vector<fc::Vec3> kStreet = {{0, 1, 0}, {0, 1, 40}, {40, 1, 40}};
bool inBlock(fc::Vec3 p) {
    return p.x > 6 && p.z < 34;
}

TEST_F(BotScene, goto_walks_to_the_object_through_a_turned_camera_and_lets_go) {
    // A view turned away from the marker: axes in the world's frame would walk off.
    for (float camYaw : {0.0f, 135.0f, -70.0f}) {
        walker->transform().setPosition({0, 0, 0});
        setYaw(camYaw);
        fc::GameObject* m = marker("Marker", {12, 3, -9}); // above ground: the ground counts
        std::string why;
        ASSERT_EQ(run(line(R"({"t":0,"goto":"Marker","within":1.5,"run":true})"), why),
                  ScriptBot::State::Done)
            << camYaw << ": " << why;
        const fc::Vec3 to = m->transform().position() - walker->transform().position();
        EXPECT_LE(std::hypot(to.x, to.z), 1.5f) << camYaw;
        EXPECT_GT(std::hypot(to.x, to.z), 1.2f) << camYaw << ": it stops on arrival";
        engine.frame(kFrame);
        EXPECT_EQ(engine.input().axis("MoveVertical"), 0) << camYaw;
        EXPECT_EQ(engine.input().axis("MoveHorizontal"), 0) << camYaw;
        EXPECT_FALSE(engine.input().held("RunButton")) << camYaw;
        engine.destroy(m);
        engine.frame(kFrame);
    }
}

TEST_F(BotScene, goto_ends_quietly_when_its_object_is_taken_on_the_way) {
    fc::GameObject* m = marker("CheckPoint", {0, 0, 20});
    bot.begin(line(R"({"t":0,"goto":"CheckPoint"})"), 0);
    std::string why;
    EXPECT_EQ(bot.step(engine, 0, why), ScriptBot::State::Running);
    m->setActive(false); // the hero's touch took it
    EXPECT_EQ(bot.step(engine, kFrame, why), ScriptBot::State::Done);
    EXPECT_TRUE(why.empty());
}

// Whatever way and however far a drag turns the rig, face learns it and settles on the object.
TEST_F(BotScene, face_turns_the_camera_to_the_object_for_any_rig) {
    marker("Target", {-10, 0, -10}); // behind and to the left: 135 degrees away
    for (float gain : {0.5f, -0.5f, 4.0f, -0.05f}) {
        lookGain = gain;
        setYaw(0);
        std::string why;
        ASSERT_EQ(run(line(R"({"t":0,"face":"Target","timeout":20})"), why), ScriptBot::State::Done)
            << gain << ": " << why;
        EXPECT_NEAR(fc::deltaAngle(yaw(), -135), 0, ScriptBot::kFaceTolerance) << gain;
    }
}

TEST_F(BotScene, hold_keeps_the_button_down_until_the_watched_value_and_no_longer) {
    fc::GameObject* box = marker("Box", {0, 0, 0});
    const InputLine l = line(R"({"t":0,"hold":"JumpButton","until":"Object:Box.active=false"})");
    bot.begin(l, 0);
    std::string why;
    int held = 0;
    ScriptBot::State s = ScriptBot::State::Running;
    for (int i = 0; i < 100 && s == ScriptBot::State::Running; ++i) {
        s = bot.step(engine, i * kFrame, why);
        engine.frame(kFrame);
        if (engine.input().held("JumpButton") && ++held == 10) box->setActive(false);
    }
    EXPECT_EQ(s, ScriptBot::State::Done);
    EXPECT_EQ(held, 10);
    engine.frame(kFrame);
    EXPECT_FALSE(engine.input().held("JumpButton"));

    // A goal already met presses nothing.
    bot.begin(l, 0);
    EXPECT_EQ(bot.step(engine, 0, why), ScriptBot::State::Done);
    engine.frame(kFrame);
    EXPECT_FALSE(engine.input().pressedThisFrame("JumpButton"));
}

// Bad input never hangs the script: an unknown object or button fails at once, a goal that
// never comes after the line's timeout, each with a reason naming the line's target.
TEST_F(BotScene, unknown_names_and_timeouts_fail_with_a_reason) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"t":0,"goto":"Nowhere"})", "no active object named \"Nowhere\""},
        {R"({"t":0,"goto":"Far","route":true})", "no route line on \"Far\""},
        {R"({"t":0,"goto":"Far","drive":true})", "no car around the player to drive to \"Far\""},
        {R"({"t":0,"face":"Nowhere"})", "no active object named \"Nowhere\""},
        {R"({"t":0,"hold":"NoSuchButton","until":"Time.time=-1"})",
         "no button named \"NoSuchButton\""},
        {R"({"t":0,"wait":"Scene.index=42","timeout":0.5})",
         "wait for Scene.index timed out after 0.5 s"},
        {R"({"t":0,"hold":"JumpButton","until":"Time.time=-1","timeout":0.5})",
         "hold \"JumpButton\" timed out after 0.5 s"},
    };
    marker("Far", {0, 0, 1000});
    for (const auto& [text, expected] : cases) {
        std::string why;
        const double from = now;
        EXPECT_EQ(run(line(text), why), ScriptBot::State::Failed) << text;
        EXPECT_EQ(why, expected) << text;
        if (std::string(expected).find("timed out") != std::string::npos) {
            EXPECT_NEAR(now - from, 0.5, 2 * kFrame) << text;
        }
        engine.frame(kFrame);
        EXPECT_FALSE(engine.input().held("JumpButton")) << text << ": let go on failure";
    }
    std::string why;
    EXPECT_EQ(run(line(R"({"t":0,"goto":"Far","timeout":1})"), why), ScriptBot::State::Failed);
    EXPECT_EQ(why, "goto \"Far\" timed out after 1 s");
    engine.frame(kFrame);
    EXPECT_EQ(engine.input().axis("MoveVertical"), 0);
}

// Driving follows the route line round the corner (whichever way the car first points), never
// through the block, and stops the car within reach of the line's end before it lets go.
TEST_F(BotScene, a_driven_goto_follows_the_route_line_and_stops_at_its_end) {
    routeLine(kStreet);
    blocked = inBlock;
    for (float startYaw : {0.0f, 90.0f, -90.0f}) {
        boardCar({0, 0, -3}, startYaw);
        carSpeed = 0;
        path.clear();
        std::string why;
        ASSERT_EQ(run(line(R"({"t":0,"goto":"Route","route":true,"drive":true,"within":4})"), why,
                      60 * 60),
                  ScriptBot::State::Done)
            << startYaw << ": " << why;
        EXPECT_LE(ground(car->transform().position(), kStreet.back()), 4.5f) << startYaw;
        EXPECT_LT(std::abs(carSpeed), 0.6f) << startYaw << ": stopped at the end";
        EXPECT_TRUE(std::none_of(path.begin(), path.end(), inBlock)) << startYaw;
        engine.frame(kFrame);
        EXPECT_EQ(engine.input().axis("MoveVertical"), 0) << startYaw;
        EXPECT_FALSE(engine.input().held("CarBrake")) << startYaw;
        walker->transform().setParent(nullptr);
        engine.destroy(car);
        engine.frame(kFrame);
        car = nullptr;
    }
}

// On foot the walk follows the line too, and a route whose line goes away ends the walk.
TEST_F(BotScene, a_route_walk_keeps_to_the_line_and_ends_when_the_line_goes) {
    fc::GameObject* route = routeLine(kStreet);
    blocked = inBlock;
    setYaw(150);
    std::string why;
    ASSERT_EQ(run(line(R"({"t":0,"goto":"Route","route":true,"within":1})"), why),
              ScriptBot::State::Done)
        << why;
    EXPECT_LE(ground(walker->transform().position(), kStreet.back()), 1.0f);
    EXPECT_TRUE(std::none_of(path.begin(), path.end(), inBlock));

    walker->transform().setPosition({0, 0, 0});
    bot.begin(line(R"({"t":0,"goto":"Route","route":true})"), now);
    EXPECT_EQ(bot.step(engine, now, why), ScriptBot::State::Running);
    route->getComponent<fc::LineRenderer>()->setEnabled(false); // the job's route is over
    EXPECT_EQ(bot.step(engine, now + kFrame, why), ScriptBot::State::Done);
}

// A car stopped by something in the way backs up and tries again: past a stall that clears
// (a car ahead that moves off) it arrives; against a wall it times out with an error.
TEST_F(BotScene, a_stuck_car_backs_up_and_retries_then_gives_up_at_the_timeout) {
    routeLine({{0, 1, 0}, {0, 1, 60}});
    bool wallUp = true;
    blocked = [&](fc::Vec3 p) { return wallUp && p.z > 15 && p.z < 17 && std::abs(p.x) < 3; };
    boardCar({0, 0, 0}, 0);
    std::string why;
    bot.begin(line(R"({"t":0,"goto":"Route","route":true,"drive":true,"within":4,"timeout":30})"),
              now);
    ScriptBot::State s = ScriptBot::State::Running;
    for (int i = 0; i < 60 * 40 && s == ScriptBot::State::Running; ++i) {
        s = bot.step(engine, now, why);
        engine.frame(kFrame);
        now += kFrame;
        moveWalker();
        if (reversed && car->transform().position().z < 14) wallUp = false;
    }
    EXPECT_TRUE(reversed) << "it backed up";
    ASSERT_EQ(s, ScriptBot::State::Done) << why;
    EXPECT_LE(ground(car->transform().position(), {0, 0, 60}), 4.5f);

    wallUp = true;
    reversed = false;
    car->transform().setPosition({0, 0, 0});
    carYaw = 0;
    carSpeed = 0;
    blocked = [&](fc::Vec3 p) { return p.z > 15; };
    EXPECT_EQ(run(line(R"({"t":0,"goto":"Route","route":true,"drive":true,"timeout":20})"), why),
              ScriptBot::State::Failed);
    EXPECT_TRUE(reversed);
    EXPECT_EQ(why, "goto \"Route\" timed out after 20 s");
}

// With the traffic's lanes, a driven goto keeps to them and their way: a goal just behind
// the car on a one-way loop round a block is reached the long way round, never across the
// block and never against the traffic.
TEST_F(BotScene, a_driven_goto_keeps_to_the_traffic_lanes_and_their_way) {
    fc::TrafficGraph loop;
    const fc::Vec3 corners[] = {{0, 0, -20}, {0, 0, 40}, {40, 0, 40}, {40, 0, -20}};
    for (int i = 0; i < 4; ++i) {
        fc::TrafficLane lane;
        lane.start = corners[i];
        lane.end = corners[(i + 1) % 4];
        lane.next = {(i + 1) % 4};
        loop.lanes.push_back(lane);
    }
    engine.service<fc::TrafficSystem>().setGraph(loop, "test loop");
    blocked = [](fc::Vec3 p) { return p.x > 6 && p.x < 34 && p.z > -14 && p.z < 34; };
    marker("Goal", {0, 0, -10});
    boardCar({0, 0, 5}, 0); // on the first lane, heading up it: the goal is 15 m behind
    std::string why;
    ASSERT_EQ(run(line(R"({"t":0,"goto":"Goal","drive":true,"within":4})"), why, 60 * 90),
              ScriptBot::State::Done)
        << why;
    EXPECT_LE(ground(car->transform().position(), {0, 0, -10}), 4.5f);
    EXPECT_TRUE(std::none_of(path.begin(), path.end(), blocked));
    EXPECT_TRUE(std::any_of(path.begin(), path.end(), [](fc::Vec3 p) { return p.x > 36; }))
        << "it went round the block";
    EXPECT_FALSE(reversed) << "it never backed up the lane";
}

} // namespace
