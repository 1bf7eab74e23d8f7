// The display scalers, the per-layer camera culling and the physics layer matrix, each in a
// scene as small as it needs; scenes are files in a temp folder so that loads replace them.
#include "display/display.h"
#include "display/DistanceCameraCulling.h"
#include "display/PixelQualityScale.h"
#include "display/ResolutionScale.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SettingsStore.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/physics.h"
#include "platform/render/Camera.h"
#include "platform/render/render.h"
#include "state/StoreKeys.h"

#include "TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Runs the display components in temporary one- or two-object scenes and reads back what they
// changed in the app services, the settings store, the camera or the physics world. Each test
// writes scene text to a file, loads it by build index and steps one frame, after which the
// results are checked. The fixture can also replace the engine in the middle of a test, which acts
// as a new launch on the same folder and settings file. A test that needs another screen size or
// stored value has to set it before loading, because the scalers work from what they find then.
constexpr float kFrame = 1.0f / 60;

struct DisplayTest : ::testing::Test {
    TempFolder folder{"fc_display"};
    std::unique_ptr<fc::Engine> engine;

    static void SetUpTestSuite() {
        fc::registerRenderClasses();
        fc::registerPhysicsClasses();
        registerDisplayClasses();
    }
    void SetUp() override { start(); }

    // A new run: a fresh engine on the same store file and scene files.
    void start(int screenWidth = 1920, int screenHeight = 1080) {
        // Ends the old run first. Assigning the new pointer alone would build the second engine
        // while the first was still alive.
        engine.reset();
        engine = std::make_unique<fc::Engine>(
            fc::EngineConfig{folder.path, folder.path / "settings.json", 1});
        engine->store().load();
        // Set before a scene is loaded, so this is the size the scalers start from.
        engine->app().screenWidth = screenWidth;
        engine->app().screenHeight = screenHeight;
        std::vector<fc::SceneInfo> list;
        // The list only names the files, so a test may write or rewrite s0.json and s1.json later,
        // as long as it does so before load().
        for (int i = 0; i < 2; ++i)
            list.push_back({i, "S" + std::to_string(i), file(i)});
        engine->scenes().setBuildList(list);
    }
    std::filesystem::path file(int index) const {
        return folder.path / ("s" + std::to_string(index) + ".json");
    }
    // Takes the objects as raw JSON, separated by commas. The stream is a temporary that closes at
    // the end of the statement, so the file is complete before anything loads it.
    void writeScene(int index, const std::string& objects) {
        std::ofstream(file(index))
            << R"({"name": "S)" << index << R"(", "objects": [)" << objects << "]}";
    }
    // The frame after the load lets the new components run before the checks. A failed assertion
    // here leaves only this helper, and the calling test goes on.
    void load(int index) {
        ASSERT_TRUE(engine->scenes().loadNow(index));
        engine->frame(kFrame);
    }
    const fc::AppServices& app() { return engine->app(); }
};

// The fields argument is a whole JSON object, braces included; "{}" keeps the component's
// defaults.
std::string scaler(const std::string& name, const std::string& fields) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "ResolutionScale", "fields": )" +
           fields + "}]}";
}

} // namespace

TEST_F(DisplayTest, the_first_render_scaler_lowers_the_screen_once_and_survives_loads) {
    writeScene(0, scaler("Display", "{}"));
    writeScene(1, scaler("Later", R"({"resolutionScale": 0.5, "targetFrameRate": 60})"));
    load(0);
    // The defaults apply here: 1920 x 0.75 = 1440, 1080 x 0.75 = 810, and a target of 30 frames a
    // second.
    EXPECT_EQ(app().screenWidth, 1440);
    EXPECT_EQ(app().screenHeight, 810);
    EXPECT_EQ(app().targetFrameRate, 30);
    ASSERT_NE(ResolutionScale::instance(), nullptr);

    load(1);
    // Had the second scaler acted, its 0.5 would have given 720 x 405 from the current size or 960
    // x 540 from the original one, with a target of 60.
    EXPECT_EQ(app().screenWidth, 1440) << "a second scaler changes nothing";
    EXPECT_EQ(app().screenHeight, 810);
    EXPECT_EQ(app().targetFrameRate, 30);
    // Only the file of scene 0 names "Display", so finding it now shows that the object outlived
    // its scene.
    ASSERT_NE(engine->findObject("Display"), nullptr) << "the first scaler's object stays";
    EXPECT_EQ(ResolutionScale::instance(),
              engine->findObject("Display")->getComponent<ResolutionScale>());
    load(0); // back to a scene with the first scaler's twin: still one instance, no change
    // Scaling again would have made this 1080.
    EXPECT_EQ(app().screenWidth, 1440);
}

TEST_F(DisplayTest, render_scaler_truncates_and_refuses_an_unusable_scale) {
    struct Case {
        float scale;
        int w, h;
        bool error;
    };
    // 1366 x 768 at 0.75 is 1024.5 x 576: truncated toward zero.
    const Case cases[] = {
        {0.75f, 1024, 576, false}, {0.0f, 1366, 768, true}, {-2.0f, 1366, 768, true}};
    for (const Case& c : cases) {
        // Each case needs its own run, because within one run the first scaler stays and later
        // ones change nothing.
        start(1366, 768);
        writeScene(0, scaler("Display", R"({"resolutionScale": )" + std::to_string(c.scale) + "}"));
        // A capture per case keeps an error logged for one scale from counting for the next.
        fc::LogCapture log;
        load(0);
        EXPECT_EQ(app().screenWidth, c.w) << c.scale;
        EXPECT_EQ(app().screenHeight, c.h) << c.scale;
        EXPECT_EQ(log.has(fc::LogLevel::Error, "Display: ResolutionScale"), c.error) << c.scale;
    }
}

// The first run stores the full screen size and divides it by the quality: 1920 / 2 = 960 and 1080
// / 2 = 540. Later runs divide the stored size, whatever the screen is by then.
TEST_F(DisplayTest, stored_resolution_scaler_keeps_the_first_runs_screen_for_ever) {
    writeScene(0, R"({"name": "Quality", "components": [{"type": "PixelQualityScale",
                      "fields": {"ResolutionQuality": 2}}]})");
    load(0);
    EXPECT_EQ(engine->store().getInt("screenresolutionWid", -1), 1920);
    EXPECT_EQ(engine->store().getInt("screenresolutionHi", -1), 1080);
    EXPECT_EQ(app().screenWidth, 960);
    EXPECT_EQ(app().screenHeight, 540);

    // The next run finds the keys (written to the file) and ignores the new screen size.
    start(2400, 1080);
    load(0);
    // The width is the telling check: 2400 / 2 would be 1200, while the height comes to 540 from
    // either source.
    EXPECT_EQ(app().screenWidth, 960);
    EXPECT_EQ(app().screenHeight, 540);
    const auto* q = engine->findObject("Quality")->getComponent<PixelQualityScale>();
    EXPECT_EQ(q->start_current_resolution.width, 1920);
    EXPECT_EQ(q->start_current_resolution.height, 1080);
}

TEST_F(DisplayTest, stored_resolution_scaler_survives_zero_quality_and_sizes) {
    struct Case {
        const char* name;
        float quality;
        int storedW, storedH; // -1: not stored
        int w, h;
    };
    // A quality of 0 or less counts as 1; a stored size of 0 or less counts as missing and is
    // written again from the screen.
    const Case cases[] = {
        {"zero quality", 0, -1, -1, 1920, 1080},
        {"negative quality", -3, 800, 600, 800, 600},
        {"stored zero width", 1, 0, 600, 1920, 1080},
        {"only one key", 1, 800, -1, 1920, 1080},
        {"fractional quality", 1.5f, 1000, 601, 666, 400},
    };
    for (const Case& c : cases) {
        // Deleted before start(), which loads this file; otherwise the sizes stored by one case
        // would decide the next.
        std::filesystem::remove(folder.path / "settings.json");
        start();
        // Written after start() and before the load, so the scaler finds them. A 0 is really
        // stored, while -1 leaves the key missing.
        if (c.storedW >= 0) engine->store().setInt("screenresolutionWid", c.storedW);
        if (c.storedH >= 0) engine->store().setInt("screenresolutionHi", c.storedH);
        writeScene(0, R"({"name": "Quality", "components": [{"type": "PixelQualityScale",
                          "fields": {"ResolutionQuality": )" +
                          std::to_string(c.quality) + "}}]}");
        load(0);
        EXPECT_EQ(app().screenWidth, c.w) << c.name;
        EXPECT_EQ(app().screenHeight, c.h) << c.name;
        EXPECT_GT(engine->store().getInt("screenresolutionWid", -1), 0) << c.name;
        EXPECT_GT(engine->store().getInt("screenresolutionHi", -1), 0) << c.name;
    }
}

// Layer 9 is listed twice and ends at 80, not 50. Layer 40 lies outside the 32 layers and is
// refused with an error, and the pairs around it still apply.
TEST_F(DisplayTest, culling_pairs_reach_the_camera_and_a_later_pair_wins) {
    writeScene(0, R"({"name": "Cam", "components": [{"type": "Camera", "fields": {"farClip": 500}},
        {"type": "DistanceCameraCulling", "fields": {"layers": [
            {"layerIndex": 9, "distance": 50}, {"layerIndex": 13, "distance": 120},
            {"layerIndex": 40, "distance": 10}, {"layerIndex": 9, "distance": 80}]}}]},
        {"name": "NoCam", "components": [{"type": "DistanceCameraCulling",
            "fields": {"layers": [{"layerIndex": 1, "distance": 5}]}}]})");
    // Opened before the load so that it catches what the components report while starting.
    fc::LogCapture log;
    load(0);
    const auto* cam = engine->findObject("Cam")->getComponent<fc::Camera>();
    ASSERT_EQ(cam->layerCullDistances.size(), 32u);
    EXPECT_FLOAT_EQ(cam->cullDistance(9), 80);
    EXPECT_FLOAT_EQ(cam->cullDistance(13), 120);
    // Layer 0 is in no pair, so its distance falls back to the camera's farClip of 500.
    EXPECT_FLOAT_EQ(cam->cullDistance(0), 500) << "0 keeps the far plane";
    EXPECT_TRUE(log.has(fc::LogLevel::Error, "Cam: DistanceCameraCulling: layer 40"));
    EXPECT_TRUE(log.has(fc::LogLevel::Error, "NoCam: DistanceCameraCulling has no camera"));
}

TEST_F(DisplayTest, the_layer_matrix_stops_layer_two_colliding_with_itself_only) {
    writeScene(0, R"({"name": "Matrix", "components": [{"type": "SetPhysicsLayersMatrix"}]})");
    fc::PhysicsWorld& physics = engine->service<fc::PhysicsWorld>();
    // Checked before the load, so that the false below can only come from the component.
    ASSERT_TRUE(physics.layersCollide(2, 2));
    load(0);
    EXPECT_FALSE(physics.layersCollide(2, 2));
    // One pair with another layer and one other layer against itself show that the change stays
    // limited to layer 2 with itself.
    EXPECT_TRUE(physics.layersCollide(2, 0));
    EXPECT_TRUE(physics.layersCollide(13, 13));
}
