#pragma once
// One frame as the renderer hands it to a device: per view, the visible meshes grouped into
// instanced batches, the shadow casters, the effect geometry, and the counts.
#include "platform/render/Effects.h"
#include "platform/render/Environment.h"
#include "platform/render/Mesh.h"

#include <memory>
#include <string>
#include <vector>

namespace fc {

struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    int instances = 0; // mesh instances drawn
    int culled = 0;    // renderers, merged chunks and effects skipped by frustum, mask or distance
    FrameStats& operator+=(const FrameStats& o) {
        drawCalls += o.drawCalls, triangles += o.triangles, instances += o.instances,
            culled += o.culled;
        return *this;
    }
};

struct InstanceData {
    Mat4 model{1};
    Color color;
    Color emission{0, 0, 0, 1};
    Vec4 uvTransform{1, 1, 0, 0}; // scale xy, offset zw
};

// Repeated meshes with one texture: one instanced draw. A merged static chunk is a batch of
// its own mesh with one instance.
struct Batch {
    Primitive mesh = Primitive::Box;
    std::shared_ptr<const MeshData> merged; // set: drawn instead of `mesh`
    uint32_t version = 0;                   // of `merged`: a new one re-uploads it
    std::string texture;
    bool transparent = false;
    std::vector<InstanceData> instances;
};

struct RenderView {
    Mat4 view{1};
    Mat4 projection{1};
    Vec3 eye{0};
    float farClip = 1000;
    std::string clear = "sky";
    Color background;
    std::string target; // "" the screen, else a named texture
    int width = 0;
    int height = 0;
    std::vector<Batch> batches; // opaque ones first, then transparent (far to near within each)
    std::vector<Batch> shadowBatches;
    Mat4 lightViewProjection{1};
    std::vector<FxMesh> fx;
    FrameStats stats;
};

struct RenderFrame {
    EnvironmentSettings environment;
    std::vector<RenderView> views; // texture targets first, then the screen in depth order
    int width = 0;
    int height = 0;
    FrameStats stats() const {
        FrameStats s;
        for (const auto& v : views)
            s += v.stats;
        return s;
    }
};

} // namespace fc
