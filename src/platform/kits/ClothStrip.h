#pragma once
// A hanging strip of cloth: a grid of point masses, `columns` wide and `rows` long, whose
// top row is pinned to anchors the owner moves each step. Verlet-style integration on game
// time with gravity, damping, drag toward the moving air (so the strip trails whatever
// carries it), a gentle flutter, segment length constraints and capsule colliders it is
// pushed out of. No rendering and no game rules: the owner says where the anchors and the
// obstacles are.
#include "platform/math/Math.h"

#include <span>
#include <vector>

namespace fc {

struct ClothCapsule {
    Vec3 a{0};
    Vec3 b{0};
    float radius = 0;
};

// A one-sided fence: on the `within` side of `point`, points stay on the back side of the
// plane through `point` facing `normal` (pushed straight back across it). How the owner
// keeps cloth under a line of sight without walling off the space behind what is seen.
struct ClothFence {
    Vec3 point{0};
    Vec3 normal{0, 1, 0};
    Vec3 within{0, 0, 0}; // zero: everywhere
};

struct ClothSettings {
    int columns = 3;
    int rows = 7;
    float length = 0.9f; // rest length of one column, top to bottom
    Vec3 gravity{0, -9.81f, 0};
    float damping = 0.02f;     // share of the velocity lost each 1/60 s
    float drag = 1.0f;         // per second: how fast a point takes the air's velocity
    float flutter = 0.25f;     // ripple of the drag along the strip, a share of it
    int iterations = 6;        // constraint passes per step
    float maxStep = 1.0f / 30; // longer frames are simulated as this (the picture, not physics)
    float snapDistance = 3;    // an anchor jumping this far re-hangs the strip
};

class ClothStrip {
public:
    explicit ClothStrip(ClothSettings settings = {});

    const ClothSettings& settings() const { return settings_; }
    // Rest distance between neighbouring rows.
    float segmentLength() const;
    // Row-major points: row 0 is the pinned top.
    const std::vector<Vec3>& points() const { return points_; }
    Vec3 point(int row, int column) const;
    bool started() const { return started_; }

    // Hangs the strip straight down (along `down`) from `anchors` (one per column).
    void hang(std::span<const Vec3> anchors, Vec3 down = {0, -1, 0});
    // Advances by `dt` seconds in air moving at `wind`: the top row moves to `anchors`, the
    // rest integrates, keeps its lengths and leaves the colliders and fences. The first step, a
    // NaN, a wrong anchor count or a jump of snapDistance re-hangs it.
    void step(float dt, std::span<const Vec3> anchors, std::span<const ClothCapsule> colliders,
              Vec3 wind = Vec3(0), std::span<const ClothFence> fences = {});

private:
    size_t index(int row, int column) const {
        return static_cast<size_t>(row * settings_.columns + column);
    }
    void integrate(float dt, Vec3 wind);
    void satisfy(std::span<const ClothCapsule> colliders, std::span<const ClothFence> fences);
    void pushOut(std::span<const ClothCapsule> colliders, std::span<const ClothFence> fences);
    void keepLength(size_t i, size_t j, float rest, float stiffness);

    ClothSettings settings_;
    std::vector<Vec3> points_;
    std::vector<Vec3> previous_;
    std::vector<float> restWidths_; // per pair of neighbouring columns
    float lastDt_ = 1.0f / 60;
    float clock_ = 0;
    bool started_ = false;
};

} // namespace fc
