#pragma once
// A tween that types a text in letter by letter, from nothing to the full text. The setter
// runs only when the visible text changes.
#include "platform/tween/TweenTrack.h"

#include <cstddef>
#include <functional>
#include <string>

namespace fc {

class TextTrack : public TweenTrack {
public:
    TextTrack(std::function<void(const std::string&)> set, std::string fullText, bool richText)
        : set_(std::move(set)), text_(std::move(fullText)), richText_(richText) {}

    void begin() override;
    void apply(const TweenPoint& p) override;

private:
    std::function<void(const std::string&)> set_;
    std::string text_;
    bool richText_;
    size_t letters_ = 0;
    size_t shown_ = static_cast<size_t>(-1); // letters last written; none yet
};

} // namespace fc
