// The five heroes before a row of city people, drawn offscreen under Xvfb: sky above,
// ground below, each hero's suit colour on its torso and all five distinct, and every
// figure's head standing out against the sky.
#include <gtest/gtest.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wnull-dereference"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct Rgb {
    float r = 0, g = 0, b = 0;
    float distance(const Rgb& o) const {
        return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b);
    }
    int dominant() const { return r >= g && r >= b ? 0 : (g >= b ? 1 : 2); }
};

struct Picture {
    int w = 0, h = 0;
    unsigned char* px = nullptr;
    ~Picture() { stbi_image_free(px); }
    // Mean colour of a small square around a pixel.
    Rgb around(float x, float y, int radius = 2) const {
        Rgb s;
        int n = 0;
        for (int yy = static_cast<int>(y) - radius; yy <= static_cast<int>(y) + radius; ++yy)
            for (int xx = static_cast<int>(x) - radius; xx <= static_cast<int>(x) + radius; ++xx) {
                if (xx < 0 || yy < 0 || xx >= w || yy >= h) continue;
                const unsigned char* p = px + (yy * w + xx) * 3;
                s.r += p[0], s.g += p[1], s.b += p[2];
                ++n;
            }
        if (n)
            s.r /= static_cast<float>(n), s.g /= static_cast<float>(n),
                s.b /= static_cast<float>(n);
        return s;
    }
};

bool haveXvfb() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

TEST(CharacterScreenshot, HeroesAndCityPeopleStandInTheirIdlePoses) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const std::filesystem::path dir(FC_SHOT_DIR);
    const auto png = dir / "characters.png", layout = dir / "characters.json";
    std::filesystem::remove(png);
    const std::string cmd =
        "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s \"-screen 0 1280x720x24\" " +
        std::string(FC_SHOT_BIN) + " " + png.string() + " " + layout.string() + " > " +
        (dir / "characters.log").string() + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "see " << (dir / "characters.log");
    Picture pic;
    int channels = 0;
    pic.px = stbi_load(png.c_str(), &pic.w, &pic.h, &channels, 3);
    ASSERT_NE(pic.px, nullptr);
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
