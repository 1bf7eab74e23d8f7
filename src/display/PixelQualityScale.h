#pragma once
// Renders at the screen size found on the first run, divided by a quality factor. The size
// is stored on the first run and read on every later one, so a device that changes its
// resolution keeps the first one.
#include "platform/core/Component.h"

struct ScreenResolution {
    int32_t width = 0;
    int32_t height = 0;
    static void describe(fc::RecordBuilder<ScreenResolution>& r);
};

class PixelQualityScale : public fc::Component {
    FC_COMPONENT(PixelQualityScale, fc::Component)
public:
    float ResolutionQuality = 1;               // divisor; 0 or less counts as 1
    ScreenResolution start_current_resolution; // the resolution last applied

    void onStart() override;

private:
    void apply(int32_t width, int32_t height);
};
