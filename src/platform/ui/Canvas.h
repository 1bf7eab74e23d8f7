#pragma once
// The root of a UI tree: laid out at a 1920x1080 reference resolution scaled to the window.
#include "platform/core/Component.h"

namespace fc {

class Canvas : public Component {
    FC_COMPONENT(Canvas, Component)
public:
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
    int32_t sortOrder = 0; // higher draws on top

    void onEnable() override;
    void onDisable() override;
};

} // namespace fc
