#pragma once
// A clipped viewport over a larger content rect that pointers drag, kept inside its bounds.
#include "platform/ui/UiWidget.h"

namespace fc {

class ScrollArea : public UiWidget {
    FC_COMPONENT(ScrollArea, UiWidget)
public:
    Handle<GameObject> content; // a child with a UiRect
    bool horizontal = false;
    bool vertical = true;

    // Moves the content by `pixels` (y up), clamped so the content covers the viewport.
    void scrollBy(Vec2 pixels);
    bool handlesPointer() const override { return true; }
    void pointerDrag(const UiPointer& e) override;
};

} // namespace fc
