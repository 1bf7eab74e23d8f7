/*
 * Flattens the lanes into pairs of points and joins them by index, so the edges rest on the nodes
 * being pushed in lane order, start before end.
 */
#include "content/city/CityRoads.h"

#include "platform/core/Log.h"

#include <string>

namespace fc {

RoadGraph roadGraphOf(const LaneGraph& lanes) {
    RoadGraph g;
    const int count = static_cast<int>(lanes.lanes.size());
    g.nodes.reserve(lanes.lanes.size() * 2);
    for (const CityLane& lane : lanes.lanes) {
        g.nodes.push_back(lane.start);
        g.nodes.push_back(lane.end);
    }
    for (int i = 0; i < count; ++i) {
        g.edges.push_back({2 * i, 2 * i + 1});
        for (int next : lanes.lanes[static_cast<size_t>(i)].next) {
            if (next < 0 || next >= count) {
                logError("city roads: lane " + std::to_string(i) + " turns into missing lane " +
                         std::to_string(next) + "; turn left out");
                continue;
            }
            // If lane 3 turns into lane 5, this adds the edge 7 to 10: the end of lane 3 to the
            // start of lane 5.
            g.edges.push_back({2 * i + 1, 2 * next});
        }
    }
    return g;
}

} // namespace fc
