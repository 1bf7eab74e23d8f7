/*
 * Shows the privacy overlay and opens the policy address held by RemoteControl. Showing refreshes
 * the coins through the base and hides the hero models; hiding brings them back only if
 * isCharcterOn says this overlay hid them.
 */
#include "frontend/PrivacyPanal.h"

#include "frontend/SettingScript.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "services/RemoteControl.h"

void PrivacyPanal::describe(fc::ClassBuilder<PrivacyPanal>& c) {
    c.field("characters", &PrivacyPanal::characters);
    c.field("isCharcterOn", &PrivacyPanal::isCharcterOn);
    c.op("OnPrivacyLinkClicked", &PrivacyPanal::OnPrivacyLinkClicked);
}

void PrivacyPanal::OnShow() {
    Panal::OnShow();
    hideModelsUnder(characters, isCharcterOn);
}

void PrivacyPanal::OnHide() {
    showModelsAgain(characters, isCharcterOn);
}

// The address is read at the tap, so a later change in RemoteControl is picked up.
void PrivacyPanal::OnPrivacyLinkClicked() {
    RemoteControl* rc = RemoteControl::Instance();
    if (!rc) {
        fc::logError("PrivacyPanal: no RemoteControl, so no privacy-policy address");
        return;
    }
    fc::openAddress(engine().app(), rc->privacyPolicy);
}
