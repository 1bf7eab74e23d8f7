/*
 * Draws nothing: render counts the draw calls, instances and triangles a frame would cost, then
 * replaces the previous stats and advances the frame counter.
 */
#include "platform/render/RecordingDevice.h"

#include "platform/render/Renderer.h"
#include "platform/ui/UiDraw.h"

namespace fc {

void RecordingDevice::render(const RenderFrame& frame, const UiDrawList& ui) {
    FrameStats s;
    for (const RenderView& v : frame.views) {
        s.culled += v.stats.culled;
        // Shadow batches add draw calls only, so instances and triangles describe the visible
        // pass.
        if (frame.environment.shadows)
            for (const Batch& b : v.shadowBatches)
                s.drawCalls += b.instances.empty() ? 0 : 1;
        if (v.clear == "sky") ++s.drawCalls;
        for (const Batch& b : v.batches) {
            if (b.instances.empty()) continue;
            const auto n = static_cast<int>(b.instances.size());
            ++s.drawCalls;
            s.instances += n;
            // Three instances of a 12-triangle mesh count as one draw call and 36 triangles.
            s.triangles += static_cast<int>(Renderer::meshOf(b).triangleCount()) * n;
        }
        for (const FxMesh& m : v.fx) {
            ++s.drawCalls;
            s.triangles += static_cast<int>(m.indices.size() / 3);
        }
    }
    for (const UiDrawCmd& c : ui.cmds) {
        ++s.drawCalls;
        s.triangles += static_cast<int>(c.indexCount / 3);
    }
    stats_ = s;
    ++frames_;
}

} // namespace fc
