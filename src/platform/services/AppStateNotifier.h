#pragma once
// The application's foreground/background changes, as the device reports them. The desktop
// app reports focus loss and return; listeners hear each report on the main thread.
#include <functional>
#include <map>

namespace fc {

class Engine;

enum class AppState { Foreground, Background };
// "Foreground" or "Background".
const char* appStateName(AppState state);

class AppStateNotifier {
public:
    using Listener = std::function<void(AppState)>;

    explicit AppStateNotifier(Engine& engine);

    // Returns an id for unsubscribe.
    int subscribe(Listener listener);
    void unsubscribe(int id);
    size_t listenerCount() const { return listeners_.size(); }

    // Called by the app (any thread); delivered at the next drain of the main-thread queue.
    void report(AppState state);
    AppState state() const { return state_; }

private:
    void deliver(AppState state);

    Engine& engine_;
    std::map<int, Listener> listeners_;
    int nextId_ = 1;
    AppState state_ = AppState::Foreground;
};

} // namespace fc
