#pragma once
// Consent loader of the loading scene: shows the privacy notice until the player accepts
// it, then loads the main menu 2 s later. Once accepted, later launches pass through.
// The loading line shows only while no notice is up.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <string>

class Loading : public fc::Component {
    FC_COMPONENT(Loading, fc::Component)
public:
    bool gameStarted = false;                // the start button was pressed
    fc::Handle<fc::GameObject> privacyPanal; // the notice with its start button and link
    std::string privacyPolicyAddress;        // opened by the link
    fc::Handle<fc::GameObject> loadingText;  // the "Loading..." line, hidden under the notice

    void StartGame();
    void OnPrivacyLinkClicked();

    void onStart() override;

private:
    void Continue();
    void showNotice(bool on);
    fc::Sequence continueToMenu();
};
