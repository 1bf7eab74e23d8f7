#pragma once
// A device that draws nothing and counts what the OpenGL device would issue for a frame
// (shadow pass, sky, batches, effects, UI commands): benchmarks and tests submit frames to
// it without a window.
#include "platform/render/RenderDevice.h"

namespace fc {

class RecordingDevice : public RenderDevice {
public:
    RecordingDevice(int width, int height) : width_(width), height_(height) {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    void render(const RenderFrame& frame, const UiDrawList& ui) override;
    FrameStats lastStats() const override { return stats_; }
    int framesRendered() const { return frames_; }

private:
    int width_;
    int height_;
    int frames_ = 0;
    FrameStats stats_;
};

} // namespace fc
