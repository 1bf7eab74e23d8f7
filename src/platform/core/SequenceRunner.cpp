/*
 * Drives coroutines whose frames it owns from start() until they end or are stopped. An awaitable
 * writes what it waits for into the promise, and the two resume passes compare that with the clock
 * and step those that are due. Entries can be added or stopped from inside a running sequence, so
 * iterating_ counts the nested passes and dead slots are erased only when it is back to 0.
 */
#include "platform/core/SequenceRunner.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"

#include <exception>

namespace fc {

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

// Returning normally sends the coroutine on to its final suspend point, so step() sees it as done
// and frees it; the exception does not reach the frame loop.
void SequencePromise::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        logError(std::string("timed sequence stopped by an exception: ") + e.what());
    } catch (...) {
        logError("timed sequence stopped by an unknown exception");
    }
}

double sequenceGameClock(const SequencePromise& p) {
    return p.runner->time().time;
}
double sequenceRealClock(const SequencePromise& p) {
    return p.runner->time().unscaledTime;
}
uint64_t sequenceFrame(const SequencePromise& p) {
    return p.runner->time().frameCount;
}

SequenceRunner::~SequenceRunner() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
}

uint64_t SequenceRunner::start(Component* owner, Sequence sequence) {
    auto h = sequence.release();
    if (!h) return 0;
    // Must be set before the first step, because the awaitables read their clocks through the
    // runner.
    h.promise().runner = this;
    const uint64_t id = nextId_++;
    entries_.push_back({id, owner, h});
    if (owner) ++owner->runningSequences_;
    ++iterating_; // keep indices stable while it runs
    step(entries_.size() - 1);
    --iterating_;
    bool alive = false;
    for (const auto& e : entries_)
        if (e.id == id) alive = e.handle != nullptr;
    if (!iterating_) compact();
    return alive ? id : 0;
}

void SequenceRunner::step(size_t index) {
    // The handle is copied because the resumed code may start another sequence and move the
    // entries in memory.
    auto h = entries_[index].handle;
    entries_[index].inside = true;
    entries_[index].handle.promise().wait = WaitKind::None;
    h.resume();
    Entry& e = entries_[index]; // may have moved: the vector can grow while it ran
    e.inside = false;
    if (h.done() || e.stopped) finish(e);
}

void SequenceRunner::finish(Entry& e) {
    if (!e.handle) return;
    e.handle.destroy();
    e.handle = {};
    // Balances the increment in start(); stopAll relies on this count to return early for owners
    // with nothing running.
    if (e.owner) --const_cast<Component*>(e.owner)->runningSequences_;
}

void SequenceRunner::stop(uint64_t id) {
    for (auto& e : entries_) {
        if (e.id != id || !e.handle) continue;
        e.stopped = true;
        // A sequence that stops itself is still on the call stack, and its frame must not be
        // destroyed there. It is only marked, and step() finishes it once resume returns.
        if (!e.inside) finish(e);
    }
    if (!iterating_) compact();
}

void SequenceRunner::stopAll(const Component* owner) {
    if (owner && owner->runningSequences_ == 0) return;
    for (auto& e : entries_) {
        if (e.owner != owner || !e.handle) continue;
        e.stopped = true;
        if (!e.inside) finish(e);
    }
    if (!iterating_) compact();
}

bool SequenceRunner::due(const SequencePromise& p) const {
    switch (p.wait) {
    case WaitKind::GameSeconds:
        return time_.time >= p.until;
    case WaitKind::RealSeconds:
        return time_.unscaledTime >= p.until;
    case WaitKind::NextFrame:
        // A wait begun in frame 10 stores 10 and is due from frame 11, so it cannot end in the
        // pass that began it.
        return time_.frameCount > p.frame;
    case WaitKind::Until:
        return !p.condition || p.condition();
    case WaitKind::None:
    case WaitKind::EndOfFrame:
        return false;
    }
    return false;
}

void SequenceRunner::resume() {
    ++iterating_;
    const size_t count = entries_.size(); // sequences started now wait for the next pass
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.handle && !e.stopped && !e.inside && due(e.handle.promise())) step(i);
    }
    --iterating_;
    if (!iterating_) compact();
}

void SequenceRunner::resumeEndOfFrame() {
    ++iterating_;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.handle && !e.stopped && !e.inside && e.handle.promise().wait == WaitKind::EndOfFrame)
            step(i);
    }
    --iterating_;
    if (!iterating_) compact();
}

void SequenceRunner::compact() {
    // Moves later entries down, so it may run only while no caller holds an index, that is with
    // iterating_ at 0.
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

size_t SequenceRunner::running() const {
    size_t n = 0;
    for (const auto& e : entries_)
        n += e.handle != nullptr;
    return n;
}

} // namespace fc
