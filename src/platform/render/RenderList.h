#pragma once
// Registered drawables of one kind: components add themselves while enabled, so a frame
// walks only what can be drawn. Adding and removing are constant time (a scene of ten
// thousand renderers comes and goes at once); the list keeps the order of adding, closing
// the gaps of removed items the next time it is read.
#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace fc {

template <class T>
class RenderList {
public:
    void add(T* item) {
        if (!item || index_.count(item)) return;
        index_.emplace(item, items_.size());
        items_.push_back(item);
    }
    void remove(T* item) {
        auto it = index_.find(item);
        if (it == index_.end()) return;
        items_[it->second] = nullptr;
        index_.erase(it);
        holes_ = true;
    }
    const std::vector<T*>& items() const {
        if (holes_) compact();
        return items_;
    }
    size_t size() const { return index_.size(); }

private:
    void compact() const {
        std::erase(items_, nullptr);
        for (size_t i = 0; i < items_.size(); ++i)
            index_[items_[i]] = i;
        holes_ = false;
    }

    mutable std::vector<T*> items_;
    mutable std::unordered_map<T*, size_t> index_;
    mutable bool holes_ = false;
};

} // namespace fc
