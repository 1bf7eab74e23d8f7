#pragma once
// The engine's live camera rigs and the impulses sent to them. Picks the live rig: highest
// priority, and among equals the one activated or prioritised last.
#include "platform/core/Handle.h"
#include "platform/math/Math.h"

#include <cstdint>
#include <vector>

namespace fc {

class Engine;
class VirtualCamera;

class CameraRigs {
public:
    explicit CameraRigs(Engine& engine);
    static CameraRigs& of(Engine& engine);

    void add(VirtualCamera& rig);
    void remove(VirtualCamera& rig);
    // Marks `rig` as the latest activated or prioritised.
    void touch(VirtualCamera& rig);
    VirtualCamera* live() const;
    std::vector<VirtualCamera*> all() const;

    // A shake of `velocity` (direction and size) that fades over `duration` seconds.
    void addImpulse(const Vec3& velocity, float duration, float frequency);
    // Sum of running impulses at game time `now`.
    Vec3 impulseAt(double now);

private:
    struct Impulse {
        Vec3 velocity;
        double start;
        float duration;
        float frequency;
    };
    Engine& engine_;
    std::vector<Handle<VirtualCamera>> rigs_;
    std::vector<Impulse> impulses_;
    uint64_t clock_ = 0;
};

} // namespace fc
