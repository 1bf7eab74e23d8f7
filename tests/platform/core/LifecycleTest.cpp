// Hook order, activation, destruction and handles.
#include "Probe.h"

#include <gtest/gtest.h>

using Calls = std::vector<std::string>;

// Create and enable run inside `addComponent`, before any frame. Start waits for the next frame
// and comes ahead of its physics step; `kFrame` is one step long, so "physics" appears once.
TEST(Lifecycle, hooks_run_in_frame_order_after_create_enable_start) {
    ProbeLog log;
    fc::Engine e;
    addProbe(e, log, "a");
    EXPECT_EQ(log.of("a"), (Calls{"create", "enable"}));
    e.frame(kFrame);
    EXPECT_EQ(log.of("a"), (Calls{"create", "enable", "start", "physics", "frame", "late"}));
}

// Adding a component to an inactive object runs no hook. The first activation runs create and
// enable at once, without waiting for a frame; later activations repeat enable only.
TEST(Lifecycle, inactive_object_is_created_at_first_activation) {
    ProbeLog log;
    fc::Engine e;
    Probe* p = addProbe(e, log, "a", false);
    e.frame(kFrame);
    EXPECT_TRUE(log.of("a").empty());
    p->gameObject().setActive(true);
    EXPECT_EQ(log.of("a"), (Calls{"create", "enable"}));
    p->gameObject().setActive(false);
    p->gameObject().setActive(true);
    EXPECT_EQ(log.count("a.create"), 1);
    EXPECT_EQ(log.count("a.enable"), 2);
    EXPECT_EQ(log.count("a.disable"), 1);
}

// The child is disabled through its parent, yet its own active flag stays set. Clearing the log
// before the next frame shows that neither probe gets any hook while the parent is inactive.
TEST(Lifecycle, deactivating_a_parent_disables_children_and_keeps_their_state) {
    ProbeLog log;
    fc::Engine e;
    Probe* parent = addProbe(e, log, "parent");
    Probe* child = addProbe(e, log, "child");
    child->transform().setParent(&parent->transform());
    e.frame(kFrame);
    parent->gameObject().setActive(false);
    EXPECT_FALSE(child->gameObject().activeInHierarchy());
    EXPECT_TRUE(child->gameObject().activeSelf());
    EXPECT_EQ(log.of("child").back(), "disable");
    log.calls.clear();
    e.frame(kFrame);
    EXPECT_TRUE(log.calls.empty());
}

// Start stays pending while the component is disabled and runs in the first frame that finds it
// enabled.
TEST(Lifecycle, a_disabled_component_starts_when_first_enabled) {
    ProbeLog log;
    fc::Engine e;
    Probe* p = addProbe(e, log, "a");
    p->setEnabled(false);
    e.frame(kFrame);
    EXPECT_EQ(log.count("a.start"), 0);
    p->setEnabled(true);
    e.frame(kFrame);
    EXPECT_EQ(log.count("a.start"), 1);
}

TEST(Lifecycle, destroy_runs_disable_then_destroy_at_the_end_of_the_frame) {
    ProbeLog log;
    fc::Engine e;
    Probe* victim = addProbe(e, log, "victim");
    Probe* killer = addProbe(e, log, "killer");
    // The handle is taken while the object is alive; it reads as empty after the destruction, when
    // the raw pointer would dangle.
    fc::Handle<fc::GameObject> victimHandle = victim->gameObject().handle();
    e.frame(kFrame);
    log.calls.clear();
    killer->onFrameDo = [&](Probe&) { e.destroy(victimHandle.get()); };
    e.frame(kFrame);
    // The victim's frame hook ran before the killer's; no late hook after the request.
    EXPECT_EQ(log.of("victim"), (Calls{"physics", "frame", "disable", "destroy"}));
    EXPECT_FALSE(victimHandle);
}

// Probes run in creation order, so p0 destroys itself and p1, p1's hook is skipped, p2 destroys
// itself and p3, and so on. Ten of the 20 hooks run and spawn one object each, and the 20 old
// objects are gone when the frame ends.
TEST(Lifecycle, destroying_objects_during_the_frame_walk_is_safe) {
    ProbeLog log;
    fc::Engine e;
    std::vector<fc::Handle<fc::GameObject>> all;
    for (int i = 0; i < 20; ++i)
        all.push_back(addProbe(e, log, "p" + std::to_string(i))->gameObject().handle());
    e.frame(kFrame);
    // Every probe destroys itself and the next one, and makes a new object.
    for (size_t i = 0; i < all.size(); ++i) {
        fc::GameObject* o = all[i].get();
        ASSERT_NE(o, nullptr);
        auto* p = o->getComponent<Probe>();
        ASSERT_NE(p, nullptr);
        // `i` is captured by value because the closure runs after this loop has ended; the engine
        // and the handles are captured by reference and outlive the frame.
        p->onFrameDo = [&, i](Probe& self) {
            e.destroy(&self.gameObject());
            if (i + 1 < all.size()) e.destroy(all[i + 1].get());
            e.createObject("spawned");
        };
    }
    e.frame(kFrame);
    for (auto& h : all)
        EXPECT_FALSE(h);
    EXPECT_EQ(e.objects().size(), 10u); // every other probe ran its hook and spawned one
}

TEST(Lifecycle, a_duplicate_destroying_itself_at_creation_runs_no_later_hook) {
    ProbeLog log;
    fc::Engine e;
    fc::GameObject* o = e.createObject("dup");
    // Built by hand instead of with `addProbe`, since create runs inside `addComponent` and
    // `onCreateDo` must be set before that. Enable never ran, so no disable is paired with it;
    // destroy still runs.
    auto p = std::make_unique<Probe>();
    p->who = "dup";
    p->log = &log;
    p->onCreateDo = [&](Probe& self) { e.destroy(&self.gameObject()); };
    o->addComponent(std::move(p));
    e.frame(kFrame);
    e.frame(kFrame);
    EXPECT_EQ(log.of("dup"), (Calls{"create", "destroy"}));
}

// The delay counts scaled time. 20 frames make 0.4 s of the 0.5 s, 100 frames at scale 0 add
// nothing, and 6 more reach 0.52 s.
TEST(Lifecycle, delayed_destroy_waits_game_time) {
    ProbeLog log;
    fc::Engine e;
    auto h = addProbe(e, log, "a")->gameObject().handle();
    e.destroy(h.get(), 0.5f);
    for (int i = 0; i < 20; ++i)
        e.frame(kFrame);
    EXPECT_TRUE(h);
    e.time().timeScale = 0;
    for (int i = 0; i < 100; ++i)
        e.frame(kFrame);
    EXPECT_TRUE(h);
    e.time().timeScale = 1;
    for (int i = 0; i < 6; ++i)
        e.frame(kFrame);
    EXPECT_FALSE(h);
}

TEST(Lifecycle, destroying_a_component_leaves_the_object) {
    ProbeLog log;
    fc::Engine e;
    Probe* p = addProbe(e, log, "a");
    // The object is fetched first, because `p` dangles once the frame has carried out the
    // destruction. No start is logged: the component goes before its first frame hooks.
    fc::GameObject* o = &p->gameObject();
    auto h = p->handleAs<Probe>();
    e.destroy(p);
    e.frame(kFrame);
    EXPECT_FALSE(h);
    EXPECT_TRUE(o->handle());
    EXPECT_EQ(o->getComponent<Probe>(), nullptr);
    EXPECT_EQ(log.of("a"), (Calls{"create", "enable", "disable", "destroy"}));
}

TEST(Lifecycle, engine_teardown_runs_disable_and_destroy_hooks) {
    ProbeLog log;
    // Both the handle and the log are declared outside the inner scope so they can be read after
    // the engine is gone. A handle must read as empty even then.
    fc::Handle<fc::GameObject> h;
    {
        fc::Engine e;
        h = addProbe(e, log, "a")->gameObject().handle();
        e.frame(kFrame);
    }
    EXPECT_FALSE(h);
    EXPECT_EQ(log.of("a").back(), "destroy");
    EXPECT_EQ(fc::Engine::current(), nullptr);
}

TEST(Lifecycle, queries_find_components_by_type_tag_name_and_hierarchy) {
    ProbeLog log;
    fc::Engine e;
    Probe* root = addProbe(e, log, "root");
    fc::GameObject* mid = e.createObject("mid", &root->transform());
    fc::GameObject* leaf = e.createObject("leaf", &mid->transform());
    leaf->tag = "Player";
    // `mid` has no probe, so the search has to climb past it to the root.
    EXPECT_EQ(leaf->getComponentInParent<Probe>(), root);
    EXPECT_EQ(leaf->getComponentInRoot<Probe>(), root);
    EXPECT_EQ(root->gameObject().child("mid/leaf"), leaf);
    // The typed zero picks the index overload; a plain 0 could also convert to a null name
    // pointer.
    EXPECT_EQ(root->gameObject().child(size_t{0}), mid);
    EXPECT_EQ(e.findWithTag("Player"), leaf);
    EXPECT_EQ(e.findFirst<Probe>(), root);
    // Deactivating `mid` also hides `leaf` below it from the tag and name searches, unless the
    // name search is told to include inactive objects.
    mid->setActive(false);
    EXPECT_EQ(e.findWithTag("Player"), nullptr);
    EXPECT_EQ(e.findObject("leaf"), nullptr);
    EXPECT_EQ(e.findObject("leaf", true), leaf);
}

TEST(Lifecycle, send_message_reaches_every_component_with_the_operation) {
    ProbeLog log; // outlives the engine, whose teardown still logs
    fc::Engine engine;
    fc::GameObject& obj = *engine.createObject("rider");
    Probe* a = obj.addComponent<Probe>();
    Probe* b = obj.addComponent<Probe>();
    a->log = b->log = &log;
    // The argument has the exact type `Add` takes, and the return value counts the components that
    // handled the message.
    EXPECT_EQ(obj.sendMessage("Add", int32_t{3}), 2);
    EXPECT_EQ(a->pings, 3);
    EXPECT_EQ(b->pings, 3);
    // Nobody has it: nothing happens and no error line is written.
    fc::LogCapture capture;
    EXPECT_EQ(obj.sendMessage("DriveHoverBoard"), 0);
    EXPECT_EQ(capture.errorCount(), 0);
}

namespace {

// Overrides only the late hook; a subclass that adds nothing inherits it.
class LateOnly : public fc::Component {
    FC_COMPONENT(LateOnly, fc::Component)
public:
    // Must be set before the first frame: unlike `Probe`, the hook uses it without a null check.
    ProbeLog* log = nullptr;
    void onLateFrame() override { log->add(gameObject().name, "late"); }
};
void LateOnly::describe(fc::ClassBuilder<LateOnly>&) {}

class LateHeir : public LateOnly {
    FC_COMPONENT(LateHeir, LateOnly)
};
void LateHeir::describe(fc::ClassBuilder<LateHeir>&) {}

} // namespace

TEST(Lifecycle, each_hook_walks_its_overriders_in_the_order_they_became_live) {
    // The mask lists the per-frame hooks a class overrides or inherits. Probe also overrides
    // create, enable and others, but those are not part of it.
    EXPECT_EQ(LateOnly::staticClass().hooks, fc::kHookLateFrame);
    EXPECT_EQ(LateHeir::staticClass().hooks, fc::kHookLateFrame);
    EXPECT_EQ(Probe::staticClass().hooks,
              fc::kHookPhysicsStep | fc::kHookFrame | fc::kHookLateFrame);

    ProbeLog log;
    fc::Engine engine;
    Probe* a = addProbe(engine, log, "a");
    Probe* b = addProbe(engine, log, "b");
    engine.createObject("heir")->addComponent<LateHeir>()->log = &log;
    engine.frame(0.02f);
    // c becomes live before b comes back; c starts only at the next frame, yet keeps its place.
    Probe* c = addProbe(engine, log, "c");
    // Disabling removes b from the lists and enabling appends it again. The late order goes from
    // a, b, heir to a, heir, c, b; the frame order is the same without heir, which has no frame
    // hook.
    b->setEnabled(false);
    b->setEnabled(true);
    log.calls.clear();
    engine.frame(0.02f);
    std::vector<std::string> frames, lates;
    for (const auto& call : log.calls) {
        if (call.ends_with(".frame")) frames.push_back(call);
        if (call.ends_with(".late")) lates.push_back(call);
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"a.frame", "c.frame", "b.frame"}));
    EXPECT_EQ(lates, (std::vector<std::string>{"a.late", "heir.late", "c.late", "b.late"}));
    EXPECT_EQ(log.of("c").front(), "start"); // before any other hook of that frame

    // Disabled or destroyed, a component leaves every list at once.
    a->setEnabled(false);
    // The object itself lives until the end of the frame, but c must get no hook in the meantime.
    engine.destroy(&c->gameObject());
    log.calls.clear();
    engine.frame(0.02f);
    EXPECT_EQ(log.count("a.frame") + log.count("c.frame") + log.count("c.late"), 0);
    EXPECT_EQ(log.count("b.frame"), 1);
}
