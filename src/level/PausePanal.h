#pragma once
// The gameplay pause panel's volume and sensitivity controls and its privacy link. When
// shown it places the music and sound sliders on the saved volumes.
//
// Scene: on the pause panel object (GamePlayUI.LevelPausePanel or a child of it) with
// `controlSensitivity`, `soundSliderNew`, `musicSliderNew` (sliders whose value-changed
// bindings call OnSensitivityChange / OnSoundChange / OnMusicChange) and a link button
// calling OnPrivacyLinkClicked. `privacyPolicyAddress` is the build's fixed privacy page;
// only http and https addresses are opened.
#include "frontend/Panal.h"

#include <string>

namespace fc {
class Slider;
}

class PausePanal : public Panal {
    FC_COMPONENT(PausePanal, Panal)
public:
    fc::Handle<fc::Slider> controlSensitivity;
    fc::Handle<fc::Slider> soundSliderNew;
    fc::Handle<fc::Slider> musicSliderNew;
    std::string privacyPolicyAddress; // set by the build's scene, not fetched

    void OnShow() override;
    void OnSensitivityChange();
    void OnSoundChange();
    void OnMusicChange();
    void OnPrivacyLinkClicked();
};
