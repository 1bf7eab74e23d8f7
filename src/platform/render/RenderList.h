#pragma once
// Registered drawables of one kind: components add themselves while enabled, so a frame
// walks only what can be drawn. Adding and removing are constant time and allocate nothing
// once the list has grown (a pooled car switched on and off every few frames, a scene of ten
// thousand renderers coming and going at once): each drawable keeps its own place in the
// list. The list keeps the order of adding, closing the gaps of removed items the next time
// it is read.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace fc {

// The place of a drawable in its kind's list; every drawable class derives from it.
class RenderListEntry {
public:
    RenderListEntry() = default;
    // A copy is in no list until it adds itself.
    RenderListEntry(const RenderListEntry&) {}
    RenderListEntry& operator=(const RenderListEntry&) { return *this; }

private:
    template <class>
    friend class RenderList;
    static constexpr size_t kNowhere = static_cast<size_t>(-1);
    size_t renderSlot_ = kNowhere;
};

template <class T>
class RenderList {
public:
    void add(T* item) {
        if (!item) return;
        RenderListEntry& e = *item;
        if (e.renderSlot_ != RenderListEntry::kNowhere) return;
        e.renderSlot_ = items_.size();
        items_.push_back(item);
        ++size_;
    }
    void remove(T* item) {
        if (!item) return;
        RenderListEntry& e = *item;
        if (e.renderSlot_ >= items_.size() || items_[e.renderSlot_] != item) return;
        items_[e.renderSlot_] = nullptr;
        e.renderSlot_ = RenderListEntry::kNowhere;
        --size_;
        holes_ = true;
    }
    const std::vector<T*>& items() const {
        if (holes_) compact();
        return items_;
    }
    size_t size() const { return size_; }

private:
    void compact() const {
        std::erase(items_, nullptr);
        for (size_t i = 0; i < items_.size(); ++i)
            static_cast<RenderListEntry&>(*items_[i]).renderSlot_ = i;
        holes_ = false;
    }

    mutable std::vector<T*> items_;
    size_t size_ = 0;
    mutable bool holes_ = false;
};

} // namespace fc
