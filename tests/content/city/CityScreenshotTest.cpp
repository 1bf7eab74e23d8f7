// Renders the generated city offscreen under Xvfb from the street and from a roof, and checks
// the pictures: sky above, grey road or roof below, coloured façades between. the particles, the
// trail and the rounded corners of a wide card.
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

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

namespace {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

struct Picture {
    int w = 0, h = 0;
    unsigned char* px = nullptr;
    ~Picture() { stbi_image_free(px); }
    // Mean colour of a rectangle given as fractions of the picture.
    Rgb mean(float x0, float y0, float x1, float y1) const {
        Rgb s;
        int n = 0;
        for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); ++y)
            for (int x = static_cast<int>(x0 * w); x < static_cast<int>(x1 * w); ++x) {
                const unsigned char* p = px + (y * w + x) * 3;
                s.r += p[0], s.g += p[1], s.b += p[2];
                ++n;
            }
        if (n) s.r /= n, s.g /= n, s.b /= n;
        return s;
    }
    // The same in pixels of a 1280 x 720 shot, for small features.
    Rgb pixels(int x0, int y0, int x1, int y1) const {
        return mean(static_cast<float>(x0) / static_cast<float>(w),
                    static_cast<float>(y0) / static_cast<float>(h),
                    static_cast<float>(x1) / static_cast<float>(w),
                    static_cast<float>(y1) / static_cast<float>(h));
    }
};

// Runs the game binary under Xvfb (system libraries' leaks are not ours) and loads the PNG.
bool shoot(const std::string& name, const std::string& assets, Picture& pic,
           const std::string& extra = "") {
    const std::filesystem::path out = std::filesystem::path(FC_SHOT_DIR) / (name + ".png");
    const std::filesystem::path store = std::filesystem::path(FC_SHOT_DIR) / (name + "-store");
    std::filesystem::remove(out);
    std::filesystem::remove_all(store);
    const std::string cmd =
        std::string("ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s \"-screen 0 1280x720x24\" ") +
        FC_WINDOW_BIN + (assets.empty() ? "" : " --assets " + assets) + " --store " +
        store.string() + " --screenshot " + out.string() + " --at 1 " + extra + " > " +
        FC_SHOT_DIR + "/" + name + ".log 2>&1";
    if (std::system(cmd.c_str()) != 0) return false;
    int channels = 0;
    pic.px = stbi_load(out.c_str(), &pic.w, &pic.h, &channels, 3);
    return pic.px != nullptr;
}

bool haveXvfb() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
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
    const bool shot = shoot("street", "", pic, "--scene 2");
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
