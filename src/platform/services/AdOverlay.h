#pragma once
// The component on an ad the local network puts on screen: its buttons call "Close" (the
// close control) and "Click" (the ad itself).
#include "platform/core/Component.h"

#include <functional>

namespace fc {

class AdOverlay : public Component {
    FC_COMPONENT(AdOverlay, Component)
public:
    std::function<void()> onClose;
    std::function<void()> onClick;

    void Close();
    void Click();
};

} // namespace fc
