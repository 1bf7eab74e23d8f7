// The hero's guns in the open world of the gameplay scene. Run on one core (`taskset -c 0`),
// release build.
//   BM_RifleStep   one physics step of the rifle firing 10 shots a second with 20 bullets in
//                  flight: the gun's frame, every fifth step a shot, each bullet's step: <= 50 us
//   BM_ShotRay     a shot's aiming ray (Weapon::ShotRay) ÷ a raw 500-unit ray: ratio <= 1.3
//   BM_ArmedIk     the armed hero's hand placement and IK goals a frame: <= 20 us
#include "app/HeadlessRun.h"
#include "hero/Bullet.h"
#include "hero/ThirdPersonController.h"
#include "hero/Weapon.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsTypes.h"

#include "RawMirror.h"

#include "OpenWorldOptions.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct ArmedHero {
    std::unique_ptr<HeadlessRun> run;
    ThirdPersonController* hero = nullptr;
    Weapon* rifle = nullptr;

    ArmedHero() {
        const RunnerOptions o = openWorldOptions("fc_bench_guns");
        run = std::make_unique<HeadlessRun>(o, std::vector<InputLine>{}, nullptr);
        std::string error;
        if (!run->start(error)) {
            run.reset();
            return;
        }
        for (int i = 0; i < 300; ++i) // past the opening
            run->stepFrame();
        hero = run->engine().findFirst<ThirdPersonController>();
        if (!hero || hero->Weapons.size() < 2 || !hero->Weapons[1]) return;
        rifle = hero->Weapons[1].get();
        rifle->Unlocked = true;
        hero->_NextWeapon();
        for (int i = 0; i < 60; ++i)
            run->stepFrame();
    }
};

void BM_RifleStep(benchmark::State& state) {
    ArmedHero w;
    if (!w.rifle || w.hero->WeaponInUse.get() != w.rifle)
        return state.SkipWithError("no rifle in hand");
    fc::Engine& e = w.run->engine();
    // Twenty rounds straight up, far from anything, so none lands during the run.
    std::vector<Bullet*> flying;
    const fc::Vec3 above = w.hero->transform().position() + fc::Vec3(0, 400, 0);
    for (int i = 0; i < 20; ++i)
        if (fc::GameObject* b = e.instantiate(w.rifle->BulletPrefab, above + fc::Vec3(i, 0, 0),
                                              fc::lookRotation(fc::kUp)))
            flying.push_back(b->getComponent<Bullet>());
    w.run->stepFrame();
    int step = 0;
    for (auto _ : state) {
        w.rifle->onFrame();
        if (++step % 5 == 0) {
            w.rifle->BulletsAmounts = w.rifle->BulletsPerMagazine;
            w.rifle->Shot();
        }
        for (Bullet* b : flying) {
            b->onPhysicsStep();
            if ((step & 255) == 0) b->transform().setPosition(above);
        }
        if ((step & 255) == 0) {
            state.PauseTiming();
            w.run->stepFrame(); // clears the shots' bullets and effects
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_RifleStep)->Unit(benchmark::kMicrosecond)->Iterations(5000);

void BM_ShotRay(benchmark::State& state) {
    ArmedHero w;
    if (!w.rifle) return state.SkipWithError("no rifle");
    RawMirror raw(w.run->engine());
    const fc::GameObject* muzzle = w.rifle->Shoot_Position.get();
    const fc::Transform& m = muzzle ? muzzle->transform() : w.rifle->transform();
    double engineSeconds = 0, rawSeconds = 0;
    float sink = 0;
    for (auto _ : state) {
        const auto a = Clock::now();
        fc::RaycastHit hit;
        sink += w.rifle->ShotRay(hit) ? hit.distance : 0;
        const auto b = Clock::now();
        const btVector3 from = bt(m.position() + m.forward()),
                        to = bt(m.position() + m.forward() * 501.0f);
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        raw.world.rayTest(from, to, cb);
        sink += cb.m_closestHitFraction;
        const auto c = Clock::now();
        engineSeconds += std::chrono::duration<double>(b - a).count();
        rawSeconds += std::chrono::duration<double>(c - b).count();
    }
    benchmark::DoNotOptimize(sink);
    const double n = static_cast<double>(state.iterations());
    state.counters["engineUs"] = engineSeconds / n * 1e6;
    state.counters["rawUs"] = rawSeconds / n * 1e6;
    state.counters["ratio"] = rawSeconds > 0 ? engineSeconds / rawSeconds : 0;
}
BENCHMARK(BM_ShotRay)->Unit(benchmark::kMicrosecond)->Iterations(20000);

void BM_ArmedIk(benchmark::State& state) {
    ArmedHero w;
    if (!w.rifle || !w.hero->anim) return state.SkipWithError("no armed hero");
    for (auto _ : state) {
        w.hero->WeaponIKControl();
        w.hero->onIkPass(0);
    }
}
BENCHMARK(BM_ArmedIk)->Unit(benchmark::kMicrosecond)->Iterations(20000);

} // namespace
