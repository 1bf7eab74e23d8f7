#pragma once
// Fire, ice, dust, sparks and explosions: particles emitted at a rate and in bursts, each
// flying off in a cone with a lifetime, size and colour over life. Runs on game time and
// its own random stream, so effects never disturb the game's random numbers.
#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/RenderList.h"

#include <vector>

namespace fc {

struct ParticleBurst {
    float time = 0; // seconds into the cycle
    int32_t count = 10;
    static void describe(RecordBuilder<ParticleBurst>& r) {
        r.field("time", &ParticleBurst::time);
        r.field("count", &ParticleBurst::count);
    }
};

class ParticleSystem : public Component, public RenderListEntry {
    FC_COMPONENT(ParticleSystem, Component)
public:
    bool loop = true;
    bool playOnAwake = true;
    float duration = 5; // one cycle, seconds
    float rate = 10;    // particles per second
    std::vector<ParticleBurst> bursts;
    float startLifetime = 1;
    float startSpeed = 5;
    float startSize = 0.5f;
    float endSize = 0.5f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    float spreadAngle = 25; // cone half-angle around the object's up
    float gravity = 0;      // downward acceleration
    int32_t maxParticles = 1000;
    bool worldSpace = true;
    bool additive = false;
    std::string texture = "soft";

    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age;
        float lifetime;
    };

    void play();
    // Stops emitting; live particles fade out unless `clearParticles`.
    void stop(bool clearParticles = false);
    void clear() { particles_.clear(); }
    bool isPlaying() const { return playing_; }
    // Playing or still showing particles.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Advances by dt seconds (the frame hook passes game time).
    void simulate(float dt);
    // Size and colour of a particle at its age.
    float sizeAt(const Particle& p) const;
    Color colorAt(const Particle& p) const;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

private:
    void stopOp() { stop(); }
    void emit(int count);
    float random01();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
    uint32_t rng_ = 0x9e3779b9u;
};

} // namespace fc
