#pragma once
// A drawing backend (OpenGL on the desktop). Headless there is none and nothing is drawn.
#include "platform/render/RenderFrame.h"

namespace fc {

struct UiDrawList;

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Draws the views, then the UI over the screen.
    virtual void render(const RenderFrame& frame, const UiDrawList& ui) = 0;
    // What the last render actually issued.
    virtual FrameStats lastStats() const = 0;
};

} // namespace fc
