#pragma once
// The engine's renderer service: the registered drawables, frame building (culling,
// instancing, effects) and the hand-over to a device. Without an attached device (headless)
// it builds nothing and creates nothing; tests build frames directly.
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderList.h"

namespace fc {

class Engine;
class MeshRenderer;
class DynamicMeshRenderer;
class MergedMesh;
class Camera;
class Environment;
class LineRenderer;
class TrailRenderer;
class ParticleSystem;
class RenderDevice;

class Renderer {
public:
    explicit Renderer(Engine& engine);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    RenderList<MeshRenderer> meshes;
    RenderList<MergedMesh> merged;
    RenderList<DynamicMeshRenderer> dynamicMeshes;
    RenderList<Camera> cameras;
    RenderList<Environment> environments;
    RenderList<LineRenderer> lines;
    RenderList<TrailRenderer> trails;
    RenderList<ParticleSystem> particles;

    // A mesh renderer whose bounding sphere would cover a radius of fewer pixels than this is
    // not drawn: far street props cost triangles for a speck. 0 draws them all. Merged chunks
    // and rewritten meshes are big and few, so they keep the distance cull only.
    float minPixelRadius = 2;

    // Draws every frame (in the render phase) through `device`; null stops drawing.
    void attach(RenderDevice* device);
    RenderDevice* device() const { return device_; }

    // The frame as seen on a screen of width x height pixels.
    RenderFrame buildFrame(int width, int height) const;
    RenderView buildView(const Camera& camera, int width, int height,
                         const EnvironmentSettings& env) const;
    EnvironmentSettings environment() const;
    // Counts of the last drawn frame (what the device issued, UI included).
    const FrameStats& stats() const { return stats_; }
    // Builds and draws one frame now.
    void renderNow();

    static const MeshData& meshData(Primitive p);
    // The mesh a batch draws: its merged chunk or its primitive.
    static const MeshData& meshOf(const Batch& b);

private:
    Engine& engine_;
    RenderDevice* device_ = nullptr;
    int system_ = 0;
    FrameStats stats_;
};

} // namespace fc
