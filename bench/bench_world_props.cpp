// Destructible props: one break (template copy with loose pieces, events, sound, pool
// spawn) and one spawn from a pool, on a small gameplay scene built in code.
#include "CodeTemplate.h"

#include "audio/SoundManager.h"
#include "level/EventManager.h"
#include "level/GamePlayUI.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "state/GameManager.h"
#include "world/DestructibleProp.h"
#include "world/ObjectPooler.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Both benchmarks build their own copy of this scene. The empty log sink is added after the engine
// exists but before any manager is made, and the destructor takes it out while the engine is still
// alive.
struct PropScene {
    fc::Engine engine;
    int logSink = fc::addLogSink([](fc::LogLevel, std::string_view) {});
    fc::TemplateRef broken;

    PropScene() {
        engine.createObject("GameManager")->addComponent<GameManager>();
        engine.createObject("Listener")->addComponent<fc::AudioListener>();
        engine.createObject("EventManager")->addComponent<EventManager>();
        engine.createObject("SoundManager")->addComponent<SoundManager>();
        fc::GameObject* hero = engine.createObject("Hero");
        auto* screen = engine.createObject("GamePlayUI")->addComponent<GamePlayUI>();
        screen->heros = {hero->handle()};
        screen->PickupRandomChance = 1;
        auto* pooler = engine.createObject("ObjectPooler")->addComponent<ObjectPooler>();
        // The tags are the names SpawnFromPool() is asked for, so "Medic" has to stay among them
        // for the pool benchmark.
        for (const char* tag : {"Health", "Energy", "Medic", "Money"})
            pooler->pools.push_back({tag, codeTemplate({tag}), 10});
        // Four loose pieces, as the city's broken props have.
        std::vector<CodeObject> pieces;
        // The pieces stand in a row 0.3 apart, at x = 0, 0.3, 0.6 and 0.9, all at height 0.5.
        for (int i = 0; i < 4; ++i)
            pieces.emplace_back(
                "Piece",
                std::vector{codeComponent<fc::BoxCollider>(), codeComponent<fc::Rigidbody>()},
                std::vector<CodeObject>{}, fc::Vec3(0.3f * i, 0.5f, 0));
        broken = codeTemplate({"Broken", {}, pieces});
        // One frame runs once the hero, the pools and the template are all in place, so the
        // components' first frame finds them set.
        engine.frame(0.02f);
    }
    ~PropScene() { fc::removeLogSink(logSink); }

    DestructibleProp* prop() {
        fc::GameObject* o = engine.createObject("Bench");
        o->addComponent<fc::BoxCollider>();
        auto* p = o->addComponent<DestructibleProp>();
        p->wood = true;
        p->objectToInstantiate = broken;
        return p;
    }
};

void BM_PropBreak(benchmark::State& state) {
    PropScene scene;
    std::vector<DestructibleProp*> props;
    for (auto _ : state) {
        state.PauseTiming();
        // With 500 iterations this happens at the 201st and the 401st, so at most 200 broken props
        // and their copies pile up; the last 100 go with the scene.
        if (props.size() == 200) { // clear up now and then, untimed
            for (DestructibleProp* p : props) {
                // The copy is an object apart from its prop, so it needs its own destroy, and it
                // is looked up while the prop is still there to ask.
                if (fc::GameObject* copy = p->replacement()) scene.engine.destroy(copy);
                scene.engine.destroy(&p->gameObject());
            }
            props.clear();
            scene.engine.frame(0.02f);
        }
        DestructibleProp* p = scene.prop();
        props.push_back(p);
        state.ResumeTiming();
        p->InstantiatePrefabWithoutForce();
    }
}
// A fixed count: setting up each prop (untimed) costs far more than the break.
BENCHMARK(BM_PropBreak)->Unit(benchmark::kMicrosecond)->Iterations(500);

void BM_SpawnFromPool(benchmark::State& state) {
    PropScene scene;
    // Valid only after the scene above has made the pooler.
    ObjectPooler* pooler = ObjectPooler::Instance();
    const fc::Quat still{1, 0, 0, 0};
    // Nothing is handed back and no frame runs between calls, so this times back-to-back spawns
    // from one pool.
    for (auto _ : state)
        benchmark::DoNotOptimize(pooler->SpawnFromPool("Medic", {1, 2, 3}, still));
}
BENCHMARK(BM_SpawnFromPool);

} // namespace
