// Particle systems, trails and lines.
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/TrailRenderer.h"

#include <gtest/gtest.h>

namespace fc {
namespace {

TEST(Particles, RateBurstsLifetimeAndStop) {
    Engine engine;
    auto* ps = engine.createObject("Fire")->addComponent<ParticleSystem>();
    EXPECT_TRUE(ps->isPlaying()); // plays on creation by default
    ps->stop(true);
    ps->rate = 10;
    ps->startLifetime = 1;
    ps->loop = false;
    ps->duration = 2;
    ps->bursts = {{0.5f, 25}};
    EXPECT_FALSE(ps->isPlaying());
    ps->play();
    // Forty steps make 0.404 s, just past the fourth particle at 0.4 s; steps of exactly 0.01
    // could round to just short of it.
    for (int i = 0; i < 40; ++i)
        ps->simulate(0.0101f); // 0.4 s: rate only
    EXPECT_EQ(ps->particleCount(), 4u);
    for (int i = 0; i < 20; ++i)
        ps->simulate(0.01f); // past the burst
    // At 0.604 s the rate has given 6 and the burst 25, and none has reached its lifetime of 1 s.
    EXPECT_EQ(ps->particleCount(), 31u);
    // Emission ends at 2 s and the last particle dies by 3 s; this runs on to 3.6 s.
    for (int i = 0; i < 300; ++i)
        ps->simulate(0.01f); // past the duration and every lifetime
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0u);
    ps->play();
    ps->simulate(0.5f);
    // A plain stop() ends emission but leaves living particles to run out, so isAlive() outlasts
    // it until clear().
    ps->stop();
    EXPECT_TRUE(ps->isAlive()); // fading out
    ps->clear();
    EXPECT_FALSE(ps->isAlive());
}

TEST(Particles, SizeAndColourFollowLife) {
    Engine engine;
    auto* ps = engine.createObject("Ice")->addComponent<ParticleSystem>();
    ps->startSize = 1, ps->endSize = 3;
    ps->startColor = {1, 1, 1, 1}, ps->endColor = {0, 0, 1, 0};
    // Halfway through a life of 1, so size is midway from 1 to 3 and alpha midway from 1 to 0.
    const ParticleSystem::Particle half{{0, 0, 0}, {0, 0, 0}, 0.5f, 1};
    EXPECT_FLOAT_EQ(ps->sizeAt(half), 2);
    EXPECT_FLOAT_EQ(ps->colorAt(half).a, 0.5f);
}

TEST(Effects, TrailsExpireAndLinesBecomeRibbons) {
    Engine engine;
    GameObject* cam = engine.createObject("Cam");
    cam->addComponent<Camera>();
    GameObject* o = engine.createObject("Fist");
    auto* trail = o->addComponent<TrailRenderer>();
    trail->time = 0.1f;
    for (int i = 0; i < 10; ++i) {
        o->transform().setPosition({static_cast<float>(i), 0, 10});
        // Samples are stamped 0 to 0.18 s. At the last one those from 0.08 s on remain, which
        // makes six points and five segments.
        trail->sample(i * 0.02);
    }
    EXPECT_EQ(trail->points().size(), 6u); // those younger than 0.1 s
    auto* line = engine.createObject("Rope")->addComponent<LineRenderer>();
    line->positions = {{0, 0, 10}, {0, 5, 10}, {5, 5, 10}};
    const RenderView v =
        engine.service<Renderer>().buildView(*cam->getComponent<Camera>(), 640, 360, {});
    // Lines come before trails in fx, although the trail was created first here; the two checks
    // below index by that order.
    ASSERT_EQ(v.fx.size(), 2u);
    EXPECT_EQ(v.fx[0].indices.size(), 12u); // the line: two segments of two triangles
    EXPECT_EQ(v.fx[1].indices.size(), 30u); // the trail: five
}

} // namespace
} // namespace fc
