#pragma once
// The gameplay scene's publish/subscribe hub. Raisers call the instance's raise operations;
// listeners subscribe class-level (the lists outlive the hub and scene loads) and are called
// synchronously in subscription order. A raise calls a snapshot of the list, and listeners
// whose component is destroyed drop out, so a reloaded scene never reaches a freed one.
#include "platform/core/Component.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

enum class GameEvent {
    EnemyKilled,
    CivilianKilled,
    CarDestroyed,
    PoliceManKilled,
    PoliceCarDestroyed,
    PropDestroyed,
    MissionIsComplete,
    MissionIsFailed,
    CivilianCarDestroyed,
    TrafficLightDestroyed,
    StreetLightDestroyed,
    CityPropDestroyed,
    CashPicked,
    HealthUsed,
    VestUsed,
    HeroDead,
    Count
};

const char* gameEventName(GameEvent e);

class EventManager : public fc::Component {
    FC_COMPONENT(EventManager, fc::Component)
public:
    // A listener: a call and the identity that unsubscribing compares.
    struct ActionEvent {
        const void* owner = nullptr;
        std::string method;                  // identifies the handler within its owner
        std::shared_ptr<fc::LifeToken> life; // empty: lives for ever
        std::function<void()> call;
        bool operator==(const ActionEvent& o) const {
            return owner == o.owner && method == o.method;
        }
    };

    // A listener calling `method` of a component; it drops out once the component is destroyed.
    template <class C>
    static ActionEvent Listener(C* component, void (C::*method)()) {
        std::string key(sizeof method, '\0');
        std::memcpy(key.data(), &method, sizeof method);
        fc::Handle<C> h = component->template handleAs<C>();
        return {component, key, h.token(), [h, method] {
                    if (C* c = h.get()) (c->*method)();
                }};
    }

    static EventManager* Instance() { return instance_.get(); }

    // Subscribing the same listener twice makes it run twice; unsubscribing one that is not
    // subscribed does nothing. Changes during a raise count from the next raise.
    static void Subscribe(GameEvent e, ActionEvent listener);
    static void Unsubscribe(GameEvent e, const ActionEvent& listener);
    static size_t ListenerCount(GameEvent e);

    void EnemyIsKilled() { Raise(GameEvent::EnemyKilled); }
    void CivilianIsKilled() { Raise(GameEvent::CivilianKilled); }
    void CarIsDestroyed() { Raise(GameEvent::CarDestroyed); }
    void PoliceManIsKilled() { Raise(GameEvent::PoliceManKilled); }
    void PoliceCarIsDestroyed() { Raise(GameEvent::PoliceCarDestroyed); }
    void PropIsDestroyed() { Raise(GameEvent::PropDestroyed); }
    void CompleteMission() { Raise(GameEvent::MissionIsComplete); }
    void FailMission() { Raise(GameEvent::MissionIsFailed); }
    void CivilianCarIsDestroyed() { Raise(GameEvent::CivilianCarDestroyed); }
    void TrafficLightIsDestroyed() { Raise(GameEvent::TrafficLightDestroyed); }
    void StreetLightIsDestroyed() { Raise(GameEvent::StreetLightDestroyed); }
    void CityPropIsDestroyed() { Raise(GameEvent::CityPropDestroyed); }
    void CashIsPicked() { Raise(GameEvent::CashPicked); }
    void HealthIsUsed() { Raise(GameEvent::HealthUsed); }
    void VestIsUsed() { Raise(GameEvent::VestUsed); }
    void HeroIsDead() { Raise(GameEvent::HeroDead); }

    // Calls every listener of `e` in subscription order, and traces the raise.
    void Raise(GameEvent e);

    void onStart() override;

private:
    using List = std::vector<ActionEvent>;
    static std::array<List, static_cast<size_t>(GameEvent::Count)>& lists();
    static fc::Handle<EventManager> instance_;
};
