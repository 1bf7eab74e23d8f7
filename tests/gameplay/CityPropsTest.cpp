// The city's street props in the real open world: eye fire burns a prop in two steps, a
// vehicle's hit breaks it at once, both raise the police's events, and only a break drops a
// pick-up; the ice throw turns a prop to ice, which shatters and is gone. Parked cars burn
// into wrecks and smoke under damage; ice and eye fire take a gangster out of the fight.
#include "GameRun.h"

#include "combat/EnemyManager.h"
#include "combat/EnemyScript.h"
#include "content/characters/CharacterBody.h"
#include "level/GamePlayUI.h"
#include "level/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "world/CarHealthManager.h"
#include "world/CarIce.h"
#include "world/CharacterIce.h"
#include "world/DestroyHuman.h"
#include "world/DestructibleProp.h"
#include "world/ObjectPooler.h"
#include "world/PropsIce.h"
#include "world/VehicalExplosion.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct OpenWorld {
    fs::path store;
    std::unique_ptr<GameRun> game;
    explicit OpenWorld(const char* name) {
        store = fs::temp_directory_path() / (std::string(name) + std::to_string(::getpid()));
        fs::remove_all(store);
        fs::create_directories(store);
        game = std::make_unique<GameRun>(store, GameRun::Setup{});
        game->waitUntil(
            [] {
                const LevelManager* lm = LevelManager::Instance();
                return lm && lm->IsGameStarted;
            },
            15);
    }
    ~OpenWorld() {
        game.reset();
        fs::remove_all(store);
    }
    size_t events(size_t from, const char* name = "PropDestroyed") const {
        size_t n = 0;
        for (const auto& e : game->ofType("event", from))
            n += e["name"] == name;
        return n;
    }
    size_t propEvents(size_t from) const { return events(from); }
    std::vector<fc::GameObject*> parkedCars() {
        std::vector<fc::GameObject*> out;
        for (fc::Transform* t : game->object("ParkedCars")->transform().children())
            if (t->gameObject().activeSelf()) out.push_back(&t->gameObject());
        return out;
    }
    // Pick-ups out of the pools: all put away before, counted after.
    void stowPickUps() {
        for (fc::Transform* c : ObjectPooler::Instance()->transform().children())
            c->gameObject().setActive(false);
    }
    int pickUpsOut() {
        int n = 0;
        for (fc::Transform* c : ObjectPooler::Instance()->transform().children())
            n += c->gameObject().activeSelf();
        return n;
    }
    std::vector<DestructibleProp*> liveProps(size_t n) {
        std::vector<DestructibleProp*> out;
        for (fc::Transform* t : game->object("Props")->transform().children())
            if (auto* p = t->gameObject().getComponent<DestructibleProp>();
                p && t->gameObject().activeSelf() && out.size() < n)
                out.push_back(p);
        return out;
    }
};

TEST(CityProps, EyeFireBurnsInTwoStepsABreakRaisesOnceAndOnlyBreaksDrop) {
    OpenWorld w("fc_props_");
    GameRun& g = *w.game;
    ASSERT_NE(ObjectPooler::Instance(), nullptr);
    GamePlayUI::Instance()->PickupRandomChance = 1;

    // A street prop: its event at once, the burnt copy 0.7 s later with the event again, and
    // no pick-up for either.
    const auto street = w.liveProps(1);
    ASSERT_EQ(street.size(), 1u);
    DestructibleProp* first = street.front();
    fc::Handle<fc::GameObject> prop = first->gameObject().handle();
    w.stowPickUps();
    size_t from = g.trace.size();
    first->InstantiateFireProp();
    g.wait(0.05);
    EXPECT_EQ(w.propEvents(from), 1u);
    g.wait(0.55);
    EXPECT_TRUE(prop->activeSelf()) << "burnt too early";
    EXPECT_EQ(first->replacement(), nullptr);
    g.wait(0.15);
    EXPECT_EQ(w.propEvents(from), 2u);
    EXPECT_FALSE(prop->activeSelf());
    ASSERT_NE(first->replacement(), nullptr);
    EXPECT_NE(first->replacement()->transform().find("Smoke"), nullptr);
    EXPECT_LT(
        glm::length(first->replacement()->transform().position() - prop->transform().position()),
        1e-3f);
    EXPECT_EQ(w.pickUpsOut(), 0);

    // Thirty burns at once: none drops a pick-up.
    from = g.trace.size();
    for (DestructibleProp* p : w.liveProps(30))
        p->InstantiateFireProp();
    g.wait(0.8);
    EXPECT_EQ(w.propEvents(from), 60u);
    EXPECT_EQ(w.pickUpsOut(), 0);

    // Breaks (a car's hit): one event each, a second hit on the same prop nothing, and a
    // pick-up four times in five.
    int drops = 0;
    const auto props = w.liveProps(100);
    for (DestructibleProp* p : props) {
        w.stowPickUps();
        from = g.trace.size();
        p->InstantiatePrefabWithoutForce();
        p->InstantiatePrefabWithoutForce();
        g.wait(0.02);
        EXPECT_EQ(w.propEvents(from), 1u) << p->gameObject().name;
        ASSERT_NE(p->replacement(), nullptr);
        drops += w.pickUpsOut();
    }
    EXPECT_GT(drops, 65);
    EXPECT_LT(drops, 93);
    EXPECT_TRUE(g.problems().empty()) << g.problems().front();
}

TEST(CityProps, AFrozenPropShattersAfterItsWaitAndIsGoneAQuarterSecondLater) {
    OpenWorld w("fc_props_ice_");
    GameRun& g = *w.game;
    PropsIce* ice = g.engine().findFirst<PropsIce>();
    ASSERT_NE(ice, nullptr);
    fc::Handle<fc::GameObject> prop = ice->gameObject().handle();
    const float wait = ice->frozenWaitTime;
    ASSERT_GT(wait, 0);
    const size_t from = g.trace.size();
    g.call("PropsIce.FreezeThis");
    g.wait(0.02);
    const double frozenAt = g.now();
    ASSERT_TRUE(ice->canFreezeNow);
    for (const fc::Material& m : ice->propMesh->materials)
        EXPECT_EQ(m, ice->freezeMaterial);
    ASSERT_TRUE(ice->freezeFX);
    EXPECT_TRUE(ice->freezeFX->activeSelf());
    EXPECT_EQ(ice->freezeFX->transform().parent(), nullptr) << "the effect outlives the prop";
    ice->FreezeThis(); // a second throw: nothing more

    const double shattered = g.waitUntil([&] { return ice->freezeWait; }, wait + 1);
    ASSERT_GE(shattered, 0);
    EXPECT_NEAR(g.now() - frozenAt, wait, 0.05);
    EXPECT_TRUE(ice->shatterFX && ice->shatterFX->activeSelf());
    ASSERT_GE(g.waitUntil([&] { return g.logged("Destroy", from); }, 1), 0);
    EXPECT_NEAR(g.now() - frozenAt, wait + 0.25, 0.05);
    g.wait(0.5);
    EXPECT_FALSE(prop);
    size_t destroys = 0;
    for (const auto& r : g.ofType("log", from))
        destroys += r["msg"] == "Destroy";
    EXPECT_EQ(destroys, 1u);
    EXPECT_TRUE(g.problems().empty()) << g.problems().front();
}

TEST(CityProps, ParkedCarsBurnIntoWrecksThatBlowApartAndSmokeUnderDamage) {
    OpenWorld w("fc_props_cars_");
    GameRun& g = *w.game;
    const auto cars = w.parkedCars();
    ASSERT_GT(cars.size(), 40u);
    for (fc::GameObject* car : cars) {
        EXPECT_TRUE(car->compareTag("Car"));
        ASSERT_NE(car->getComponent<DestructibleProp>(), nullptr);
        EXPECT_TRUE(car->getComponent<DestructibleProp>()->car);
        ASSERT_NE(car->getComponent<CarHealthManager>(), nullptr);
        const CarIce* ice = car->getComponent<CarIce>();
        ASSERT_NE(ice, nullptr);
        EXPECT_FALSE(ice->enabled()) << "a live car's ice sleeps until the throw";
        EXPECT_FALSE(ice->canFreezeNow);
    }

    // Eye fire: the wreck 0.7 s later in the car's place, a car event at the hit and again
    // at the copy; a quarter second on, the blast has thrown its tyres off.
    auto* burn = cars[0]->getComponent<DestructibleProp>();
    size_t from = g.trace.size();
    burn->InstantiateFireProp();
    g.wait(0.8);
    EXPECT_FALSE(cars[0]->activeSelf());
    fc::GameObject* wreck = burn->replacement();
    ASSERT_NE(wreck, nullptr);
    EXPECT_EQ(w.events(from, "CarDestroyed"), 2u);
    ASSERT_NE(wreck->getComponent<VehicalExplosion>(), nullptr);
    EXPECT_GE(wreck->getComponent<VehicalExplosion>()->allTyres.size(), 5u);
    g.wait(0.6);
    float fastest = 0;
    for (const auto& h : wreck->getComponent<VehicalExplosion>()->allTyres)
        if (const fc::Rigidbody* rb = h.get(); rb && rb != wreck->getComponent<fc::Rigidbody>())
            fastest = std::max(fastest, glm::length(rb->velocity()));
    EXPECT_GT(fastest, 0.5f) << "the wreck's parts did not fly";

    // Hits 5 s apart: heavy smoke after the fourth, a wreck at the fifth.
    fc::GameObject* car = cars[1];
    auto* health = car->getComponent<CarHealthManager>();
    ASSERT_TRUE(health->highDamageParticles);
    for (int hit = 1; hit <= 5; ++hit) {
        health->setDamageCoolDownTime(-0.5f);
        health->DoDamge(1);
        g.wait(0.05);
        if (hit < 4) {
            EXPECT_FALSE(health->highDamageParticles->isPlaying()) << hit;
        } else if (hit == 4) {
            EXPECT_TRUE(health->highDamageParticles->isPlaying());
            EXPECT_TRUE(car->activeSelf());
        }
    }
    EXPECT_FALSE(car->activeSelf());
    ASSERT_NE(car->getComponent<DestructibleProp>()->replacement(), nullptr);

    // Ice: the body and its parts turn to ice at once; the car is gone after its wait.
    fc::Handle<fc::GameObject> iced = cars[2]->handle();
    auto* ice = cars[2]->getComponent<CarIce>();
    ice->FreezeThis();
    EXPECT_TRUE(ice->enabled());
    ASSERT_TRUE(ice->carMesh);
    EXPECT_EQ(ice->carMesh->materials.front(), ice->freezeMaterial);
    ASSERT_FALSE(ice->childMeshes.empty());
    for (const auto& m : ice->childMeshes)
        EXPECT_EQ(m->materials.front(), ice->freezeMaterial);
    g.wait(ice->frozenWaitTime + 0.4);
    EXPECT_FALSE(iced);
    EXPECT_TRUE(g.problems().empty()) << g.problems().front();
}

TEST(CityProps, IceAndEyeFireTakeAGangsterOutOfTheFightWithoutAKill) {
    OpenWorld w("fc_props_gang_");
    GameRun& g = *w.game;
    EnemyManager* manager = g.engine().findFirst<EnemyManager>();
    ASSERT_NE(manager, nullptr);
    fc::GameObject* frozen = g.object("MeleeFighter0");
    fc::GameObject* burnt = g.object("MeleeFighter1");
    ASSERT_TRUE(frozen && burnt);
    g.waitUntil([&] { return manager->AliveEnemyCount() == 3; }, 5);
    ASSERT_EQ(manager->AliveEnemyCount(), 3);
    const size_t from = g.trace.size();

    // Ice: the dormant component wakes, the whole built body turns to ice, and the gangster
    // is gone after its wait, out of the manager's lists.
    fc::Handle<fc::GameObject> frozenH = frozen->handle();
    auto* ice = frozen->getComponent<CharacterIce>();
    ASSERT_NE(ice, nullptr);
    EXPECT_FALSE(ice->enabled());
    EXPECT_FALSE(ice->bodySkinMesh);
    ice->FreezeThis();
    EXPECT_TRUE(ice->canFreezeNow);
    const fc::GameObject* body = frozen->getComponent<fc::CharacterBody>()->body();
    ASSERT_NE(body, nullptr);
    const auto meshes = body->getComponentsInChildren<fc::MeshRenderer>(true);
    ASSERT_GT(meshes.size(), 5u);
    for (const fc::MeshRenderer* m : meshes)
        EXPECT_EQ(m->materials.front(), ice->freezeMaterial);
    EXPECT_TRUE(ice->freezeFX && ice->freezeFX->activeSelf());
    g.wait(ice->frozenWaitTime + 0.5);
    EXPECT_FALSE(frozenH);
    EXPECT_EQ(manager->AliveEnemyCount(), 2);
    EXPECT_EQ(manager->allEnemiesList.size(), 2u);

    // Eye fire: the burning body in its place, the gangster gone, out of the lists.
    fc::Handle<fc::GameObject> burntH = burnt->handle();
    const fc::Vec3 at = burnt->transform().position();
    burnt->getComponent<DestroyHuman>()->FireHuman();
    g.wait(0.1);
    EXPECT_FALSE(burntH);
    EXPECT_EQ(manager->AliveEnemyCount(), 1);
    EXPECT_EQ(manager->allEnemiesList.size(), 1u);
    fc::GameObject* flames = nullptr;
    for (auto* d : g.engine().findAllWithTag("Debris"))
        if (d->transform().find("Flames") && glm::length(d->transform().position() - at) < 0.1f)
            flames = d;
    EXPECT_NE(flames, nullptr) << "no burning body";

    EXPECT_EQ(w.events(from, "EnemyKilled"), 0u);

    // The fire hero's beam burns through the replaceable prop: switched off, not destroyed,
    // and out of the lists all the same.
    fc::GameObject* last = g.object("MeleeFighter2");
    ASSERT_NE(last, nullptr);
    last->getComponent<DestructibleProp>()->InstantiateFireProp();
    g.wait(0.8);
    EXPECT_FALSE(last->activeSelf());
    EXPECT_TRUE(manager->allEnemiesList.empty());
    EXPECT_NE(last->getComponent<DestructibleProp>()->replacement(), nullptr);
    EXPECT_TRUE(g.problems().empty()) << g.problems().front();
}

} // namespace
