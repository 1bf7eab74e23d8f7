// The gameplay event hub.
#include "level/EventManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Trace.h"

#include <gtest/gtest.h>

namespace {

// A kill-counting listener that subscribes while enabled.
class Counter : public fc::Component {
    FC_COMPONENT(Counter, fc::Component)
public:
    // Borrowed from the test and optional: when it is null the listener only counts. The vector
    // has to outlive the raises that reach this counter.
    std::vector<std::string>* order = nullptr;
    int kills = 0;
    void OnKill() {
        ++kills;
        if (order) order->push_back(gameObject().name);
    }
    void onEnable() override {
        EventManager::Subscribe(GameEvent::EnemyKilled,
                                EventManager::Listener(this, &Counter::OnKill));
    }
    // Builds a new Listener for the same object and method, so the hub must match by those and not
    // by the identity of the value that was subscribed.
    void onDisable() override {
        EventManager::Unsubscribe(GameEvent::EnemyKilled,
                                  EventManager::Listener(this, &Counter::OnKill));
    }
};
void Counter::describe(fc::ClassBuilder<Counter>&) {}

struct EventManagerTest : ::testing::Test {
    fc::Engine engine;
    EventManager* hub = nullptr;
    void SetUp() override {
        hub = engine.createObject("EventManager")->addComponent<EventManager>();
        // The hub registers itself when it starts, so one frame has to pass before Instance() can
        // return it.
        engine.frame(0.02f);
    }
    Counter* counter(const std::string& name, std::vector<std::string>* order = nullptr) {
        // Adding the component enables it and so subscribes it at once. Setting order afterwards
        // is early enough, because it is read only when an event arrives.
        auto* c = engine.createObject(name)->addComponent<Counter>();
        c->order = order;
        return c;
    }
};

} // namespace

TEST_F(EventManagerTest, listeners_run_in_subscription_order_and_disabled_ones_stop_counting) {
    std::vector<std::string> order;
    Counter* a = counter("a", &order);
    Counter* b = counter("b", &order);
    ASSERT_EQ(EventManager::Instance(), hub);
    hub->EnemyIsKilled();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    // Disabling goes through onDisable(), so the second raise reaches b alone and the kills end at
    // 1 and 2.
    a->setEnabled(false);
    hub->EnemyIsKilled();
    EXPECT_EQ(a->kills, 1);
    EXPECT_EQ(b->kills, 2);
    hub->CityPropIsDestroyed(); // no listener: nothing happens
}

// One subscription comes from enabling the counter and one from the explicit call, so a single
// kill counts twice.
TEST_F(EventManagerTest, the_same_listener_twice_runs_twice_and_unknown_unsubscribes_do_nothing) {
    Counter* a = counter("a");
    EventManager::Subscribe(GameEvent::EnemyKilled, EventManager::Listener(a, &Counter::OnKill));
    hub->EnemyIsKilled();
    EXPECT_EQ(a->kills, 2);
    Counter* other = counter("other");
    other->setEnabled(false);
    // other has already left the list when it was disabled, so this second removal finds nothing
    // and must leave the two entries of a in place.
    EventManager::Unsubscribe(GameEvent::EnemyKilled,
                              EventManager::Listener(other, &Counter::OnKill));
    EXPECT_EQ(EventManager::ListenerCount(GameEvent::EnemyKilled), 2u);
    // The disable hook unsubscribes once and the explicit call below once more, which together
    // empty the list. Disabling again changes nothing.
    a->setEnabled(false);
    a->setEnabled(false);
    EventManager::Unsubscribe(GameEvent::EnemyKilled, EventManager::Listener(a, &Counter::OnKill));
    EXPECT_EQ(EventManager::ListenerCount(GameEvent::EnemyKilled), 0u);
}

// The switching listener is subscribed after a, and in the middle of the raise it takes a off the
// list and puts late on. The raise must neither trip over the change nor reach the newcomer, who
// gets the next one.
TEST_F(EventManagerTest, changes_during_a_raise_count_from_the_next_raise) {
    Counter* a = counter("a");
    Counter* late = counter("late");
    late->setEnabled(false);
    struct Switcher {
        Counter *off, *on;
        void run() {
            off->setEnabled(false);
            on->setEnabled(true);
        }
    } sw{a, late};
    EventManager::Subscribe(GameEvent::EnemyKilled, {&sw, "switch", nullptr, [&sw] { sw.run(); }});
    hub->EnemyIsKilled();
    EXPECT_EQ(a->kills, 1);    // was in the snapshot
    EXPECT_EQ(late->kills, 0); // joined during the raise
    // Leaves the callable empty, as the object and the name identify the entry. It must go before
    // the test ends, because the lists belong to the class and the lambda refers to the local sw.
    EventManager::Unsubscribe(GameEvent::EnemyKilled, {&sw, "switch", nullptr, {}});
    hub->EnemyIsKilled();
    EXPECT_EQ(late->kills, 1);
    late->setEnabled(false);
}

// Counter's disable hook gives up only its EnemyKilled subscription, so the one for
// MissionIsComplete is still listed when the object is destroyed.
TEST_F(EventManagerTest, destroyed_listeners_leave_the_class_level_lists) {
    Counter* a = counter("a");
    // Destroyed without its disable hook ever unsubscribing it (as a scene unload could).
    EventManager::Subscribe(GameEvent::MissionIsComplete,
                            EventManager::Listener(a, &Counter::OnKill));
    engine.destroy(&a->gameObject());
    // The frame lets the destruction take effect before the event is raised.
    engine.frame(0.02f);
    hub->CompleteMission(); // must not reach the freed listener
    EXPECT_EQ(EventManager::ListenerCount(GameEvent::MissionIsComplete), 0u);
    EXPECT_EQ(EventManager::ListenerCount(GameEvent::EnemyKilled), 0u);
}

// A hub that is not the registered one can still raise events, and they are traced like the
// others; only Instance() keeps to the first.
TEST_F(EventManagerTest, the_first_hub_to_start_stays_registered_and_raises_are_traced) {
    auto* second = engine.createObject("Hub2")->addComponent<EventManager>();
    engine.frame(0.02f);
    EXPECT_EQ(EventManager::Instance(), hub);
    std::vector<std::string> names;
    fc::setTraceSink([&names](std::string_view type, fc::json f) {
        if (type == "event") names.push_back(f["name"]);
    });
    second->CivilianIsKilled();
    second->PoliceManIsKilled();
    // The sink writes to the local names by reference, so it is taken out before that vector goes
    // away.
    fc::setTraceSink(nullptr);
    EXPECT_EQ(names, (std::vector<std::string>{"CivilianKilled", "PoliceManKilled"}));
    engine.destroy(&hub->gameObject());
    engine.frame(0.02f);
    // The second hub is still alive but does not move up when the registered one is destroyed.
    EXPECT_EQ(EventManager::Instance(), nullptr);
}
