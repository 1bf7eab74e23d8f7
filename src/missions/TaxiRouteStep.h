#pragma once
// What the pick and the drop steps of a taxi mission share: the stop they wake and the route
// line that leads the taxi to it; ending either clears its stop and hides the line.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class TaxiBusStop;

class TaxiRouteStep : public fc::Component {
    FC_COMPONENT(TaxiRouteStep, fc::Component)
public:
    fc::Handle<fc::GameObject> navPoint; // where the route line leads
    fc::Handle<TaxiBusStop> busStop;

    void EndMission();

protected:
    void initStop(bool isPick, bool isDrop);
};

namespace taxiroute {
// The gameplay screen's route line from the hero to `target`.
void show(fc::GameObject* target);
void hide();
} // namespace taxiroute
