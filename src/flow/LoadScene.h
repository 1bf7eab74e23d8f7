#pragma once
// Immediate loader: loads the main menu at its first frame.
#include "platform/core/Component.h"

class LoadScene : public fc::Component {
    FC_COMPONENT(LoadScene, fc::Component)
public:
    void onStart() override;
};
