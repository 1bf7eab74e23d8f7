#pragma once
// A text label: size in canvas units, colour, alignment in its rect, word wrap and the
// rich-text tags typed texts use. Game code and tweens set `text`.
#include "platform/ui/UiWidget.h"

#include <string>

namespace fc {

class Text : public UiWidget {
    FC_COMPONENT(Text, UiWidget)
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 36; // pixels at the 1920x1080 reference resolution
    Color color{1, 1, 1, 1};
    std::string alignment = "center"; // see textAlignFromName
    bool richText = true;
    bool wrap = true;

    void draw(UiPaint& p) override;
};

} // namespace fc
