/*
 * Keeps one listener list per game event and calls it when the event is raised. The hub's named
 * operations all lead to Raise, which drops dead listeners, copies the list and calls the copy.
 * The lists are static and shared by all hubs, so subscribing needs no instance.
 */
#include "level/EventManager.h"

#include "platform/core/Trace.h"

#include <algorithm>

fc::Handle<EventManager> EventManager::instance_;

namespace {
// Indexed by the enum's value, so the order must match GameEvent. The assertion below catches a
// missing name but not two swapped ones.
constexpr const char* kNames[] = {"EnemyKilled",
                                  "CivilianKilled",
                                  "CarDestroyed",
                                  "PoliceManKilled",
                                  "PoliceCarDestroyed",
                                  "PropDestroyed",
                                  "MissionIsComplete",
                                  "MissionIsFailed",
                                  "CivilianCarDestroyed",
                                  "TrafficLightDestroyed",
                                  "StreetLightDestroyed",
                                  "CityPropDestroyed",
                                  "CashPicked",
                                  "HealthUsed",
                                  "VestUsed",
                                  "HeroDead"};
static_assert(std::size(kNames) == static_cast<size_t>(GameEvent::Count));

// An empty life token never counts as dead, so such a listener stays until it is unsubscribed.
bool dead(const EventManager::ActionEvent& l) {
    return l.life && !l.life->alive;
}
} // namespace

const char* gameEventName(GameEvent e) {
    // The event must be below Count, which itself has no name.
    return kNames[static_cast<size_t>(e)];
}

void EventManager::describe(fc::ClassBuilder<EventManager>& c) {
    c.op("EnemyIsKilled", &EventManager::EnemyIsKilled);
    c.op("CivilianIsKilled", &EventManager::CivilianIsKilled);
    c.op("CarIsDestroyed", &EventManager::CarIsDestroyed);
    c.op("PoliceManIsKilled", &EventManager::PoliceManIsKilled);
    c.op("PoliceCarIsDestroyed", &EventManager::PoliceCarIsDestroyed);
    c.op("PropIsDestroyed", &EventManager::PropIsDestroyed);
    c.op("CompleteMission", &EventManager::CompleteMission);
    c.op("FailMission", &EventManager::FailMission);
    c.op("CivilianCarIsDestroyed", &EventManager::CivilianCarIsDestroyed);
    c.op("TrafficLightIsDestroyed", &EventManager::TrafficLightIsDestroyed);
    c.op("StreetLightIsDestroyed", &EventManager::StreetLightIsDestroyed);
    c.op("CityPropIsDestroyed", &EventManager::CityPropIsDestroyed);
    c.op("CashIsPicked", &EventManager::CashIsPicked);
    c.op("HealthIsUsed", &EventManager::HealthIsUsed);
    c.op("VestIsUsed", &EventManager::VestIsUsed);
    c.op("HeroIsDead", &EventManager::HeroIsDead);
}

std::array<EventManager::List, static_cast<size_t>(GameEvent::Count)>& EventManager::lists() {
    // Built on first use, so a subscription made before any hub exists still finds its list.
    static std::array<List, static_cast<size_t>(GameEvent::Count)> all;
    return all;
}

void EventManager::onStart() {
    // The first live hub keeps the role; a later one takes over only if it starts after that hub
    // is gone.
    if (!instance_) instance_ = handleAs<EventManager>();
}

void EventManager::Subscribe(GameEvent e, ActionEvent listener) {
    List& list = lists()[static_cast<size_t>(e)];
    std::erase_if(list, dead);
    list.push_back(std::move(listener));
}

void EventManager::Unsubscribe(GameEvent e, const ActionEvent& listener) {
    List& list = lists()[static_cast<size_t>(e)];
    // Removes the last subscription of that listener, as delegate lists do.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (*it == listener) {
            // A reverse iterator's base lies one past its element, so stepping on first yields the
            // element itself. Removing A from A, B, A leaves A, B.
            list.erase(std::next(it).base());
            break;
        }
    std::erase_if(list, dead);
}

size_t EventManager::ListenerCount(GameEvent e) {
    List& list = lists()[static_cast<size_t>(e)];
    std::erase_if(list, dead);
    return list.size();
}

void EventManager::Raise(GameEvent e) {
    fc::trace("event", {{"name", gameEventName(e)}});
    List& list = lists()[static_cast<size_t>(e)];
    std::erase_if(list, dead);
    // Listeners may subscribe or unsubscribe while running, which would invalidate iteration over
    // the live list.
    const List snapshot = list; // subscriptions made now count from the next raise
    // Death is tested again before each call, because an earlier listener may have destroyed a
    // later one's component.
    for (const auto& l : snapshot)
        if (!dead(l)) l.call();
}
