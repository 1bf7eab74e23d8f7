#pragma once
// The rect of a UI object inside its parent's rect (see UiLayout.h). The object's local
// scale scales it about the pivot; scale 0 hides it; its local x and y add to `position`
// (canvas units), so position tweens and shakes of a widget's transform move it. Objects
// under a canvas without one fill their parent.
#include "platform/core/Component.h"
#include "platform/ui/UiLayout.h"

namespace fc {

class UiRect : public Component {
    FC_COMPONENT(UiRect, Component)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0}; // from the anchors to the pivot, canvas units
    Vec2 size{100, 100};

    UiRectSpec layout() const;
};

} // namespace fc
