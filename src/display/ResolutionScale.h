#pragma once
// Lowers the render resolution and caps the frame rate once per run: the first scaler made
// registers itself and applies; every scaler's object survives scene loads.
#include "platform/core/Component.h"

class ResolutionScale : public fc::Component {
    FC_COMPONENT(ResolutionScale, fc::Component)
public:
    float resolutionScale = 0.75f; // factor on the screen's width and height
    int32_t targetFrameRate = 30;  // the application's frame-rate cap

    static ResolutionScale* instance() { return instance_.get(); }

    void onCreate() override;

private:
    static fc::Handle<ResolutionScale> instance_;
};
