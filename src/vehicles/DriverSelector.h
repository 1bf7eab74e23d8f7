#pragma once
// Picks which of a car's traffic drivers sits at the wheel; the other one never shows.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <cstdint>
#include <vector>

class DriverSelector : public fc::Component {
    FC_COMPONENT(DriverSelector, fc::Component)
public:
    std::vector<fc::Handle<fc::GameObject>> drivers;
    int32_t selectedDriver = 0;

    // Removes the picked driver object; nothing when the pick has no object.
    void Destroy();
    void onStart() override;
};
