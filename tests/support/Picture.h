#pragma once
// Screenshot checks shared by the render, city and character tests: run a program under
// Xvfb, load the PNG it wrote, and read mean colours of regions.
#include <filesystem>
#include <ostream>
#include <string>

struct Rgb {
    float r = 0, g = 0, b = 0;
    float distance(const Rgb& o) const;
    int dominant() const; // 0 red, 1 green, 2 blue
};

std::ostream& operator<<(std::ostream& o, const Rgb& c);

class Picture {
public:
    Picture() = default;
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool load(const std::filesystem::path& png);
    int w = 0, h = 0;
    // Mean colour of a rectangle given as fractions of the picture.
    Rgb mean(float x0, float y0, float x1, float y1) const;
    // The same in pixels, for small features.
    Rgb pixels(int x0, int y0, int x1, int y1) const;
    // Mean colour of a small square around a pixel.
    Rgb around(float x, float y, int radius = 2) const;

private:
    unsigned char* px_ = nullptr;
};

bool haveXvfb();
// Runs `command` (a program and its arguments) on a 1280x720 virtual display, output to
// `log`; system libraries' leaks are not ours, so leak detection is off. True on exit 0.
bool runUnderXvfb(const std::string& command, const std::filesystem::path& log);
// Screenshots the game binary at 1 s with a fresh store into `dir`/`name`.png.
bool shootGame(const std::string& binary, const std::filesystem::path& dir, const std::string& name,
               const std::string& assets, Picture& pic, const std::string& extra = "");
