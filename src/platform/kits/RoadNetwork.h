#pragma once
// The engine's one road graph (`engine.service<RoadNetwork>()`): the game hands it the
// city's lanes once they exist, and every AI car routes over it. Without a graph AI cars
// steer straight at their targets.
#include "platform/kits/RoadGraph.h"

#include <memory>

namespace fc {

class Engine;

class RoadNetwork {
public:
    explicit RoadNetwork(Engine&) {}
    void setGraph(RoadGraph graph) { router_ = std::make_unique<RoadRouter>(std::move(graph)); }
    void clear() { router_.reset(); }
    // Null while no graph with an edge was set.
    const RoadRouter* router() const {
        return router_ && !router_->empty() ? router_.get() : nullptr;
    }

private:
    std::unique_ptr<const RoadRouter> router_;
};

} // namespace fc
