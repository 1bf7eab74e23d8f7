#pragma once
// Timed sequences: C++20 coroutines owned by a component, resumed once a frame after the
// frame hooks. A sequence runs synchronously up to its first wait when it is started, and
// stops when its component is disabled, its object deactivated or destroyed.
//
//   fc::Sequence Loader::loadLater() {
//       co_await fc::WaitSeconds{2.5f};     // game time
//       co_await fc::WaitRealSeconds{1};    // real time, runs while paused
//       co_await fc::NextFrame{};
//       co_await fc::WaitUntil{[this] { return ready; }};
//   }
#include <coroutine>
#include <cstdint>
#include <functional>

namespace fc {

class SequenceRunner;

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until };

struct SequencePromise;

class Sequence {
public:
    using promise_type = SequencePromise;
    explicit Sequence(std::coroutine_handle<SequencePromise> h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Sequence& operator=(Sequence&&) = delete;
    Sequence(const Sequence&) = delete;
    ~Sequence();
    // Hands the coroutine to a runner (used by Component::startSequence).
    std::coroutine_handle<SequencePromise> release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }

private:
    std::coroutine_handle<SequencePromise> handle_;
};

struct SequencePromise {
    SequenceRunner* runner = nullptr;
    WaitKind wait = WaitKind::None;
    double until = 0;   // clock value to reach (game or real seconds)
    uint64_t frame = 0; // frame number to pass (NextFrame)
    std::function<bool()> condition;

    Sequence get_return_object() {
        return Sequence(std::coroutine_handle<SequencePromise>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
};

// Clock reads for the awaitables; defined by the runner.
double sequenceGameClock(const SequencePromise& p);
double sequenceRealClock(const SequencePromise& p);
uint64_t sequenceFrame(const SequencePromise& p);

template <WaitKind K>
struct SecondsWait {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<SequencePromise> h) const {
        auto& p = h.promise();
        p.wait = K;
        p.until =
            (K == WaitKind::GameSeconds ? sequenceGameClock(p) : sequenceRealClock(p)) + seconds;
    }
    void await_resume() const noexcept {}
};

// Waits seconds of game time (frozen at time scale 0).
using WaitSeconds = SecondsWait<WaitKind::GameSeconds>;
// Waits seconds of real time (runs while paused).
using WaitRealSeconds = SecondsWait<WaitKind::RealSeconds>;

// Waits until the next frame's sequence pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<SequencePromise> h) const {
        h.promise().wait = WaitKind::NextFrame;
        h.promise().frame = sequenceFrame(h.promise());
    }
    void await_resume() const noexcept {}
};

// Waits until the end of this frame (after rendering, before deferred destroys).
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<SequencePromise> h) const {
        h.promise().wait = WaitKind::EndOfFrame;
    }
    void await_resume() const noexcept {}
};

// Waits until the condition holds; tested once a frame in the sequence pass.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(std::coroutine_handle<SequencePromise> h) {
        h.promise().wait = WaitKind::Until;
        h.promise().condition = std::move(condition);
    }
    void await_resume() const noexcept {}
};

} // namespace fc
