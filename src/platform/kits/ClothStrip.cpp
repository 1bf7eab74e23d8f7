/*
 * Simulates a hanging strip of cloth as a grid of points whose top row is pinned to anchors the
 * caller moves. Velocity is not stored but read from the difference between points_ and previous_,
 * so whatever shifts a point also changes its speed. Each step pins the top row, moves the free
 * points by inertia, wind and gravity, then repeatedly restores lengths and pushes points out of
 * capsules and fences. hang lays the strip out straight and at rest, and step falls back on it at
 * the start, after a jump of the anchors or when a point stops being finite.
 */
#include "platform/kits/ClothStrip.h"

#include <algorithm>
#include <cmath>

namespace fc {

namespace {

bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Vec3 closestOnSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
    const Vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A segment with both ends in one place counts as the point a, which makes such a capsule a
    // sphere.
    const float t = len2 > 1e-12f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

} // namespace

ClothStrip::ClothStrip(ClothSettings settings) : settings_(settings) {
    // The other methods rely on these limits: at least two rows keep segmentLength from dividing
    // by zero, and a positive maxStep keeps the step time above zero.
    settings_.columns = std::clamp(settings_.columns, 1, 64);
    settings_.rows = std::clamp(settings_.rows, 2, 64);
    settings_.iterations = std::clamp(settings_.iterations, 1, 32);
    settings_.length = std::max(settings_.length, 0.01f);
    settings_.maxStep = std::clamp(settings_.maxStep, 1e-4f, 0.1f);
}

float ClothStrip::segmentLength() const {
    return settings_.length / static_cast<float>(settings_.rows - 1);
}

Vec3 ClothStrip::point(int row, int column) const {
    if (!started_) return Vec3(0);
    row = std::clamp(row, 0, settings_.rows - 1);
    column = std::clamp(column, 0, settings_.columns - 1);
    return points_[index(row, column)];
}

void ClothStrip::hang(std::span<const Vec3> anchors, Vec3 down) {
    const int cols = settings_.columns;
    // A wrong anchor count or a non-finite anchor leaves the strip exactly as it was.
    if (static_cast<int>(anchors.size()) != cols) return;
    for (const Vec3& a : anchors)
        if (!finite(a)) return;
    if (!finite(down) || glm::length(down) < 1e-6f) down = {0, -1, 0};
    down = glm::normalize(down);
    points_.assign(static_cast<size_t>(cols * settings_.rows), Vec3(0));
    for (int r = 0; r < settings_.rows; ++r)
        for (int c = 0; c < cols; ++c)
            points_[index(r, c)] =
                anchors[static_cast<size_t>(c)] + down * (segmentLength() * static_cast<float>(r));
    // Equal positions mean zero velocity, so the strip starts at rest.
    previous_ = points_;
    // The anchors' spacing at this moment becomes the cloth's width for every row until the next
    // hang.
    restWidths_.clear();
    for (int c = 0; c + 1 < cols; ++c)
        restWidths_.push_back(
            glm::distance(anchors[static_cast<size_t>(c)], anchors[static_cast<size_t>(c + 1)]));
    started_ = true;
}

void ClothStrip::step(float dt, std::span<const Vec3> anchors,
                      std::span<const ClothCapsule> colliders, Vec3 wind,
                      std::span<const ClothFence> fences) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    if (static_cast<int>(anchors.size()) != settings_.columns) return;
    if (!finite(wind)) wind = Vec3(0);
    // An unstarted strip snaps at once, so the loop never reads points_ before it is filled. A
    // non-finite anchor also leads to hang, which refuses it, and the strip then stays put for
    // this step.
    bool snap = !started_;
    for (size_t c = 0; c < anchors.size() && !snap; ++c)
        snap =
            !finite(anchors[c]) || glm::distance(anchors[c], points_[c]) > settings_.snapDistance;
    if (snap) {
        hang(anchors);
        return;
    }
    // A longer frame is cut short, so the cloth runs slower than real time instead of taking one
    // large, unstable step.
    dt = std::min(dt, settings_.maxStep);
    for (size_t c = 0; c < anchors.size(); ++c) {
        // The old pin position is kept because integrate reads the carrier's speed from this
        // difference.
        previous_[c] = points_[c];
        points_[c] = anchors[c];
    }
    integrate(dt, wind);
    satisfy(colliders, fences);
    for (const Vec3& p : points_)
        if (!finite(p)) {
            started_ = false;
            hang(anchors);
            return;
        }
}

void ClothStrip::integrate(float dt, Vec3 wind) {
    // Damping is stated per 1/60 s: at 0.1, a step of 1/30 s keeps 0.9 squared, or 0.81, so the
    // frame rate does not change how fast the swing dies down.
    const float keep = std::pow(std::clamp(1 - settings_.damping, 0.0f, 1.0f), dt * 60);
    // Makes the last move count over the time it really took: 0.02 m moved in 0.02 s is still 1
    // m/s when the present step is 0.01 s, as 0.02 * (0.5 / 0.01) = 1.
    const float dtRatio = dt / lastDt_;
    // Damping calms the swing about the carrier; the air alone slows the strip as a whole.
    Vec3 carrier(0);
    for (int c = 0; c < settings_.columns; ++c)
        carrier += points_[index(0, c)] - previous_[index(0, c)];
    carrier /= dt * static_cast<float>(settings_.columns); // the anchors moved this step
    for (int r = 1; r < settings_.rows; ++r)
        for (int c = 0; c < settings_.columns; ++c) {
            const size_t i = index(r, c);
            // Velocity per this step's length, from the last move.
            Vec3 v = carrier + ((points_[i] - previous_[i]) * (dtRatio / dt) - carrier) * keep;
            // The drag ripples along the strip, so fast air makes it flap harder.
            const float ripple =
                1 + settings_.flutter * std::sin(clock_ * 9.0f + static_cast<float>(r) * 1.3f +
                                                 static_cast<float>(c) * 0.7f);
            // The cap at 1 lets a point at most match the wind within a step, never overshoot it.
            v += (wind - v) * std::min(1.0f, settings_.drag * ripple * dt);
            v += settings_.gravity * dt;
            previous_[i] = points_[i];
            points_[i] += v * dt;
        }
    lastDt_ = dt;
    // Wrapped so the clock stays small enough for the sine to keep its precision.
    clock_ = std::fmod(clock_ + dt, 1000.0f);
}

// Moves two points toward their rest distance, sharing the correction between free ones. With rest
// 0.1 and length 0.12 at full stiffness, each moves 0.01; if one is in the pinned top row, the
// other moves the whole 0.02. Points that coincide are left alone, having no direction to part in.
void ClothStrip::keepLength(size_t i, size_t j, float rest, float stiffness) {
    const float wi = i < static_cast<size_t>(settings_.columns) ? 0.0f : 1.0f;
    const float wj = j < static_cast<size_t>(settings_.columns) ? 0.0f : 1.0f;
    if (wi + wj <= 0) return;
    const Vec3 d = points_[j] - points_[i];
    const float len = glm::length(d);
    if (len < 1e-7f) return;
    const Vec3 move = d * ((len - rest) / len * stiffness / (wi + wj));
    points_[i] += move * wi;
    points_[j] -= move * wj;
}

void ClothStrip::satisfy(std::span<const ClothCapsule> colliders,
                         std::span<const ClothFence> fences) {
    const int rows = settings_.rows, cols = settings_.columns;
    const float seg = segmentLength();
    for (int it = 0; it < settings_.iterations; ++it) {
        for (int r = 0; r + 1 < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                keepLength(index(r, c), index(r + 1, c), seg, 1);
                if (c + 1 < cols) {
                    const float w = restWidths_[static_cast<size_t>(c)];
                    keepLength(index(r + 1, c), index(r + 1, c + 1), w, 1);
                    // Diagonals keep the strip from shearing into a rope.
                    const float diag = std::sqrt(seg * seg + w * w);
                    keepLength(index(r, c), index(r + 1, c + 1), diag, 0.5f);
                    keepLength(index(r, c + 1), index(r + 1, c), diag, 0.5f);
                }
            }
        // Done inside every pass so the next one evens out the stretch that the pushing causes.
        pushOut(colliders, fences);
    }
    // What the passes left stretched or squeezed (a hard swing) is set right from the top
    // down, so each column keeps its length exactly and the hem hangs where it should.
    for (int r = 1; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const Vec3 up = points_[index(r - 1, c)];
            const Vec3 d = points_[index(r, c)] - up;
            const float len = glm::length(d);
            if (len > 1e-6f) points_[index(r, c)] = up + d * (seg / len);
        }
    // Setting the lengths may have put points back inside a collider, so obstacles get the last
    // word, even at the cost of a little stretch.
    pushOut(colliders, fences);
}

void ClothStrip::pushOut(std::span<const ClothCapsule> colliders,
                         std::span<const ClothFence> fences) {
    for (size_t i = static_cast<size_t>(settings_.columns); i < points_.size(); ++i) {
        for (const ClothFence& f : fences) {
            const Vec3 rel = points_[i] - f.point;
            const float over = glm::dot(rel, f.normal);
            // A fence acts only on the side that within points to, and moves a point back against
            // the normal onto its plane: 0.03 past it along a unit normal means 0.03 back.
            if (over > 0 && glm::dot(rel, f.within) >= 0) points_[i] -= f.normal * over;
        }
        // Capsules come after fences, so where both claim a point the capsule decides. A point
        // right on the axis has no outward direction and is skipped.
        for (const ClothCapsule& k : colliders) {
            const Vec3 q = closestOnSegment(points_[i], k.a, k.b);
            const Vec3 d = points_[i] - q;
            const float dist = glm::length(d);
            if (dist < k.radius && dist > 1e-6f) points_[i] = q + d * (k.radius / dist);
        }
    }
}

} // namespace fc
