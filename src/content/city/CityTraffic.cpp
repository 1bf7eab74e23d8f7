/*
 * On creation the component finds a generated city, builds two graphs from its layout and hands
 * each to an engine service. trafficGraphOf makes the one with lanes, junctions and walks, while
 * roadGraphOf makes the plainer lane graph that cars are routed on. The layout is read this one
 * time, so the city has to be generated before onCreate runs; otherwise neither service is given a
 * graph.
 */
#include "content/city/CityTraffic.h"

#include "content/city/CityGenerator.h"
#include "content/city/CityRoads.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/kits/RoadNetwork.h"
#include "platform/kits/TrafficSystem.h"

#include <algorithm>

namespace fc {

void CityTraffic::describe(ClassBuilder<CityTraffic>& c) {
    c.field("city", &CityTraffic::city);
}

TrafficGraph trafficGraphOf(const CityLayout& layout, float kerbHeight) {
    TrafficGraph g;
    g.lanes.reserve(layout.lanes.lanes.size());
    for (const CityLane& l : layout.lanes.lanes) {
        TrafficLane t;
        t.start = l.start;
        t.end = l.end;
        t.speed = l.speed;
        t.width = l.width;
        t.junction = l.toIntersection;
        // Successor indices carry over unchanged because the lanes are pushed in layout order.
        t.next = l.next;
        g.lanes.push_back(std::move(t));
    }
    // A junction is a centre and one half size taken from the longer side: an area of 12 by 8
    // gives 6.
    for (const CityIntersection& n : layout.lanes.intersections)
        g.junctions.push_back({n.center, std::max(n.area.width(), n.area.depth()) / 2});
    g.walkNodes = layout.walk.nodes;
    // Walk nodes come four to a block (its corners); an edge between two blocks crosses a road.
    for (const auto& e : layout.walk.edges) {
        // Integer division gives the block: nodes 3 and 4 lie in blocks 0 and 1, so their edge
        // crosses a road, while 4 and 7 share block 1.
        const bool crossing = e[0] / 4 != e[1] / 4;
        g.walkEdges.push_back({e[0], e[1], crossing, crossing ? kerbHeight : 0.0f});
    }
    return g;
}

void CityTraffic::onCreate() {
    CityGenerator* gen = city.get();
    if (!gen) gen = engine().findFirst<CityGenerator>();
    // A generator named in the field but without a city yet ends here too; no other one is
    // searched for in its place.
    if (!gen || !gen->generated()) {
        logError("CityTraffic on \"" + gameObject().name +
                 "\": no generated city; no traffic graph");
        return;
    }
    engine().service<TrafficSystem>().setGraph(
        trafficGraphOf(gen->layout(), gen->params().curbHeight), gameObject().name);
    // The same lanes route the AI cars (the police) that chase over the roads.
    engine().service<RoadNetwork>().setGraph(roadGraphOf(gen->layout().lanes));
}

} // namespace fc
