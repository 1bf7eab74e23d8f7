#pragma once
// The gameplay pause panel with the graphics selector: volume and sensitivity sliders and
// three graphics levels (0 high, 1 medium, 2 low) shown by one indicator object each. The
// right button steps towards low, the left towards high; both stop at the ends.
//
// Scene: `controlSensitivity`, `soundSliderNew`, `musicSliderNew` (sliders bound to
// OnSensitivityChange / OnSoundChange / OnMusicChange), `graphics` = the three indicator
// objects in the order high, medium, low, and buttons calling OnClickRightGraphics,
// OnClickLeftGraphics (or SetGraphicsHigh / SetGraphicsMedium / SetGraphicsLow).
#include "frontend/Panal.h"

#include <vector>

namespace fc {
class Slider;
}

class PausedPanal : public Panal {
    FC_COMPONENT(PausedPanal, Panal)
public:
    fc::Handle<fc::Slider> controlSensitivity;
    fc::Handle<fc::Slider> soundSliderNew;
    fc::Handle<fc::Slider> musicSliderNew;
    int32_t currentGraphics = 0;
    std::vector<fc::Handle<fc::GameObject>> graphics; // high, medium, low

    void OnSensitivityChange();
    void OnSoundChange();
    void OnMusicChange();
    void OnClickRightGraphics();
    void OnClickLeftGraphics();
    void SetGraphicsHigh();
    void SetGraphicsMedium();
    void SetGraphicsLow();

private:
    void applyGraphics(int32_t level);
};
