#pragma once
// The rect of a UI object inside its parent's rect (see UiLayout.h). Its position (from the
// anchors to the pivot, canvas units) is the object's local x and y: writing either moves the
// widget there, and position tweens and shakes of its transform offset from it and return.
// The local scale scales it about the pivot; scale 0 hides it. Objects under a canvas
// without one fill their parent.
#include "platform/core/Component.h"
#include "platform/ui/UiLayout.h"

namespace fc {

class UiRect : public Component {
    FC_COMPONENT(UiRect, Component)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{100, 100};

    Vec2 position() const;
    void setPosition(Vec2 p); // keeps the local z

    UiRectSpec layout() const;
};

} // namespace fc
