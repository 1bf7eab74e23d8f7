/*
 * Keeps delayed calls in a heap with the earliest due time on top; schedule adds to it and fire
 * drains what is due.
 */
#include "platform/core/DelayedCalls.h"

#include "platform/core/Component.h"

#include <algorithm>

namespace fc {

void DelayedCalls::schedule(Component& target, const OpInfo& op, float delaySeconds, OpArg arg) {
    heap_.push_back({time_.time + std::max(0.0f, delaySeconds), nextOrder_++, target.handle(), &op,
                     target.invokeEpoch_, std::move(arg)});
    std::push_heap(heap_.begin(), heap_.end(), Later{});
}

void DelayedCalls::fire() {
    // Entries numbered from here on were scheduled during this pass. They are set aside, so an
    // operation that reschedules itself with zero delay cannot keep the loop going forever.
    const uint64_t limit = nextOrder_;
    std::vector<Entry> deferred;
    while (!heap_.empty() && heap_.front().due <= time_.time) {
        std::pop_heap(heap_.begin(), heap_.end(), Later{});
        Entry e = std::move(heap_.back());
        heap_.pop_back();
        if (e.order >= limit) {
            deferred.push_back(std::move(e));
            continue;
        }
        Component* c = e.target.get();
        // Dropped here: dead targets and calls cancelled since scheduling.
        if (!c || c->invokeEpoch_ != e.epoch || c->isBeingDestroyed()) continue;
        e.op->call(*c, e.arg);
    }
    for (auto& e : deferred) {
        heap_.push_back(std::move(e));
        std::push_heap(heap_.begin(), heap_.end(), Later{});
    }
}

} // namespace fc
