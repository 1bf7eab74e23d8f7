// The runner's bot lines on a bare scene: a camera, a walker tagged "Player" that moves by the
// move axes relative to the camera (as the hero does), and the objects the bots go for.
#include "app/ScriptBot.h"
#include "app/InputScript.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Math.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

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
    // The walker and the view follow the latched input as the hero and its rig would.
    void moveWalker() {
        fc::Input& in = engine.input();
        const fc::Vec3 f = cam->transform().forward(), r = cam->transform().right();
        const fc::Vec3 move = glm::vec3(f.x, 0, f.z) * in.axis("MoveVertical") +
                              glm::vec3(r.x, 0, r.z) * in.axis("MoveHorizontal");
        walker->transform().translate(move * kWalkSpeed * kFrame);
        setYaw(yaw() + lookGain * in.axis("RotateHorizontal"));
    }
};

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

} // namespace
