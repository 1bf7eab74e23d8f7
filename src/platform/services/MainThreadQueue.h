#pragma once
// Work handed to the main thread: platform services (ads, remote settings, analytics, the
// application state) may report from any thread; what they post runs in the frame's
// animation phase, where game code may touch scene objects.
#include <functional>
#include <mutex>
#include <vector>

namespace fc {

class Engine;

class MainThreadQueue {
public:
    explicit MainThreadQueue(Engine& engine);
    ~MainThreadQueue();
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // Safe from any thread.
    void post(std::function<void()> work);
    // Runs what was posted before the call; work posted meanwhile waits for the next drain.
    void drain();
    size_t pending() const;

private:
    Engine& engine_;
    int system_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> items_;
};

} // namespace fc
