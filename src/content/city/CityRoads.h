#pragma once
// The city's lanes as the car kit's road graph: each lane gives its start and end points
// and the edge between them, each turn an edge from a lane's end to the next lane's start.
// Node 2i is lane i's start, node 2i + 1 its end.
#include "content/city/CityLayout.h"
#include "platform/kits/RoadGraph.h"

namespace fc {

RoadGraph roadGraphOf(const LaneGraph& lanes);

} // namespace fc
