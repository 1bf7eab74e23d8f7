/*
 * The first component created claims the static handle, then sets the frame-rate cap and the
 * resolution; one that finds the handle taken only keeps its object across scene loads.
 */
#include "display/ResolutionScale.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <cmath>

fc::Handle<ResolutionScale> ResolutionScale::instance_;

void ResolutionScale::describe(fc::ClassBuilder<ResolutionScale>& c) {
    c.field("resolutionScale", &ResolutionScale::resolutionScale);
    c.field("targetFrameRate", &ResolutionScale::targetFrameRate);
}

void ResolutionScale::onCreate() {
    if (!instance_) {
        instance_ = handleAs<ResolutionScale>();
        // Corrected in a local copy, so the field keeps the value the scene gave.
        float scale = resolutionScale;
        // A scale that would leave no pixels (or an absurd buffer) keeps the screen as it is.
        if (!std::isfinite(scale) || scale <= 0 || scale > 4) {
            fc::logError(gameObject().name + ": ResolutionScale.resolutionScale " +
                         std::to_string(scale) + " is not usable; the screen keeps its size");
            scale = 1;
        }
        fc::AppServices& app = engine().app();
        // The cap is set even when the scale was refused.
        app.setTargetFrameRate(targetFrameRate);
        // Taken from the screen size, not the current render resolution: at 0.75 a screen of 1920
        // by 1080 renders at 1440 by 810.
        const int w = static_cast<int>(static_cast<float>(app.screenWidth) * scale);
        const int h = static_cast<int>(static_cast<float>(app.screenHeight) * scale);
        app.setResolution(w, h, true);
    }
    engine().keepAcrossLoads(&gameObject());
}
