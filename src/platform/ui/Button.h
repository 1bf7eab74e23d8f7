#pragma once
// A clickable control: on click it calls its bound operations in order. Clicks reach only
// an active, enabled and interactable button.
#include "platform/core/Component.h"
#include "platform/ui/UiCall.h"

#include <vector>

namespace fc {

class Button : public Component {
    FC_COMPONENT(Button, Component)
public:
    bool interactable = true;
    std::vector<UiCall> onClick;

    // True when the click was taken (the button could be clicked).
    bool click();

private:
    void clickOp() { click(); }
};

} // namespace fc
