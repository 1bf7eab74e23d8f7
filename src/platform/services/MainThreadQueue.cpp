/*
 * Collects work under a mutex and runs it in posting order, once per drain, from a system
 * registered with the engine.
 */
#include "platform/services/MainThreadQueue.h"

#include "platform/core/Engine.h"

namespace fc {

MainThreadQueue::MainThreadQueue(Engine& engine) : engine_(engine) {
    system_ = engine_.addSystem(Phase::Animation, [this] { drain(); });
}

MainThreadQueue::~MainThreadQueue() {
    // The system's callback captures this, so it must not outlive the queue.
    engine_.removeSystem(system_);
}

void MainThreadQueue::post(std::function<void()> work) {
    if (!work) return;
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(work));
}

void MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole batch lets the work run without the lock; a job that posts again would
        // otherwise block on the mutex its own thread holds.
        batch.swap(items_);
    }
    for (auto& work : batch)
        work();
}

size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return items_.size();
}

} // namespace fc
