/*
 * Counts every drawn frame but writes a record just once a period, so `frames` covers the whole
 * gap while the other counts describe the latest frame alone.
 */
#include "platform/render/StatsTrace.h"

#include "platform/core/Trace.h"

namespace fc {

void StatsTrace::frameDrawn(double now, const FrameStats& stats) {
    ++frames_;
    // The 1e-9 slack keeps rounding in `now` from delaying a due record by a frame.
    if (started_ && now - last_ < period_ - 1e-9) return;
    if (traceEnabled())
        trace("render", {{"drawCalls", stats.drawCalls},
                         {"triangles", stats.triangles},
                         {"instances", stats.instances},
                         {"culled", stats.culled},
                         {"frames", frames_}});
    started_ = true;
    last_ = now;
    frames_ = 0;
}

} // namespace fc
