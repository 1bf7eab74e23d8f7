#pragma once
// Delayed calls of a component's named operations ("ResetThrowRope" after 0.75 s), on game
// time. They keep running while their component is disabled and die with it; the same name
// scheduled twice runs twice.
#include "platform/core/Handle.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

#include <vector>

namespace fc {

class DelayedCalls {
public:
    explicit DelayedCalls(const Time& time) : time_(time) {}

    void schedule(Component& target, const OpInfo& op, float delaySeconds, OpArg arg = {});
    // Calls every entry that is due, in due-time order (ties in scheduling order). Calls
    // scheduled while firing wait for the next pass.
    void fire();
    size_t pending() const { return heap_.size(); }

private:
    struct Entry {
        double due;
        uint64_t order;
        Handle<Component> target;
        const OpInfo* op;
        uint32_t epoch;
        OpArg arg;
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.due != b.due ? a.due > b.due : a.order > b.order;
        }
    };
    const Time& time_;
    std::vector<Entry> heap_;
    uint64_t nextOrder_ = 0;
};

} // namespace fc
