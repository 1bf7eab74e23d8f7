#pragma once
// The OpenGL 3.3 core device: instanced meshes with a sun shadow map, sky, fog, effects and
// the UI. Needs a current GL context; made only by the desktop app once its window exists.
#include "platform/render/RenderDevice.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fc {

class GlDevice : public RenderDevice {
public:
    // `offscreen`: draws the screen into an image of width x height (screenshots) instead
    // of the window.
    GlDevice(int width, int height, bool offscreen);
    ~GlDevice() override;
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    bool ok() const { return ok_; }
    void resize(int width, int height);
    // The screen's views draw into a buffer of this size, stretched over the screen before
    // the UI is drawn at full size; 0 (or the screen's size) draws them directly.
    void setDrawingBuffer(int width, int height);
    int width() const override { return width_; }
    int height() const override { return height_; }
    void render(const RenderFrame& frame, const UiDrawList& ui) override;
    FrameStats lastStats() const override { return stats_; }
    // The screen's pixels, RGBA rows from the top.
    std::vector<uint8_t> readPixels() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int width_;
    int height_;
    bool offscreen_;
    int bufferWidth_ = 0;
    int bufferHeight_ = 0;
    bool ok_ = false;
    FrameStats stats_;
};

// Writes RGBA rows (top first) as a PNG; false when the file cannot be written.
bool writePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba);

} // namespace fc
