// Rendering a city-sized scene without a window: 2,000 static boxes, 300 moving objects and
// 50 particle systems, built and submitted to a recording device each frame. Target: at most
// 250 draw calls a frame (counter "draw_calls", shadow pass, sky and UI included) through
// merging and instancing; the time is the CPU cost of building and submitting a frame.
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/MergedMesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RecordingDevice.h"
#include "platform/render/Renderer.h"
#include "platform/render/StaticBatch.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <vector>

namespace {

using fc::Vec3;

constexpr int kColumns = 50, kRows = 40; // 2,000 buildings
constexpr float kPitch = 16;             // metres between building centres

// The four materials are built on the first call and shared from then on, so buildings with the
// same look refer to the same material.
const fc::Material& buildingLook(int i) {
    static const std::vector<fc::Material> looks = [] {
        std::vector<fc::Material> m(4);
        const fc::Color colours[] = {{0.85f, 0.62f, 0.5f, 1},
                                     {0.95f, 0.95f, 0.92f, 1},
                                     {0.7f, 0.75f, 0.7f, 1},
                                     {0.78f, 0.82f, 0.88f, 1}};
        for (int k = 0; k < 4; ++k) {
            m[static_cast<size_t>(k)].color = colours[k];
            m[static_cast<size_t>(k)].texture = k == 3 ? "brick" : "windows";
            m[static_cast<size_t>(k)].textureScale = {2, 2.0f + static_cast<float>(k)};
        }
        return m;
    }();
    return looks[static_cast<size_t>(i % 4)];
}

// Sizes depend on the cell alone, so the merged and separate cities match: x = 2, z = 3 gives 11
// wide, 8 + 53 % 30 = 31 high and 9 deep. Sides never exceed 11 m, which leaves at least 5 m
// between buildings at the 16 m pitch.
Vec3 buildingSize(int x, int z) {
    const float h = 8 + static_cast<float>((x * 7 + z * 13) % 30);
    return {9 + static_cast<float>((x + z) % 3), h, 9 + static_cast<float>((x * 3 + z) % 3)};
}

Vec3 buildingAt(int x, int z) {
    // Centres the grid around the origin, x from -400 to 384 and z from -320 to 304. Half the
    // height as y puts each base on the ground.
    return {(static_cast<float>(x) - kColumns / 2.0f) * kPitch, buildingSize(x, z).y / 2,
            (static_cast<float>(z) - kRows / 2.0f) * kPitch};
}

struct CityScene {
    fc::Engine engine;
    fc::RecordingDevice device{1280, 720};
    std::vector<fc::GameObject*> movers;

    // The flag changes only how the buildings are made; camera, movers and particles are the same,
    // so the two runs can be compared.
    explicit CityScene(bool merge) {
        engine.createObject("Sun")->addComponent<fc::Environment>();
        fc::GameObject* cam = engine.createObject("Camera");
        cam->tag = "MainCamera";
        // z = -40 lies between the building rows at -48 and -32, whose sides reach at most 5.5 m
        // towards it, so the camera stands in a street.
        cam->transform().setPosition({4, 9, -40});
        cam->transform().setEulerAngles({8, 20, 0});
        cam->addComponent<fc::Camera>()->farClip = 400;

        fc::StaticBatch batch(64);
        for (int x = 0; x < kColumns; ++x)
            for (int z = 0; z < kRows; ++z) {
                // With 40 rows, a multiple of four, the look depends on z alone: x = 3, z = 6
                // gives 126 % 4 = 2, the same as 6 % 4.
                const fc::Material& look = buildingLook(x * kRows + z);
                if (merge) {
                    // The matrix scales the box first and then moves it; the other order would
                    // scale the position as well.
                    batch.add(fc::Primitive::Box,
                              glm::scale(glm::translate(fc::Mat4(1), buildingAt(x, z)),
                                         buildingSize(x, z)),
                              look);
                    continue;
                }
                fc::GameObject* o = engine.createObject("Building");
                o->transform().setPosition(buildingAt(x, z));
                o->transform().setLocalScale(buildingSize(x, z));
                o->addComponent<fc::MeshRenderer>()->setMaterial(look);
            }
        if (merge)
            engine.createObject("City")->addComponent<fc::MergedMesh>()->addChunks(batch.take());

        const char* shapes[] = {"capsule", "box", "sphere"};
        for (int i = 0; i < 300; ++i) {
            fc::GameObject* o = engine.createObject("Mover");
            auto* r = o->addComponent<fc::MeshRenderer>();
            r->mesh = shapes[i % 3];
            // Red climbs from 0.2 to about 0.8, so no two movers have the same colour.
            r->setColor({0.2f + 0.002f * static_cast<float>(i), 0.4f, 0.8f, 1});
            movers.push_back(o);
        }
        for (int i = 0; i < 50; ++i) {
            fc::GameObject* o = engine.createObject("Smoke");
            // 7 shares no factor with 50, so each system gets a column of its own: i = 9 lands in
            // column 13, row 19.
            o->transform().setPosition(buildingAt((i * 7) % kColumns, (i * 11) % kRows));
            auto* ps = o->addComponent<fc::ParticleSystem>();
            ps->rate = 30;
            ps->startLifetime = 2;
            ps->additive = i % 5 == 0; // a few fires among the smoke
            // 30 steps of 1/15 s make 2 s, one full particle lifetime, so the systems are already
            // filled when the first frame is measured.
            for (int k = 0; k < 30; ++k)
                ps->simulate(1.0f / 15);
        }
        move(0);
        engine.service<fc::Renderer>().attach(&device);
    }
    // The device is a member declared after the engine and so is destroyed before it; detaching
    // first keeps the renderer from holding a pointer to a dead device.
    ~CityScene() { engine.service<fc::Renderer>().attach(nullptr); }

    // Movers circle the streets around the camera.
    void move(float t) {
        for (size_t i = 0; i < movers.size(); ++i) {
            // Half a radian a second makes a lap about 12.6 s long, and 0.37 radian between
            // neighbours spreads them around. Radii run from 20 to 194 m in 30 rings about the
            // world's origin.
            const float a = t * 0.5f + static_cast<float>(i) * 0.37f;
            const float r = 20 + static_cast<float>(i % 30) * 6;
            movers[i]->transform().setPosition({std::cos(a) * r, 1, std::sin(a) * r});
        }
    }
};

void report(benchmark::State& state, const CityScene& scene) {
    // These are the figures of the last frame rendered, not an average over the run.
    const fc::FrameStats s = scene.device.lastStats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["triangles"] = s.triangles;
    state.counters["instances"] = s.instances;
    state.counters["culled"] = s.culled;
}

void BM_RenderCityFrame(benchmark::State& state) {
    CityScene scene(state.range(0) != 0);
    fc::Renderer& renderer = scene.engine.service<fc::Renderer>();
    float t = 0;
    for (auto _ : state) {
        // Time advances by a fixed 1/60 s per iteration whatever the real speed, so the movers
        // follow the same path on every machine. Moving them is part of the measured time.
        scene.move(t += 1.0f / 60);
        renderer.renderNow();
        benchmark::DoNotOptimize(scene.device.framesRendered());
    }
    report(state, scene);
}
// 1: buildings merged into 64 m chunks; 0: 2,000 separate instanced renderers.
BENCHMARK(BM_RenderCityFrame)->ArgName("merged")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_MergeCity(benchmark::State& state) {
    for (auto _ : state) {
        // A new batch for every iteration, so the timing covers adding all 2,000 boxes as well as
        // taking the finished chunks.
        fc::StaticBatch batch(64);
        for (int x = 0; x < kColumns; ++x)
            for (int z = 0; z < kRows; ++z)
                batch.add(
                    fc::Primitive::Box,
                    glm::scale(glm::translate(fc::Mat4(1), buildingAt(x, z)), buildingSize(x, z)),
                    buildingLook(x * kRows + z));
        auto chunks = batch.take();
        benchmark::DoNotOptimize(chunks.data());
        state.counters["chunks"] = static_cast<double>(chunks.size());
    }
}
BENCHMARK(BM_MergeCity)->Unit(benchmark::kMillisecond);

} // namespace
