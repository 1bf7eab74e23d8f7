// The volume sensor, the on-screen marker and the NPC agent's damage surface in small
// physics scenes.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/MapMarker.h"
#include "platform/kits/NpcAgent.h"
#include "platform/kits/TriggerSensor.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fc::test {
namespace {

// Gives a test a fresh engine and a helper that places half-metre box colliders by layer, then
// checks the kits by stepping short frames and reading their public state. The sensor scene turns
// detected objects into names, so one comparison covers both membership and order. The marker and
// agent scenes call the component directly after a first frame has passed. The death hook is the
// exception to the per-test state: it is static, so the test that sets it also has to remove it.
class KitScene : public ::testing::Test {
protected:
    Engine engine;
    GameObject* box(const std::string& name, const Vec3& at, int layer,
                    GameObject* parent = nullptr, bool trigger = false) {
        GameObject* o = engine.createObject(name, parent ? &parent->transform() : nullptr);
        o->setLayer(layer);
        // Set after parenting and in world space, so a child such as the car door is placed at the
        // given point and not at an offset from its parent.
        o->transform().setPosition(at);
        auto* c = o->addComponent<BoxCollider>();
        c->size = Vec3(0.5f);
        c->isTrigger = trigger;
        return o;
    }
    std::vector<std::string> names(const TriggerSensor& s) {
        std::vector<std::string> out;
        for (GameObject* o : s.DetectedObjects())
            out.push_back(o->name);
        return out;
    }
};

TEST_F(KitScene, SensorListsMaskedObjectsInsideOnceInCreationOrder) {
    GameObject* hero = box("Hero", {0, 0, 0}, 15);
    auto* sensor = hero->addComponent<TriggerSensor>();
    sensor->center = {0, 0, 0};
    // Centred on the hero, the volume reaches 10 m each way in x and z, so x = 4 is inside and x =
    // 30 is outside.
    sensor->size = {20, 4, 20};
    // One bit per layer: bits 11 and 12 are set, which leaves out the box on layer 3.
    sensor->detectLayers = 1 << 11 | 1 << 12;
    box("Far", {4, 0, 0}, 11);
    box("Wrong layer", {1, 0, 0}, 3);
    box("Outside", {30, 0, 0}, 11);
    box("Trigger", {2, 0, 0}, 11, nullptr, true);
    box("Own child", {0, 0, 1}, 11, hero);
    GameObject* car = box("Car", {-3, 0, 0}, 12);
    car->addComponent<Rigidbody>();
    box("Car door", {-3.5f, 0, 0}, 12, car); // a collider on the car's body: the car
    box("Near", {1, 0, 1}, 11);
    engine.frame(0.02f);
    // The order is that of creation and not of distance: Near is about 1.4 m from the hero and Far
    // is 4 m, yet Far comes first.
    EXPECT_EQ(names(*sensor), (std::vector<std::string>{"Far", "Car", "Near"}));

    // Moved out, destroyed: gone once the world has stepped with it (a pulse sees the last step).
    engine.findObject("Far")->transform().setPosition({50, 0, 0});
    engine.destroy(engine.findObject("Near"));
    engine.frame(0.02f);
    engine.frame(0.02f);
    EXPECT_EQ(names(*sensor), (std::vector<std::string>{"Car"}));
}

TEST_F(KitScene, MarkerKeepsItsImageStartShowsHidesAndFollowsNothingWithoutATarget) {
    GameObject* canvas = engine.createObject("Canvas");
    canvas->addComponent<Canvas>();
    GameObject* image = engine.createObject("Marker", &canvas->transform());
    auto* rect = image->addComponent<UiRect>();
    // Placed before the first frame, so this is the position the marker records as its start.
    rect->setPosition({120, -40});
    GameObject* hero = engine.createObject("Hero");
    auto* marker = hero->addComponent<MapMarker>();
    marker->image = image->handle();
    engine.frame(0.02f);
    EXPECT_EQ(marker->ImageStartPosition(), Vec2(120, -40));

    GameObject* target = engine.createObject("Gangster");
    marker->SetTarget(target);
    marker->Show();
    EXPECT_TRUE(marker->IsShown());
    rect->setPosition({5, 5}); // where following the target put it
    marker->ClearTarget();
    marker->Hide();
    EXPECT_FALSE(marker->IsShown());
    EXPECT_FALSE(marker->target);
    // The image has to return to the recorded start and not stay at (5, 5).
    EXPECT_EQ(rect->position(), Vec2(120, -40));
    engine.frame(0.02f); // no target, no camera: nothing to place, nothing breaks
}

TEST_F(KitScene, AgentTakesDamageDiesOnceAndRunsItsCallbacks) {
    GameObject* attacker = engine.createObject("Hero");
    GameObject* npc = engine.createObject("Gangster");
    auto* agent = npc->addComponent<NpcAgent>();
    agent->maxHealth = 50;
    engine.frame(0.02f);
    int own = 0, hooked = 0;
    agent->onDeath.push_back([&](NpcAgent& a) {
        EXPECT_TRUE(a.isDead);
        ++own;
    });
    NpcAgent::SetDeathHook([&](NpcAgent&) { ++hooked; });

    // If negative damage were applied, health would rise from 50 to 80.
    agent->Damage(-30, AgentTargetType::Player, attacker, 400, false); // ignored
    EXPECT_FLOAT_EQ(agent->health, 50);
    agent->Damage(10, AgentTargetType::Player, attacker, 400, true); // critical: 20
    EXPECT_FLOAT_EQ(agent->health, 30);
    EXPECT_EQ(agent->lastAttacker.get(), attacker);
    agent->Damage(30, AgentTargetType::Player, attacker, 400, false); // exactly 0: dead
    EXPECT_TRUE(agent->isDead);
    agent->Damage(30, AgentTargetType::Player, attacker, 400, false); // already dead
    EXPECT_EQ(own, 1);
    EXPECT_EQ(hooked, 1);
    // Counts the critical hit and the killing hit; the negative one and the one after death are
    // left out.
    EXPECT_EQ(agent->damageCount, 2);
    // The hook captures a local variable by reference and would outlive it, so it is removed
    // before the test returns.
    NpcAgent::SetDeathHook({});
}

} // namespace
} // namespace fc::test
