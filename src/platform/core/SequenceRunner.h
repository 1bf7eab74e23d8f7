#pragma once
// Owns the running timed sequences and resumes them at the frame's fixed points.
#include "platform/core/Sequence.h"
#include "platform/core/Time.h"

#include <vector>

namespace fc {

class Component;

class SequenceRunner {
public:
    explicit SequenceRunner(const Time& time) : time_(time) {}
    ~SequenceRunner();
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;

    // Runs the sequence up to its first wait; returns its id, or 0 when it already ended.
    uint64_t start(Component* owner, Sequence sequence);
    void stop(uint64_t id);
    void stopAll(const Component* owner);
    // Resumes every sequence whose wait is over (game, real, next frame, condition).
    void resume();
    // Resumes the sequences waiting for the end of the frame.
    void resumeEndOfFrame();
    size_t running() const;
    const Time& time() const { return time_; }

private:
    struct Entry {
        uint64_t id;
        const Component* owner;
        std::coroutine_handle<SequencePromise> handle;
        bool stopped = false;
        bool inside = false; // on the call stack right now
    };
    void step(size_t index);
    void finish(Entry& e);
    void compact();
    bool due(const SequencePromise& p) const;

    const Time& time_;
    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    int iterating_ = 0;
};

} // namespace fc
