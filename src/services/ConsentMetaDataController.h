#pragma once
// Before its first frame, sets the third mediation partner's consent metadata "gdpr.consent" to
// true.
#include "platform/core/Component.h"

class ConsentMetaDataController : public fc::Component {
    FC_COMPONENT(ConsentMetaDataController, fc::Component)
public:
    void onStart() override;
};
