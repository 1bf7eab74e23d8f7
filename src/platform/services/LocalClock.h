#pragma once
// Local wall-clock time for things that expire after hours of real time (a loaded app-open
// ad). Tests replace the source.
#include <functional>

namespace fc {

class Engine;

class LocalClock {
public:
    explicit LocalClock(Engine&) {}

    // Seconds of local time: seconds since the epoch plus the time zone's current offset.
    double now() const;
    // Replaces the clock (tests); an empty function restores the system clock.
    void setSource(std::function<double()> source) { source_ = std::move(source); }

private:
    std::function<double()> source_;
};

} // namespace fc
