// The scene helpers that time out, turn, move, face the camera or animate a line, driven
// through the engine's frame in small scenes.
#include "display/BillboardFX.h"
#include "display/LineRendererAnim.h"
#include "display/display.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneFile.h"
#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/render.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

// Steps small scenes frame by frame and checks the poses, lifetimes and textures that the helper
// components produce. Scenes are parsed from text and built straight into the fixture's engine,
// with no scene file or load. Time passes only through the frames a test asks for, so waits are
// frame counts: 30 frames at the usual step are half a second. Each test has a fresh engine, and
// its components act on their own objects or on targets named by id in the same text.
constexpr float kFrame = 1.0f / 60;

struct HelpersTest : ::testing::Test {
    fc::Engine engine;

    static void SetUpTestSuite() {
        fc::registerRenderClasses();
        registerDisplayClasses();
    }
    // Takes the objects as raw JSON, separated by commas. Parse errors end up in the failure
    // message, and nothing is built from a scene that did not parse.
    void build(const std::string& objects) {
        std::vector<std::string> errors;
        auto scene =
            fc::parseScene(fc::json::parse(R"({"name": "S", "objects": [)" + objects + "]}"),
                           "s.json", engine.templates(), errors);
        ASSERT_TRUE(scene) << errors.front();
        fc::SceneBuilder(engine).instantiateScene(*scene, 0);
    }
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i)
            engine.frame(dt);
    }
    // The name must exist, as the result is dereferenced at once. Passing true also finds
    // switched-off objects, which the timed-disable test relies on.
    fc::GameObject& object(const std::string& name) { return *engine.findObject(name, true); }
    float degreesBetween(const fc::Quat& a, const fc::Quat& b) { return fc::angleBetween(a, b); }
};

} // namespace

TEST_F(HelpersTest, timed_disable_and_destroy_wait_their_seconds) {
    build(
        R"({"name": "Flash", "components": [{"type": "AutoDisable", "fields": {"SecondsToDisable": 0.5}}]},
             {"name": "Burst", "components": [{"type": "AutoDestroy", "fields": {"SecondsToDestroy": 1}}]})");
    frames(27); // 0.45 s
    EXPECT_TRUE(object("Flash").activeInHierarchy());
    // 33 frames make 0.55 s, just past the 0.5 s of "Flash" and well short of the 1 s of "Burst".
    frames(6);
    EXPECT_FALSE(object("Flash").activeInHierarchy());
    ASSERT_NE(engine.findObject("Burst"), nullptr);
    frames(30);
    // After 63 frames, or 1.05 s, even a search that includes inactive objects finds nothing: the
    // object is destroyed, not just switched off like "Flash".
    EXPECT_EQ(engine.findObject("Burst", true), nullptr);
}

// With X and Z at zero, "Coin" turns about Y alone by the default 2 degrees, so ten frames add 20
// whether they last 1/60 or 1/20 s. A speed per second would have turned it three times as far in
// the second batch.
TEST_F(HelpersTest, rotate_turns_per_frame_whatever_the_frame_time) {
    build(
        R"({"name": "Coin", "components": [{"type": "rotate", "fields": {"XSpeed": 0, "ZSpeed": 0}}]},
             {"name": "Spinner", "components": [{"type": "rotate"}]})");
    frames(10, 1.0f / 60);
    EXPECT_NEAR(object("Coin").transform().eulerAngles().y, 20, 1e-3);
    frames(10, 1.0f / 20);
    EXPECT_NEAR(object("Coin").transform().eulerAngles().y, 40, 1e-3) << "speed follows frames";
    // The defaults turn 2 degrees a frame about each world axis.
    fc::Quat expected{1, 0, 0, 0};
    // The new turn is multiplied on the left, which applies it about the world axes; on the right
    // it would follow the object's own, already turned axes.
    for (int i = 0; i < 20; ++i)
        expected = fc::fromEuler({2, 2, 2}) * expected;
    EXPECT_LT(degreesBetween(object("Spinner").transform().rotation(), expected), 0.01f);
}

TEST_F(HelpersTest, movement_moves_by_its_vector_a_second) {
    build(R"({"name": "Cloud", "position": [1, 50, 0],
              "components": [{"type": "Movement", "fields": {"movementVector": [2, 0, -1]}}]})");
    // 30 x 0.05 s = 1.5 s, so (1, 50, 0) plus 1.5 x (2, 0, -1) ends at (4, 50, -1.5).
    frames(30, 0.05f); // 1.5 s
    const fc::Vec3 p = object("Cloud").transform().position();
    EXPECT_NEAR(p.x, 4, 1e-3);
    EXPECT_NEAR(p.z, -1.5, 1e-3);
    EXPECT_NEAR(p.y, 50, 1e-4);
}

TEST_F(HelpersTest, look_at_turns_level_toward_a_far_target_and_ignores_a_near_one) {
    build(R"({"name": "Far", "id": "far", "position": [20, 6, 0]},
             {"name": "Near", "id": "near", "position": [0, 0, -4]},
             {"name": "Girl", "components": [{"type": "LookAt", "fields": {"Target": {"ref": "far"}}}]},
             {"name": "Man", "components": [{"type": "LookAt", "fields": {"Target": {"ref": "near"}}}]},
             {"name": "Idle", "components": [{"type": "LookAt"}]})");
    // Five seconds give the turn time to come within a degree of its end.
    frames(300);
    const fc::Transform& girl = object("Girl").transform();
    EXPECT_NEAR(girl.eulerAngles().y, 90, 1.0) << "faces +X, the target's side";
    // The target sits 6 above and 20 to the side, so aiming straight at it would tilt the view up
    // by about 17 degrees.
    EXPECT_NEAR(glm::dot(girl.forward(), fc::Vec3(0, 1, 0)), 0, 1e-3) << "stays level";
    // The near target is 4 units behind, so a turn toward it would show as a large angle; the
    // rotation stays at identity.
    EXPECT_LT(degreesBetween(object("Man").transform().rotation(), fc::Quat{1, 0, 0, 0}), 1e-3f);
    fc::LogCapture log;
    frames(400); // past the 10 s "SetTarget" call of the one without a target
    EXPECT_EQ(log.errorCount(), 0);
}

TEST_F(HelpersTest, billboard_keeps_its_starting_pose_relative_to_the_camera) {
    build(R"({"name": "Camera", "id": "cam", "rotation": [0, 30, 0]},
             {"name": "Icon", "rotation": [0, 0, 45], "components": [{"type": "BillboardFX",
                 "fields": {"camTransform": {"ref": "cam"}}}]})");
    frames(1);
    // The pose written in the scene, before the component has turned anything. Both checks compare
    // with it, so a pose picked up again from an already turned icon would fail the second one.
    const fc::Quat start = fc::fromEuler({0, 0, 45});
    fc::Transform& cam = object("Camera").transform();
    const fc::Transform& icon = object("Icon").transform();
    EXPECT_LT(degreesBetween(icon.rotation(), cam.rotation() * start), 0.01f);
    cam.setEulerAngles({20, -70, 0});
    // The icon follows the camera only when a frame runs, so the new camera angles need one before
    // the check.
    frames(1);
    EXPECT_LT(degreesBetween(icon.rotation(), cam.rotation() * start), 0.01f)
        << "camera rotation first, then the starting pose";
}

TEST_F(HelpersTest, line_animation_cycles_its_textures_while_the_line_is_enabled) {
    build(R"({"name": "Route", "components": [{"type": "LineRenderer"}, {"type": "LineRendererAnim",
                 "fields": {"AnimationTextures": ["stripes", "dots", "grid", "checker"]}}]})");
    auto& line = *object("Route").getComponent<fc::LineRenderer>();
    auto& anim = *object("Route").getComponent<LineRendererAnim>();
    std::vector<std::pair<double, std::string>> changes; // (time, texture)
    std::string last = line.material.texture;
    for (int i = 0; i < 80; ++i) { // 1.33 s: four changes of about 0.27 s
        engine.frame(kFrame);
        // Records a change only when the name differs from the last one seen; the assignment
        // inside the call stores the new name and passes it on together with the time.
        if (line.material.texture != last)
            changes.emplace_back(engine.time().time, last = line.material.texture);
    }
    ASSERT_GE(changes.size(), 4u);
    EXPECT_EQ(changes[0].second, "dots"); // frames 1, 2, 3, 0
    EXPECT_EQ(changes[1].second, "grid");
    EXPECT_EQ(changes[2].second, "checker");
    EXPECT_EQ(changes[3].second, "stripes");
    EXPECT_EQ(anim.numberOfAnimationFrames, 4);
    // The step is 0.25 s, but a change can only land on a frame, so the measured gap may be a
    // frame longer; the tolerance of 0.04 allows for about two.
    for (size_t i = 1; i < changes.size(); ++i)
        EXPECT_NEAR(changes[i].first - changes[i - 1].first, 0.25, 0.04);

    line.setEnabled(false);
    // Both values are kept because a disabled line pauses the animation rather than restarting it.
    // The 60 frames that follow would otherwise hold several changes.
    const int frame = anim.currentFrame;
    const float timer = anim.animationTimer;
    frames(60);
    EXPECT_EQ(anim.currentFrame, frame);
    EXPECT_FLOAT_EQ(anim.animationTimer, timer);
}

TEST_F(HelpersTest, line_animation_without_line_or_textures_is_logged_and_harmless) {
    // Opened before build(), so messages from creation as well as from the frames are caught.
    fc::LogCapture log;
    build(R"({"name": "Bare", "components": [{"type": "LineRendererAnim",
                 "fields": {"AnimationTextures": ["stripes"]}}]},
             {"name": "Empty", "components": [{"type": "LineRenderer"}, {"type": "LineRendererAnim",
                 "fields": {"currentFrame": 7}}]},
             {"name": "Odd", "components": [{"type": "LineRenderer"}, {"type": "LineRendererAnim",
                 "fields": {"AnimationTextures": ["nosuch", "dots"], "currentFrame": 9}}]})");
    frames(60);
    EXPECT_TRUE(log.has(fc::LogLevel::Error, "Bare: LineRendererAnim has no line renderer"));
    EXPECT_TRUE(log.has(fc::LogLevel::Error, "Odd: LineRendererAnim: no texture named \"nosuch\""));
    EXPECT_EQ(object("Empty").getComponent<fc::LineRenderer>()->material.texture, "");
    // An index past the list wraps to the first frame.
    const auto& odd = *object("Odd").getComponent<LineRendererAnim>();
    // The list has two entries, so valid indexes are 0 and 1; the scene started this one at 9.
    EXPECT_GE(odd.currentFrame, 0);
    EXPECT_LT(odd.currentFrame, 2);
}
