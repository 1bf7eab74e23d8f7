#pragma once
// The reward operation of the panel that asked for a rewarded ad, held weakly: a reward that
// arrives after the panel is gone (its scene unloaded) is dropped with a log line instead of
// calling a freed panel.
#include "platform/core/Component.h"

#include <functional>
#include <string>

class RewardCallBack {
public:
    RewardCallBack() = default;
    // `fn` runs only while `owner` is alive.
    RewardCallBack(const fc::Component& owner, std::function<void()> fn, std::string what = "");
    // The named operation `op` of `owner` (such as a panel's "ReviveHero").
    static RewardCallBack operation(const fc::Component& owner, std::string op);

    // A callback was given (its owner may be gone since).
    explicit operator bool() const { return static_cast<bool>(fn_); }
    bool ownerAlive() const { return static_cast<bool>(owner_); }
    // Runs the callback when its owner lives; otherwise logs that the reward is dropped.
    // Returns whether it ran.
    bool run() const;

private:
    fc::Handle<fc::Component> owner_;
    std::function<void()> fn_;
    std::string what_;
};
