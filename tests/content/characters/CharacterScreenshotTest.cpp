// The five heroes before a row of city people, drawn offscreen under Xvfb: sky above,
// ground below, each hero's suit colour on its torso and all five distinct, and every
// figure's head standing out against the sky.
#include "Picture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(CharacterScreenshot, HeroesAndCityPeopleStandInTheirIdlePoses) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const std::filesystem::path dir(FC_SHOT_DIR);
    const auto png = dir / "characters.png", layout = dir / "characters.json";
    std::filesystem::remove(png);
    ASSERT_TRUE(runUnderXvfb(std::string(FC_SHOT_BIN) + " " + png.string() + " " + layout.string(),
                             dir / "characters.log"))
        << "see " << (dir / "characters.log");
    Picture pic;
    ASSERT_TRUE(pic.load(png));
    std::ifstream in(layout);
    const nlohmann::json figures = nlohmann::json::parse(in);
    ASSERT_EQ(figures.size(), 17u);

    const Rgb sky = pic.around(640, 30, 8), ground = pic.around(640, 680, 8);
    EXPECT_GT(sky.b, sky.r + 40);
    EXPECT_LT(std::abs(ground.b - ground.r), 40);

    std::vector<Rgb> suits;
    for (const auto& f : figures) {
        SCOPED_TRACE(f["look"].get<std::string>());
        const float hx = f["head"][0], hy = f["head"][1];
        const float fy = f["feet"][1], ty = f["torso"][1];
        ASSERT_TRUE(hx > 0 && hx < 1280 && hy > 0 && fy < 720);
        EXPECT_LT(hy, ty);
        EXPECT_LT(ty, fy); // upright: head over chest over feet
        // The head is not sky: compare with the sky well above it.
        EXPECT_GT(pic.around(hx, hy + 6).distance(pic.around(hx, hy - 60)), 60);
        if (!f["hero"].get<bool>()) continue;
        const Rgb torso = pic.around(f["torso"][0], ty + 18, 3);
        const Rgb want{f["top"][0].get<float>() * 255, f["top"][1].get<float>() * 255,
                       f["top"][2].get<float>() * 255};
        EXPECT_EQ(torso.dominant(), want.dominant()) << torso.r << " " << torso.g << " " << torso.b;
        EXPECT_GT(torso.distance(ground), 60);
        suits.push_back(torso);
    }
    ASSERT_EQ(suits.size(), 5u);
    for (size_t i = 0; i < suits.size(); ++i)
        for (size_t j = i + 1; j < suits.size(); ++j)
            EXPECT_GT(suits[i].distance(suits[j]), 80) << i << " " << j;
}

} // namespace
