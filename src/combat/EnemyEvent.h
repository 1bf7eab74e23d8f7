#pragma once
// One of the hero's combat events (OnTrajectory, OnHit, OnCounterAttack) or an enemy's own:
// listeners keyed by their owner, heard in subscription order. A raise walks the list as it
// stood when the raise began without copying it, so raising allocates nothing; listeners
// removed during a raise are skipped and dropped afterwards.
#include <cstddef>
#include <functional>
#include <vector>

class EnemyScript;

class EnemyEvent {
public:
    using Listener = std::function<void(EnemyScript*)>;

    void AddListener(const void* owner, Listener fn) {
        if (fn) listeners_.push_back({owner, std::move(fn)});
    }
    // Drops every listener of `owner`.
    void RemoveListener(const void* owner) {
        for (Entry& e : listeners_)
            if (e.owner == owner) e.owner = nullptr;
        if (depth_ == 0) compact();
    }
    void Invoke(EnemyScript* enemy) {
        const size_t n = listeners_.size();
        ++depth_;
        for (size_t i = 0; i < n && i < listeners_.size(); ++i)
            if (listeners_[i].owner) listeners_[i].fn(enemy);
        if (--depth_ == 0) compact();
    }
    size_t ListenerCount() const {
        size_t n = 0;
        for (const Entry& e : listeners_)
            n += e.owner != nullptr;
        return n;
    }

private:
    struct Entry {
        const void* owner;
        Listener fn;
    };
    void compact() {
        std::erase_if(listeners_, [](const Entry& e) { return e.owner == nullptr; });
    }
    std::vector<Entry> listeners_;
    int depth_ = 0;
};
