#pragma once
// Writes the renderer's counts to the trace as a `render` record once a period (the desktop
// app calls it after each drawn frame when tracing), so runs can be compared frame for frame.
#include "platform/render/RenderFrame.h"

namespace fc {

class StatsTrace {
public:
    explicit StatsTrace(double period = 1.0) : period_(period) {}
    // Counts a drawn frame at `now` seconds; emits the record for the last frame's stats
    // once `period` has passed since the previous record (the first right away).
    void frameDrawn(double now, const FrameStats& stats);

private:
    double period_;
    double last_ = 0;
    bool started_ = false;
    int frames_ = 0;
};

} // namespace fc
