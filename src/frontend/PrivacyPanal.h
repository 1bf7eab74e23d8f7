#pragma once
// The privacy screen over the menus: a link to the remote privacy-policy page. Hides the
// menu's hero models while it is shown.
#include "frontend/Panal.h"

class PrivacyPanal : public Panal {
    FC_COMPONENT(PrivacyPanal, Panal)
public:
    fc::Handle<fc::GameObject> characters;
    bool isCharcterOn = false;

    void OnShow() override;
    void OnHide() override;
    void OnStart() override {}
    void OnPrivacyLinkClicked();
};
