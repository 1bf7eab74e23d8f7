#pragma once
// A coloured rect: a procedural sprite shape, or a camera's target texture (the mini-map),
// optionally filled partly (bars, radial timers).
#include "platform/ui/UiWidget.h"

#include <string>

namespace fc {

class Image : public UiWidget {
    FC_COMPONENT(Image, UiWidget)
public:
    Color color{1, 1, 1, 1};
    // "" or "rect", "rounded", "circle", "ring", "triangle", "arrow", "cross".
    std::string sprite;
    float cornerRadius = 24; // "rounded": corner radius in canvas units, at most half the side
    std::string texture;     // a camera's targetTexture name; "" none
    float fillAmount = 1;
    std::string fillMethod = "none"; // "none", "horizontal", "vertical", "radial"
    int32_t fillOrigin = 0;          // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top;
                                     // radial: start at 0 top, 1 right, 2 bottom, 3 left

    void draw(UiPaint& p) override;
};

} // namespace fc
