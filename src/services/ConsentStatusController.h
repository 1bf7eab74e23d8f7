#pragma once
// Before its first frame, sets the second mediation partner's consent status to opted in (message
// version "1.0.0").
#include "platform/core/Component.h"

class ConsentStatusController : public fc::Component {
    FC_COMPONENT(ConsentStatusController, fc::Component)
public:
    void onStart() override;
};
