/*
 * Pairs a callback with a weak handle to its owner and a label for the log; run() tests the
 * callback first, then the owner, and calls only if both hold.
 */
#include "services/RewardCallBack.h"

#include "platform/core/Log.h"

RewardCallBack::RewardCallBack(const fc::Component& owner, std::function<void()> fn,
                               std::string what)
    : owner_(owner.handle()), fn_(std::move(fn)), what_(std::move(what)) {
    if (what_.empty()) what_ = owner.classInfo().name;
}

RewardCallBack RewardCallBack::operation(const fc::Component& owner, std::string op) {
    fc::Handle<fc::Component> target = owner.handle();
    // The label joins class and operation name, so the log line tells which reward was lost.
    const std::string what = owner.classInfo().name + "." + op;
    return RewardCallBack(
        owner,
        [target, op] {
            if (fc::Component* c = target.get()) c->call(op);
        },
        what);
}

bool RewardCallBack::run() const {
    if (!fn_) return false;
    if (!owner_) {
        fc::logError("Reward dropped: " + what_ + " is gone");
        return false;
    }
    auto fn = fn_; // the callback may replace this one
    fn();
    return true;
}
