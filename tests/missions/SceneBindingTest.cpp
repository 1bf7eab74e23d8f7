// Scene bindings: each source (trigger enter and exit with filters, timer, object enabled or
// disabled,
// animation events of both animation kinds) calls its operations, and `once` holds.
#include "platform/ui/SceneBinding.h"
#include "platform/anim/AnimLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/anim/LegacyAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Counts the calls a binding makes, with the last argument.
class BindingProbe : public fc::Component {
    FC_COMPONENT(BindingProbe, fc::Component)
public:
    int calls = 0;
    int32_t lastArg = 0;
    void Hit(int32_t arg) {
        ++calls;
        lastArg = arg;
    }
};
void BindingProbe::describe(fc::ClassBuilder<BindingProbe>& c) {
    c.op("Hit", &BindingProbe::Hit);
}

struct Bindings : ::testing::Test {
    static constexpr float kFrame = 0.02f;
    fc::Engine engine;
    fc::LogCapture log;
    BindingProbe* probe = nullptr;

    void SetUp() override {
        fc::registerClass<BindingProbe>();
        probe = engine.createObject("Target")->addComponent<BindingProbe>();
    }
    fc::SceneBinding* bind(fc::GameObject* on, fc::BindingSource source, int32_t arg = 1,
                           const std::function<void(fc::SceneBinding&)>& setUp = {}) {
        // Set up while off, as a scene file does: fields first, then the hooks.
        const bool wasOn = on->activeSelf();
        on->setActive(false);
        auto* b = on->addComponent<fc::SceneBinding>();
        b->source = source;
        b->calls = {{probe->gameObject().handle(), "BindingProbe.Hit", arg}};
        if (setUp) setUp(*b);
        on->setActive(wasOn);
        return b;
    }
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i)
            engine.frame(kFrame);
    }
    fc::GameObject* body(const char* name, const char* tag, fc::Vec3 at) {
        fc::GameObject* o = engine.createObject(name);
        o->tag = tag;
        o->transform().setPosition(at);
        o->addComponent<fc::SphereCollider>();
        o->addComponent<fc::Rigidbody>()->useGravity = false;
        return o;
    }
};

TEST_F(Bindings, ATriggerFiresForWhatPassesItsFiltersOnEnterOrExit) {
    fc::GameObject* zone = engine.createObject("Zone");
    zone->addComponent<fc::BoxCollider>()->isTrigger = true;
    bind(zone, fc::BindingSource::Trigger, 1, [](auto& b) {
        b.tag = "Car";
        b.ignoreTag = "Player";
    });
    bind(zone, fc::BindingSource::TriggerExit, 2, [](auto& b) { b.name = "Taxi"; });
    fc::GameObject* hero = body("Hero", "Player", {0, 0, 20});
    fc::GameObject* car = body("Taxi", "Car", {0, 0, -20});
    run(kFrame);
    hero->transform().setPosition({0, 0, 0}); // the hero is left out
    run(0.1f);
    EXPECT_EQ(probe->calls, 0);
    car->transform().setPosition({0, 0, 0});
    run(0.1f);
    EXPECT_EQ(probe->calls, 1);
    EXPECT_EQ(probe->lastArg, 1);
    car->transform().setPosition({0, 0, -20});
    run(0.1f);
    EXPECT_EQ(probe->calls, 2);
    EXPECT_EQ(probe->lastArg, 2);
}

TEST_F(Bindings, ATimerCountsFromEachTimeItComesOn) {
    fc::GameObject* o = engine.createObject("Clock");
    auto* once = bind(o, fc::BindingSource::Timer, 1, [](auto& b) { b.seconds = 0.5f; });
    run(0.45f);
    EXPECT_EQ(probe->calls, 0);
    run(0.1f);
    EXPECT_EQ(probe->calls, 1);
    o->setActive(false); // switched off mid-count: nothing; on again: a fresh count
    o->setActive(true);
    run(0.3f);
    o->setActive(false);
    run(1);
    o->setActive(true);
    run(0.55f);
    EXPECT_EQ(probe->calls, 2);
    once->repeat = true;
    once->once = true; // at most once for its life: the repeat stops at once
    run(2);
    EXPECT_EQ(probe->calls, 2);
}

TEST_F(Bindings, AnObjectComingOnOrGoingOffFiresItsBindingsButNotWhenDestroyed) {
    fc::GameObject* o = engine.createObject("Panel");
    o->setActive(false);
    bind(o, fc::BindingSource::Enabled, 1);
    bind(o, fc::BindingSource::Disabled, 2);
    EXPECT_EQ(probe->calls, 0);
    o->setActive(true);
    EXPECT_EQ(probe->lastArg, 1);
    o->setActive(false);
    EXPECT_EQ(probe->lastArg, 2);
    o->setActive(true);
    EXPECT_EQ(probe->calls, 3);
    engine.destroy(o);
    engine.frame(kFrame);
    EXPECT_EQ(probe->calls, 3);
}

// Both animation kinds: a LegacyAnimation event and an Animator clip event named in the
// binding reach it, though no component has an operation of that name, and no error shows.
TEST_F(Bindings, AnimationEventsOfBothKindsReachTheirBinding) {
    fc::GameObject* decor = engine.createObject("Briefcase");
    auto* legacy = decor->addComponent<fc::LegacyAnimation>();
    legacy->keys = {{0, {0, 0, 0}, {0, 0, 0}}, {1, {0, 1, 0}, {0, 0, 0}}};
    legacy->events = {{0.5f, "CaseOpened"}};
    bind(decor, fc::BindingSource::AnimationEvent, 7, [](auto& b) { b.event = "CaseOpened"; });

    fc::AnimLibrary::of(engine).addControllerJson("evented", nlohmann::json::parse(R"({
      "clips": [{"name": "open", "length": 1, "loop": false, "tracks": [],
                 "events": [{"time": 0.3, "function": "LidUp"}]}],
      "layers": [{"name": "Base", "states": [{"name": "Open", "clip": "open"}]}]})"));
    fc::GameObject* lid = engine.createObject("Lid");
    lid->addComponent<fc::Animator>()->controller = "evented";
    bind(lid, fc::BindingSource::AnimationEvent, 9, [](auto& b) { b.event = "LidUp"; });
    bind(lid, fc::BindingSource::AnimationEvent, 99, [](auto& b) { b.event = "Other"; });

    run(0.4f);
    EXPECT_EQ(probe->calls, 1);
    EXPECT_EQ(probe->lastArg, 9);
    run(0.2f);
    EXPECT_EQ(probe->calls, 2);
    EXPECT_EQ(probe->lastArg, 7);
    EXPECT_EQ(log.errorCount(), 0);
}

TEST_F(Bindings, AMissingTargetOperationIsAnErrorLineNotACrash) {
    fc::GameObject* o = engine.createObject("Panel");
    auto* b = bind(o, fc::BindingSource::Enabled);
    b->calls.push_back({{}, "BindingProbe.NoSuchOp", nullptr});
    b->Fire();
    EXPECT_EQ(probe->calls, 2); // once on coming on, once now; the bad call only logs
    EXPECT_GE(log.errorCount(), 1);
}

} // namespace
