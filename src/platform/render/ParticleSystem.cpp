/*
 * Emits, moves and retires particles on the CPU. Each frame onFrame passes game time to simulate,
 * which ages the live particles, drops expired ones and, while playing, adds new ones from bursts
 * and the steady rate. play and simulate share the cycle clock and the fraction of a particle
 * still owed. The Renderer's particles list holds the system only while it is enabled.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/core/Engine.h"
#include "platform/render/Effects.h"
#include "platform/render/Renderer.h"

#include <cmath>
#include <numbers>

namespace fc {

void ParticleSystem::describe(ClassBuilder<ParticleSystem>& c) {
    c.field("loop", &ParticleSystem::loop);
    c.field("playOnAwake", &ParticleSystem::playOnAwake);
    c.field("duration", &ParticleSystem::duration);
    c.field("rate", &ParticleSystem::rate);
    c.field("bursts", &ParticleSystem::bursts);
    c.field("startLifetime", &ParticleSystem::startLifetime);
    c.field("startSpeed", &ParticleSystem::startSpeed);
    c.field("startSize", &ParticleSystem::startSize);
    c.field("endSize", &ParticleSystem::endSize);
    c.field("startColor", &ParticleSystem::startColor);
    c.field("endColor", &ParticleSystem::endColor);
    c.field("spreadAngle", &ParticleSystem::spreadAngle);
    c.field("gravity", &ParticleSystem::gravity);
    c.field("maxParticles", &ParticleSystem::maxParticles);
    c.field("worldSpace", &ParticleSystem::worldSpace);
    c.field("additive", &ParticleSystem::additive);
    c.field("texture", &ParticleSystem::texture);
    c.op("Play", &ParticleSystem::play);
    c.op("Stop", &ParticleSystem::stopOp);
    c.op("Clear", &ParticleSystem::clear);
}

void ParticleSystem::onCreate() {
    // Each system gets its own stream, fixed by its place in the scene.
    rng_ ^= static_cast<uint32_t>(std::hash<std::string>{}(gameObject().name)) | 1u;
    // Comes after the seeding, because play can emit a burst that already draws random numbers.
    if (playOnAwake) play();
}

void ParticleSystem::play() {
    // A call while already playing changes nothing; after a stop the cycle starts over and live
    // particles stay.
    if (!playing_) {
        cycleTime_ = 0;
        emitDebt_ = 0;
        // Bursts at time 0 fire at once.
        for (const auto& b : bursts)
            if (b.time <= 0) emit(b.count);
    }
    playing_ = true;
}

void ParticleSystem::stop(bool clearParticles) {
    playing_ = false;
    if (clearParticles) clear();
}

float ParticleSystem::random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // 24 bits fit a float exactly, so the result stays in [0, 1) and never rounds up to 1.
    return static_cast<float>(rng_ & 0xffffff) / static_cast<float>(0x1000000);
}

void ParticleSystem::emit(int count) {
    const Vec3 origin = transform().position();
    const Quat rot = transform().rotation();
    // Area on a sphere grows evenly with the cosine, so an even pick of cosT covers the cap
    // evenly: 25 degrees gives 0.906 to 1, 180 degrees the whole sphere.
    const float spread = glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f));
    // Particles beyond maxParticles are dropped, not postponed.
    for (int i = 0; i < count && static_cast<int32_t>(particles_.size()) < maxParticles; ++i) {
        // A direction inside the cone around up, uniform over the cap.
        const float cosT = 1 - random01() * (1 - std::cos(spread));
        const float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
        const float phi = random01() * 2 * std::numbers::pi_v<float>;
        const Vec3 dir = rot * Vec3(sinT * std::cos(phi), cosT, sinT * std::sin(phi));
        particles_.push_back(
            {worldSpace ? origin : Vec3(0), dir * startSpeed, 0, std::max(startLifetime, 0.001f)});
    }
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0) return;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    // Ageing and removal come before emission, so expired particles free room under maxParticles
    // and new ones start at age 0.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    // The window leaves out the old time and includes the new one, so consecutive steps do not
    // fire a burst twice; play handles time 0.
    const float before = cycleTime_;
    cycleTime_ += dt;
    for (const auto& b : bursts)
        if (b.time > before && b.time <= cycleTime_) emit(b.count);
    // Carries fractions over: at rate 10 and dt 0.016 each step owes 0.16, so the seventh reaches
    // 1.12, emits one and keeps 0.12.
    emitDebt_ += rate * dt;
    const int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    emit(n);
    if (cycleTime_ >= duration) {
        if (loop) {
            // Keeps the overshoot: with duration 5, a time of 5.01 wraps to 0.01. Bursts up to
            // there fire now, because the next window begins after it.
            cycleTime_ = std::fmod(cycleTime_, std::max(duration, 0.001f));
            for (const auto& b : bursts)
                if (b.time <= cycleTime_) emit(b.count);
        } else
            playing_ = false;
    }
}

float ParticleSystem::sizeAt(const Particle& p) const {
    // emit keeps lifetime at 0.001 or more, so the division is never by zero.
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return startSize + (endSize - startSize) * t;
}

Color ParticleSystem::colorAt(const Particle& p) const {
    return lerpColor(startColor, endColor, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

void ParticleSystem::onFrame() {
    simulate(time().deltaTime);
}
void ParticleSystem::onEnable() {
    engine().service<Renderer>().particles.add(this);
}
void ParticleSystem::onDisable() {
    engine().service<Renderer>().particles.remove(this);
}

} // namespace fc
