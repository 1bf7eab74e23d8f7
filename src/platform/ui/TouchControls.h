#pragma once
// On-screen touch controls that feed the named input axes: a stick (the move axes) and a
// drag area (the look axes). Buttons are HoldButtons with an input button.
#include "platform/ui/UiWidget.h"

#include <string>

namespace fc {

class TouchStick : public UiWidget {
    FC_COMPONENT(TouchStick, UiWidget)
public:
    static constexpr int kInputSource = 4;
    std::string horizontalAxis = "MoveHorizontal";
    std::string verticalAxis = "MoveVertical";
    Color color{1, 1, 1, 0.35f};

    Vec2 value() const { return value_; }
    void draw(UiPaint& p) override;
    bool handlesPointer() const override { return true; }
    void pointerDown(const UiPointer& e) override { pointerDrag(e); }
    void pointerDrag(const UiPointer& e) override;
    void pointerUp(const UiPointer&, bool) override { set({0, 0}); }
    void onDisable() override { set({0, 0}); }

private:
    void set(Vec2 v);
    Vec2 value_{0};
};

class TouchDragArea : public UiWidget {
    FC_COMPONENT(TouchDragArea, UiWidget)
public:
    std::string horizontalAxis = "RotateHorizontal";
    std::string verticalAxis = "RotateVertical";
    bool alsoPointerAxes = true; // "Mouse X" / "Mouse Y" too
    float sensitivity = 0.1f;    // axis units per reference pixel

    bool handlesPointer() const override { return true; }
    void pointerDrag(const UiPointer& e) override;
};

} // namespace fc
