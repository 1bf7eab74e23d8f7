/*
 * Settles on a base screen size, divides it by the quality factor and sets the result as the
 * render resolution. onStart takes the size from the store or, when no usable one is there, from
 * the application, and then stores it; apply does the division. What is stored is the undivided
 * size, so the factor does not pile up from run to run.
 */
#include "display/PixelQualityScale.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "state/StoreKeys.h"

#include <cmath>

void ScreenResolution::describe(fc::RecordBuilder<ScreenResolution>& r) {
    r.field("width", &ScreenResolution::width);
    r.field("height", &ScreenResolution::height);
}

void PixelQualityScale::describe(fc::ClassBuilder<PixelQualityScale>& c) {
    c.field("ResolutionQuality", &PixelQualityScale::ResolutionQuality);
    c.field("start_current_resolution", &PixelQualityScale::start_current_resolution);
}

void PixelQualityScale::onStart() {
    fc::SettingsStore& store = engine().store();
    const fc::AppServices& app = engine().app();
    using storekeys::ScreenResolutionHi;
    using storekeys::ScreenResolutionWid;
    // A stored size of 0 or less cannot be a screen: it counts as missing and is written anew.
    const int32_t w = storekeys::get(store, ScreenResolutionWid);
    const int32_t h = storekeys::get(store, ScreenResolutionHi);
    // Both halves must be present and positive. One bad half replaces the pair, so a width from
    // one screen is not mixed with a height from another.
    if (storekeys::has(store, ScreenResolutionWid) && storekeys::has(store, ScreenResolutionHi) &&
        w > 0 && h > 0) {
        apply(w, h);
        return;
    }
    storekeys::set(store, ScreenResolutionWid, app.screenWidth);
    storekeys::set(store, ScreenResolutionHi, app.screenHeight);
    store.flush();
    apply(app.screenWidth, app.screenHeight);
}

void PixelQualityScale::apply(int32_t width, int32_t height) {
    start_current_resolution = {width, height};
    float q = ResolutionQuality;
    // NaN fails every comparison, so testing q <= 0 alone would let it through, and infinity would
    // divide the screen down to 0.
    if (!std::isfinite(q) || q <= 0) {
        fc::logError(gameObject().name + ": PixelQualityScale.ResolutionQuality " +
                     std::to_string(q) + " cannot divide the screen; 1 is used");
        q = 1;
    }
    // Fractions are cut off: 1366 by 768 at quality 4 gives 341 by 192. A factor below 1 renders
    // larger than the base size, 0.5 doubling each side.
    engine().app().setResolution(static_cast<int>(static_cast<float>(width) / q),
                                 static_cast<int>(static_cast<float>(height) / q), true);
}
