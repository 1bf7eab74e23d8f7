#pragma once
// A button that reports pointer down and up (the rope launcher's), and can hold a named
// input button while pressed (the on-screen touch buttons).
#include "platform/ui/UiCall.h"
#include "platform/ui/UiWidget.h"

#include <string>
#include <vector>

namespace fc {

class HoldButton : public UiWidget {
    FC_COMPONENT(HoldButton, UiWidget)
public:
    static constexpr int kInputSource = 5;

    bool interactable = true;
    std::string inputButton; // "" none, else pressed while held
    std::vector<UiCall> onPointerDown;
    std::vector<UiCall> onPointerUp;

    bool held() const { return held_; }

    bool handlesPointer() const override { return true; }
    bool interactableNow() const override { return interactable; }
    void pointerDown(const UiPointer&) override;
    void pointerUp(const UiPointer&, bool inside) override;
    void onDisable() override;

private:
    void release();
    bool held_ = false;
};

} // namespace fc
