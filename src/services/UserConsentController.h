#pragma once
// Before its first frame, tells the first mediation partner that the user has given consent.
#include "platform/core/Component.h"

class UserConsentController : public fc::Component {
    FC_COMPONENT(UserConsentController, fc::Component)
public:
    void onStart() override;
};
