#pragma once
// A clickable control: on click it calls its bound operations in order. Clicks reach only
// an active, enabled and interactable button; a pointer clicks it when it goes down and up
// on it.
#include "platform/ui/UiCall.h"
#include "platform/ui/UiWidget.h"

#include <vector>

namespace fc {

class Button : public UiWidget {
    FC_COMPONENT(Button, UiWidget)
public:
    bool interactable = true;
    std::vector<UiCall> onClick;

    // True when the click was taken (the button could be clicked).
    bool click();
    bool pressed() const { return pressed_; }

    bool handlesPointer() const override { return true; }
    bool interactableNow() const override { return interactable; }
    void pointerDown(const UiPointer&) override { pressed_ = true; }
    void pointerUp(const UiPointer&, bool inside) override;
    void onDisable() override { pressed_ = false; }

private:
    void clickOp() { click(); }
    bool pressed_ = false;
};

} // namespace fc
