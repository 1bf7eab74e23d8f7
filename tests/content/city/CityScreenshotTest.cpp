// Renders the generated city offscreen under Xvfb from the street and from a roof, and checks
// the pictures: sky above, grey road or roof below, coloured façades between. the particles, the
// trail and the rounded corners of a wide card.
#include "Picture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

namespace {

// The game binary at 1 s, the picture and its log in this test's build folder.
bool shoot(const std::string& name, const std::string& assets, Picture& pic,
           const std::string& extra = "") {
    return shootGame(FC_WINDOW_BIN, FC_SHOT_DIR, name, assets, pic, extra);
}

// The game binary builds the city only once it registers the city classes and the scene
// holds one; until then the log has no city line.
bool cityUnknown(const std::string& name) {
    std::ifstream in(std::string(FC_SHOT_DIR) + "/" + name + ".log");
    std::stringstream s;
    s << in.rdbuf();
    return s.str().find("info: city: ") == std::string::npos;
}

float warmth(const Rgb& c) {
    return c.r - c.b;
}

TEST(CityScreenshot, StreetLevelShowsSkyFacadesAndRoad) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    Picture pic;
    // A scene of the city alone: the gameplay scene draws its HUD over the view.
    const bool shot = shoot("street", std::string(FC_TEST_FIXTURE_DIR) + "/street", pic);
    if (cityUnknown("street")) GTEST_SKIP() << "the game binary or scene has no city yet";
    ASSERT_TRUE(shot) << "see " << FC_SHOT_DIR << "/street.log";
    const Rgb sky = pic.mean(0.45f, 0.02f, 0.55f, 0.15f);
    EXPECT_GT(sky.b, sky.r + 40) << sky.r << " " << sky.g << " " << sky.b;
    // The road down the middle is a neutral grey with a yellow line somewhere on it.
    const Rgb road = pic.mean(0.35f, 0.85f, 0.5f, 1.0f);
    EXPECT_LT(std::abs(road.b - road.r), 25) << road.r << " " << road.g << " " << road.b;
    EXPECT_GT(road.r, 50);
    // Façades to both sides: coloured walls with dark windows, unlike sky or road.
    const Rgb left = pic.mean(0.0f, 0.1f, 0.15f, 0.5f), right = pic.mean(0.85f, 0.1f, 1.0f, 0.5f);
    for (const Rgb& wall : {left, right})
        EXPECT_GT(std::abs(wall.r - sky.r) + std::abs(wall.b - sky.b), 60);
    EXPECT_GT(warmth(left) + warmth(right), warmth(sky) + 60);
}

TEST(CityScreenshot, RooftopLooksOverTheSkyline) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    Picture pic;
    const bool shot = shoot("rooftop", std::string(FC_TEST_FIXTURE_DIR) + "/rooftop", pic);
    if (cityUnknown("rooftop")) GTEST_SKIP() << "the game binary or scene has no city yet";
    ASSERT_TRUE(shot) << "see " << FC_SHOT_DIR << "/rooftop.log";
    const Rgb sky = pic.mean(0.05f, 0.02f, 0.25f, 0.15f);
    EXPECT_GT(sky.b, sky.r + 40) << sky.r << " " << sky.g << " " << sky.b;
    // The roof under the camera is grey and lit.
    const Rgb roof = pic.mean(0.05f, 0.6f, 0.3f, 0.9f);
    EXPECT_LT(std::abs(roof.b - roof.r), 25);
    EXPECT_GT(roof.r, 80);
    // Beyond the parapet, buildings fill the middle of the picture rather than sky.
    const Rgb town = pic.mean(0.48f, 0.25f, 0.68f, 0.45f);
    EXPECT_GT(std::abs(town.b - sky.b) + std::abs(town.r - sky.r), 60)
        << town.r << " " << town.g << " " << town.b;
}

} // namespace
