#pragma once
// The kill-counting tasks' subscription to the hub's EnemyKilled: at most one per task, so a
// second Init does not count each kill twice.
#include "level/EventManager.h"

template <class Task>
void listenForKills(Task* task, bool on) {
    const auto listener = EventManager::Listener(task, &Task::EnemyKilled);
    EventManager::Unsubscribe(GameEvent::EnemyKilled, listener);
    if (on) EventManager::Subscribe(GameEvent::EnemyKilled, listener);
}
