/*
 * Passes state reports from any thread to the listeners through the main-thread queue. The stored
 * state changes at delivery, not at the report, so state() lags until the next drain.
 */
#include "platform/services/AppStateNotifier.h"

#include "platform/core/Engine.h"
#include "platform/services/MainThreadQueue.h"

#include <vector>

namespace fc {

const char* appStateName(AppState state) {
    return state == AppState::Foreground ? "Foreground" : "Background";
}

AppStateNotifier::AppStateNotifier(Engine& engine) : engine_(engine) {}

int AppStateNotifier::subscribe(Listener listener) {
    // Ids only grow, and the map is walked in id order, so listeners hear a change in the order
    // they subscribed.
    listeners_[nextId_] = std::move(listener);
    return nextId_++;
}

void AppStateNotifier::unsubscribe(int id) {
    listeners_.erase(id);
}

void AppStateNotifier::report(AppState state) {
    engine_.service<MainThreadQueue>().post([this, state] { deliver(state); });
}

void AppStateNotifier::deliver(AppState state) {
    // Set first, so a listener that asks state() sees the new value.
    state_ = state;
    // A listener may unsubscribe itself or others while hearing the change.
    std::vector<int> ids;
    for (const auto& [id, fn] : listeners_)
        ids.push_back(id);
    for (int id : ids) {
        auto it = listeners_.find(id);
        if (it != listeners_.end() && it->second) {
            // The copy keeps the function alive if the listener unsubscribes itself during the
            // call.
            Listener fn = it->second;
            fn(state);
        }
    }
}

} // namespace fc
