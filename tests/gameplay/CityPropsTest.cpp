// The city's street props in the real open world: eye fire burns a prop in two steps, a
// vehicle's hit breaks it at once, both raise the police's events, and only a break drops a
// pick-up; the ice throw turns a prop to ice, which shatters and is gone.
#include "GameRun.h"

#include "level/GamePlayUI.h"
#include "level/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "world/DestructibleProp.h"
#include "world/ObjectPooler.h"
#include "world/PropsIce.h"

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
    size_t propEvents(size_t from) const {
        size_t n = 0;
        for (const auto& e : game->ofType("event", from))
            n += e["name"] == "PropDestroyed";
        return n;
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

    // The runner's call reaches the first live prop: its event at once, the burnt copy 0.7 s
    // later with the event again, and no pick-up for either.
    DestructibleProp* first = g.engine().findFirst<DestructibleProp>();
    ASSERT_NE(first, nullptr);
    fc::Handle<fc::GameObject> prop = first->gameObject().handle();
    w.stowPickUps();
    size_t from = g.trace.size();
    g.call("DestructibleProp.InstantiateFireProp");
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

} // namespace
