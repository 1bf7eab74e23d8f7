#pragma once
// The base of every drawn or touchable UI piece. The UI system lays rects out, calls draw
// in hierarchy order (later on top) and routes pointers to the topmost target.
#include "platform/core/Component.h"
#include "platform/ui/UiDraw.h"
#include "platform/ui/UiLayout.h"

namespace fc {

// Where a widget is drawn: pixels with the origin at the top-left.
struct UiPaint {
    UiDrawList& list;
    Vec2 lo{0}, hi{0};
    float alpha = 1;       // canvas groups' alpha multiplied down the hierarchy
    float scale = 1;       // pixels per canvas unit
    Vec4 clip{0, 0, 0, 0}; // scroll-area clip, w <= 0: none
};

struct UiPointer {
    int id = 0;
    Vec2 pixel{0};     // now, top-left origin
    Vec2 delta{0};     // pixels since the previous event of this pointer
    Vec2 lo{0}, hi{0}; // the widget's pixel rect at the last layout
    float scale = 1;
};

class UiWidget : public Component {
    FC_COMPONENT(UiWidget, Component)
public:
    bool raycastTarget = true; // catches pointers (and blocks what is under it)

    virtual void draw(UiPaint&) {}
    // Widgets that take pointer events; the event goes to the nearest one up the hierarchy.
    virtual bool handlesPointer() const { return false; }
    virtual bool interactableNow() const { return true; }
    virtual void pointerDown(const UiPointer&) {}
    virtual void pointerDrag(const UiPointer&) {}
    // `inside`: released over the widget's rect.
    virtual void pointerUp(const UiPointer&, bool /*inside*/) {}
};

Color withAlpha(Color c, float alpha);

} // namespace fc
