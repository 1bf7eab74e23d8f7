// Renders the test city offscreen under Xvfb and checks the picture: not blank, sky at the
// top, ground at the bottom, the red badge where the scene puts it, the particles, the trail
// and the rounded corners of a wide card.
#include "Picture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace {

// The game binary at 1 s, the picture and its log in this test's build folder.
bool shoot(const std::string& name, const std::string& assets, Picture& pic,
           const std::string& extra = "") {
    return shootGame(FC_WINDOW_BIN, FC_SHOT_DIR, name, assets, pic, extra);
}

TEST(Screenshot, CityByDayWithItsWidgets) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    Picture pic;
    const std::string trace = std::string(FC_SHOT_DIR) + "/city-trace.jsonl";
    ASSERT_TRUE(shoot("city", std::string(FC_TEST_FIXTURE_DIR) + "/city", pic, "--trace " + trace))
        << "see " << FC_SHOT_DIR << "/city.log";
    EXPECT_EQ(pic.w, 1280);
    EXPECT_EQ(pic.h, 720);

    // Sky: the gap between the towers at the top centre is a clear blue.
    const Rgb sky = pic.mean(0.45f, 0.02f, 0.55f, 0.2f);
    EXPECT_GT(sky.b, sky.r + 40) << sky.r << " " << sky.g << " " << sky.b;
    EXPECT_GT(sky.b, 150);
    // Ground: the bottom rows are grey, not blue and not black.
    const Rgb ground = pic.mean(0.3f, 0.9f, 0.7f, 1.0f);
    EXPECT_LT(std::abs(ground.b - ground.r), 30) << ground.r << " " << ground.g << " " << ground.b;
    EXPECT_GT(ground.r, 50);
    // The badge: a red rounded rect 40 reference pixels from the top-left corner.
    const Rgb badge = pic.mean(0.03f, 0.08f, 0.05f, 0.12f);
    EXPECT_GT(badge.r, 150);
    EXPECT_LT(badge.g, 80);
    // Not one flat colour: the towers, road and ground differ.
    const Rgb left = pic.mean(0.0f, 0.3f, 0.2f, 0.5f), road = pic.mean(0.45f, 0.7f, 0.55f, 0.75f);
    EXPECT_GT(std::abs(left.r - road.r) + std::abs(left.b - road.b), 30);

    // The magenta trail behind the swinging hand, across the towers on the right.
    const Rgb trail = pic.pixels(820, 266, 900, 278);
    EXPECT_GT(trail.r, 200) << trail;
    EXPECT_GT(trail.b, 150) << trail;
    EXPECT_LT(trail.g, 80) << trail;
    // The orange fire rising left of the road: warmer than the grey ground beside it.
    const Rgb fire = pic.pixels(418, 400, 438, 450), beside = pic.pixels(360, 400, 390, 450);
    EXPECT_GT(fire.r - fire.b, beside.r - beside.b + 40) << fire << " / " << beside;
    // The wide yellow card keeps small round corners (24 units, 16 px here): just inside its
    // top edge near the corner is card, the very corner is not.
    const Rgb edge = pic.pixels(871, 495, 877, 497), corner = pic.pixels(854, 494, 857, 497);
    EXPECT_GT(edge.r, 200) << edge;
    EXPECT_LT(edge.b, 100) << edge;
    EXPECT_GT(corner.b, 100) << corner;

    // The drawn frame's counts are in the trace.
    std::ifstream in(trace);
    int renderRecords = 0;
    for (std::string line; std::getline(in, line);) {
        const auto r = nlohmann::json::parse(line, nullptr, false);
        if (!r.is_object() || r.value("type", "") != "render") continue;
        ++renderRecords;
        EXPECT_GT(r.value("drawCalls", 0), 10);
        EXPECT_GT(r.value("triangles", 0), 1000);
        EXPECT_GT(r.value("instances", 0), 50);
    }
    EXPECT_EQ(renderRecords, 1);
}

TEST(Screenshot, FirstLaunchShowsThePrivacyNoticeWithItsStartButton) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    Picture pic;
    ASSERT_TRUE(shoot("loading", "", pic)) << "see " << FC_SHOT_DIR << "/loading.log";
    // The notice card is light in the middle of the screen...
    const Rgb card = pic.mean(0.3f, 0.4f, 0.7f, 0.45f);
    EXPECT_GT(card.r + card.g + card.b, 3 * 200);
    // ...with the green start button low on it, and the dimmed backdrop around it.
    const Rgb start = pic.mean(0.42f, 0.75f, 0.58f, 0.8f);
    EXPECT_GT(start.g, start.r + 60) << start.r << " " << start.g << " " << start.b;
    const Rgb edge = pic.mean(0.0f, 0.3f, 0.1f, 0.6f);
    EXPECT_LT(edge.r + edge.g + edge.b, 3 * 120);
}

} // namespace
