/*
 * Runs the game on a virtual display, loads the screenshot it wrote and averages regions of it, so
 * tests can compare colours without matching exact pixels. shootGame builds the command,
 * runUnderXvfb runs it and load decodes the PNG into a buffer the Picture owns. mean and around
 * both reduce their region to a pixel rectangle for pixels, which does the summing on a 0 to 255
 * scale.
 */
#include "Picture.h"

#include <cmath>
#include <cstdlib>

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

float Rgb::distance(const Rgb& o) const {
    // Sum of the channel differences, not a straight-line distance: pure red against pure green
    // gives 510, black against white 765.
    return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b);
}

int Rgb::dominant() const {
    // Ties go to the earlier channel, so an even grey counts as red (0).
    return r >= g && r >= b ? 0 : (g >= b ? 1 : 2);
}

std::ostream& operator<<(std::ostream& o, const Rgb& c) {
    return o << c.r << " " << c.g << " " << c.b;
}

Picture::~Picture() {
    stbi_image_free(px_);
}

bool Picture::load(const std::filesystem::path& png) {
    stbi_image_free(px_);
    int channels = 0;
    // Asking for 3 channels drops any alpha, which the 3-byte step in pixels relies on. A failed
    // load leaves px_ null, so the old buffer is not freed twice.
    px_ = stbi_load(png.c_str(), &w, &h, &channels, 3);
    return px_ != nullptr;
}

Rgb Picture::mean(float x0, float y0, float x1, float y1) const {
    return pixels(
        static_cast<int>(x0 * static_cast<float>(w)), static_cast<int>(y0 * static_cast<float>(h)),
        static_cast<int>(x1 * static_cast<float>(w)), static_cast<int>(y1 * static_cast<float>(h)));
}

Rgb Picture::pixels(int x0, int y0, int x1, int y1) const {
    Rgb s;
    int n = 0;
    // The end edges are exclusive and the rectangle is clipped to the picture; one with no pixels
    // left gives black.
    for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(w, x1); ++x) {
            const unsigned char* p = px_ + (y * w + x) * 3;
            s.r += p[0];
            s.g += p[1];
            s.b += p[2];
            ++n;
        }
    if (n) {
        s.r /= static_cast<float>(n);
        s.g /= static_cast<float>(n);
        s.b /= static_cast<float>(n);
    }
    return s;
}

Rgb Picture::around(float x, float y, int radius) const {
    const int cx = static_cast<int>(x), cy = static_cast<int>(y);
    // The + 1 makes up for the exclusive end: radius 2 around x = 10 covers columns 8 to 12, so 25
    // pixels in all away from the border.
    return pixels(cx - radius, cy - radius, cx + radius + 1, cy + radius + 1);
}

bool haveXvfb() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

bool runUnderXvfb(const std::string& command, const std::filesystem::path& log) {
    const std::string cmd =
        "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s \"-screen 0 1280x720x24\" " + command + " > " +
        log.string() + " 2>&1";
    return std::system(cmd.c_str()) == 0;
}

bool shootGame(const std::string& binary, const std::filesystem::path& dir, const std::string& name,
               const std::string& assets, Picture& pic, const std::string& extra) {
    const auto out = dir / (name + ".png"), store = dir / (name + "-store");
    // Old output goes first, so a run that writes no picture cannot pass with an earlier one, and
    // no saved state carries over.
    std::filesystem::remove(out);
    std::filesystem::remove_all(store);
    const std::string command = binary + (assets.empty() ? "" : " --assets " + assets) +
                                " --store " + store.string() + " --screenshot " + out.string() +
                                " --at 1 " + extra;
    return runUnderXvfb(command, dir / (name + ".log")) && pic.load(out);
}
