#pragma once
// A text label. The renderer draws it; game code and tweens set `text`.
#include "platform/core/Component.h"

#include <string>

namespace fc {

class Text : public Component {
    FC_COMPONENT(Text, Component)
public:
    std::string text;
    float fontSize = 36;  // pixels at the 1920x1080 reference resolution
    Color color{1, 1, 1, 1};
};

} // namespace fc
