#pragma once
// Registered drawables of one kind: components add themselves while enabled, so a frame
// walks only what can be drawn.
#include <algorithm>
#include <vector>

namespace fc {

template <class T>
class RenderList {
public:
    void add(T* item) {
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
    void remove(T* item) { std::erase(items_, item); }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
};

} // namespace fc
