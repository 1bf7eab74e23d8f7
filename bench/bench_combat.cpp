// A melee fight, logic only: a hero chaining attacks and counters against six melee
// gangsters on a plain ground (no city, no animators, no drawing), one frame per
// iteration on one core (run under `taskset -c 0`).
//   BM_MeleeFight   a frame of the fight (target at most 0.15 ms); counters:
//                   allocsPerAttack = heap allocations made by the hero's attack calls
//                   (choosing, flying, countering; target 0), allocsPerHit = by a landed
//                   strike and the enemy's reaction to it, allocsPerFrame = by the whole frame
#include "combat/CombatScript.h"
#include "combat/EnemyDetection.h"
#include "combat/EnemyManager.h"
#include "combat/EnemyScript.h"
#include "combat/ParticleSystemScript.h"
#include "hero/PlayerHealth.h"
#include "hero/ThirdPersonController.h"
#include "level/EventManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>

namespace {
std::atomic<uint64_t> gAllocations{0};
} // namespace

// Counting replacements of the global allocation functions; GCC sees malloc and free
// through them and warns about a mismatch that is not one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kGangsters = 6;

struct FightWorld {
    fc::Engine engine;
    CombatScript* combat = nullptr;
    EnemyManager* manager = nullptr;
    std::vector<EnemyScript*> gang;

    FightWorld() {
        fc::GameObject* ground = engine.createObject("Street");
        ground->setLayer(8);
        ground->transform().setPosition({0, -0.5f, 0});
        ground->addComponent<fc::BoxCollider>()->size = {200, 1, 200};
        fc::GameObject* cam = engine.createObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().setPosition({0, 3, -8});
        cam->addComponent<fc::Camera>();
        engine.createObject("EventManager")->addComponent<EventManager>();
        manager = engine.createObject("EnemyManager")->addComponent<EnemyManager>();
        fc::GameObject* hero = engine.createObject("Hero");
        hero->setLayer(15);
        auto* tpc = hero->addComponent<ThirdPersonController>();
        tpc->WhatIsGround = 1 << 8;
        tpc->GroundCheckSize = 0.6f;
        hero->addComponent<PlayerHealth>()->CurrentHealth = 1 << 30;
        combat = hero->addComponent<CombatScript>();
        engine.createObject("EnemyDetection", &hero->transform())->addComponent<EnemyDetection>();
        for (int i = 0; i < 10; ++i) {
            fc::GameObject* fx = engine.createObject("PunchEffect", &hero->transform());
            auto* ps = fx->addComponent<fc::ParticleSystem>();
            ps->playOnAwake = false;
            ps->loop = false;
            combat->allPunchEffects.push_back(
                fx->addComponent<ParticleSystemScript>()->handleAs<ParticleSystemScript>());
        }
        for (int i = 0; i < kGangsters; ++i) {
            const float a = 6.2832f * static_cast<float>(i) / kGangsters;
            fc::GameObject* o = engine.createObject("Gangster");
            o->tag = "Enemy";
            o->setLayer(11);
            o->transform().setPosition({4 * std::sin(a), 0, 4 * std::cos(a)});
            auto* cc = o->addComponent<fc::CharacterController>();
            cc->radius = 0.35f;
            cc->height = 1.8f;
            auto* e = o->addComponent<EnemyScript>();
            e->health = 1 << 30; // the fight never ends
            gang.push_back(e);
        }
        for (int i = 0; i < 120; ++i)
            engine.frame(kFrame);
    }
};

template <class Fn>
uint64_t counted(Fn fn) {
    const uint64_t before = gAllocations.load(std::memory_order_relaxed);
    fn();
    return gAllocations.load(std::memory_order_relaxed) - before;
}

void BM_MeleeFight(benchmark::State& state) {
    FightWorld w;
    uint64_t attacks = 0, attackAllocs = 0, hits = 0, hitAllocs = 0, frames = 0, frameAllocs = 0;
    for (auto _ : state) {
        CombatScript& c = *w.combat;
        // The hero's side as the controls and clips drive it: a counter when someone steps
        // in, otherwise the next attack as soon as the last one allows; a strike lands
        // halfway through each attack.
        if (!c.isAttackingEnemy && !c.isCountering) {
            attackAllocs += counted([&] {
                if (w.manager->AnEnemyIsPreparingAttack())
                    c.CounterCheck();
                else
                    c.AttackCheck();
            });
            ++attacks;
        }
        if (frames % 20 == 10) {
            hitAllocs += counted([&] { c.HitEvent(); });
            ++hits;
        }
        for (EnemyScript* e : w.gang) // the strike frames of the gangsters' clips
            if (e->isPreparingAttack && !e->isMoving && frames % 15 == 0) e->HitEvent();
        frameAllocs += counted([&] { w.engine.frame(kFrame); });
        ++frames;
    }
    state.counters["allocsPerAttack"] =
        static_cast<double>(attackAllocs) / std::max<uint64_t>(1, attacks);
    state.counters["allocsPerHit"] = static_cast<double>(hitAllocs) / std::max<uint64_t>(1, hits);
    state.counters["allocsPerFrame"] =
        static_cast<double>(frameAllocs) / std::max<uint64_t>(1, frames);
    state.counters["attacks"] = static_cast<double>(attacks);
}
BENCHMARK(BM_MeleeFight)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
