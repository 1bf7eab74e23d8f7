#pragma once
// Makes its object one of the traffic: while live it is in the traffic system's list of
// cars or people, which cars keep their gap to and people step around. Game code that
// takes an object out of the traffic (a car the hero drives, a walker turned hostile)
// switches this off together with the object's driver or walker.
#include "platform/core/Component.h"
#include "platform/kits/TrafficSystem.h"

#include <string>

namespace fc {

class Rigidbody;
class TrafficCarAI;
class TrafficWalker;

class TrafficAgent : public Component {
    FC_COMPONENT(TrafficAgent, fc::Component)
public:
    std::string kind = "car"; // "car" or "person"

    TrafficKind trafficKind() const { return kind_; }
    // The velocity it moves with: the body's for a car, the walker's for a person.
    Vec3 velocity() const;
    TrafficCarAI* carAI() const { return ai_.get(); }
    TrafficWalker* walker() const { return walker_.get(); }
    Rigidbody* body() const { return body_.get(); }

    // Finds the car AI, walker and body on the object again (they call it when enabled).
    void findParts();

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    TrafficKind kind_ = TrafficKind::Car;
    Handle<TrafficCarAI> ai_;
    Handle<TrafficWalker> walker_;
    Handle<Rigidbody> body_;
    bool registered_ = false;
};

} // namespace fc
