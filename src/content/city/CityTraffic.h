#pragma once
// Hands the generated city's lanes and pavements to the traffic kit: on the traffic
// spawner's object, at creation, it converts the city's LaneGraph and WalkGraph into a
// TrafficGraph (junction boxes from the intersections, crossings marked and dipped to the
// road) and gives it to the engine's TrafficSystem.
#include "content/city/CityLayout.h"
#include "platform/core/Component.h"
#include "platform/kits/TrafficGraph.h"

namespace fc {

class CityGenerator;

class CityTraffic : public Component {
    FC_COMPONENT(CityTraffic, Component)
public:
    Handle<CityGenerator> city; // the first generated city when empty

    void onCreate() override;
};

// The traffic graph of a city layout; `kerbHeight` is how far crossings dip to the road.
TrafficGraph trafficGraphOf(const CityLayout& layout, float kerbHeight);

} // namespace fc
