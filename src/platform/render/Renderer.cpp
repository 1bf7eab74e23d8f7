/*
 * Turns the enabled drawables and cameras of a scene into a RenderFrame and passes it, with the UI
 * draw list, to the attached device. Attaching a device registers a system in the engine's Render
 * phase; each run builds one view per camera, then keeps the device's statistics. A view is built
 * by culling the shared render lists against its camera, grouping what remains into instanced
 * batches, picking shadow casters and generating effect geometry for its eye. Texture cameras come
 * before screen cameras, so a picture is ready before a later view shows it. With no device
 * attached, nothing is registered and nothing is drawn.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/DynamicMeshRenderer.h"
#include "platform/render/Environment.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MergedMesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/UiSystem.h"

#include <array>
#include <limits>
#include <map>
#include <tuple>

namespace fc {
namespace {

// Six planes taken straight from a view-projection matrix, with their normals pointing inwards.
// They are not normalised, which is enough here because the test looks only at the sign of a
// distance, never at its size.
struct Frustum {
    std::array<Vec4, 6> planes;
    explicit Frustum(const Mat4& m) {
        // glm stores matrices by column, so a row has to be gathered across the four columns. Each
        // plane restates a clip rule: x >= -w becomes row 3 + row 0, and x <= w becomes row 3 -
        // row 0.
        auto row = [&m](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
        planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                  row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    }
    // Takes, for each plane, the box corner lying furthest along its normal; if even that corner
    // is behind, the whole box is outside. The test errs towards keeping: a box near a frustum
    // corner can pass while out of view, but a visible one is not dropped.
    bool intersects(const Vec3& lo, const Vec3& hi) const {
        for (const Vec4& p : planes) {
            const Vec3 v{p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z};
            if (p.x * v.x + p.y * v.y + p.z * v.z + p.w < 0) return false;
        }
        return true;
    }
};

// World box of a local box under `m`.
void worldBounds(const MeshData& mesh, const Mat4& m, Vec3& lo, Vec3& hi) {
    // Works from centre and half extents instead of transforming eight corners. The absolute
    // matrix columns give how far each local axis reaches in the world: a unit cube turned 45
    // degrees about Y gets half extents of about 0.707, 0.5 and 0.707. The mesh's bounds must be
    // current, since its vertices are not read.
    const Vec3 c = (mesh.boundsMin + mesh.boundsMax) * 0.5f,
               e = (mesh.boundsMax - mesh.boundsMin) * 0.5f;
    const Vec3 wc = Vec3(m * Vec4(c, 1));
    Vec3 we{0};
    for (int i = 0; i < 3; ++i)
        we += glm::abs(Vec3(m[i])) * e[i];
    lo = wc - we, hi = wc + we;
}

// Carries what may differ between instances of one batch. Texture scale goes in xy and offset in
// zw, the layout InstanceData::uvTransform expects.
InstanceData instanceOf(const Mat4& model, const Material& mat) {
    return {model,
            mat.color,
            mat.emission,
            {mat.textureScale.x, mat.textureScale.y, mat.textureOffset.x, mat.textureOffset.y}};
}

using BatchKey = std::tuple<int, std::string, bool>;

// Colour, emission and texture transform are left out of the key, so a red and a blue box with the
// same texture share one draw. Transparency is in it because see-through instances are sorted and
// drawn apart.
void addTo(std::map<BatchKey, Batch>& batches, Primitive p, const Material& mat,
           const InstanceData& inst) {
    Batch& b = batches[{static_cast<int>(p), mat.texture, mat.transparent()}];
    b.mesh = p;
    b.texture = mat.texture;
    b.transparent = mat.transparent();
    b.instances.push_back(inst);
}

// Counts one draw call per batch that has instances: a mesh of 12 triangles with 50 instances adds
// 1 call, 50 instances and 600 triangles.
void countBatches(const std::vector<Batch>& batches, FrameStats& s) {
    for (const auto& b : batches) {
        if (b.instances.empty()) continue;
        ++s.drawCalls;
        s.instances += static_cast<int>(b.instances.size());
        s.triangles += static_cast<int>(Renderer::meshOf(b).triangleCount() * b.instances.size());
    }
}

// The instance colour is white and the texture transform neutral because merging has already baked
// both into the chunk's vertices. The mesh is shared with the chunk, not copied.
Batch chunkBatch(const MergedChunk& c, const Mat4& model) {
    Batch b;
    b.merged = c.mesh;
    b.texture = c.texture;
    b.transparent = c.transparent;
    b.instances.push_back({model, {1, 1, 1, 1}, c.emission, {1, 1, 0, 0}});
    return b;
}

// Every batch from index `from` onwards must have `merged` set and hold an instance, as both are
// read without a check. Distance is measured to the centre of the mesh's bounds, since a merged
// mesh may lie far from its object's origin.
void sortFarFirst(std::vector<Batch>& batches, size_t from, const Vec3& eye) {
    auto far = [&eye](const Batch& b) {
        const MeshData& m = *b.merged;
        const Vec3 c =
            Vec3(b.instances.front().model * Vec4((m.boundsMin + m.boundsMax) * 0.5f, 1));
        return glm::distance(c, eye);
    };
    std::sort(batches.begin() + static_cast<std::ptrdiff_t>(from), batches.end(),
              [&far](const Batch& a, const Batch& b) { return far(a) > far(b); });
}

// Screen pixels a unit of size spans: at unit distance in perspective, anywhere when
// orthographic (the mini-map, whose far-off props are specks too).
float pixelsPerUnit(const Camera& cam, int height) {
    // A view 1080 pixels high gives 540 / tan(45 degrees) = 540 at a 90 degree field of view, or
    // 54 with an orthographic size of 10. The clamps keep a zero size or an extreme angle from
    // dividing by zero.
    const float half = static_cast<float>(height) * 0.5f;
    if (cam.orthographic) return half / std::max(std::abs(cam.orthographicSize), 1e-4f);
    return half / std::tan(glm::radians(std::clamp(cam.fieldOfView, 1.0f, 179.0f)) * 0.5f);
}

// Pixels the radius of a bounding sphere covers; an eye inside it sees it fill the screen.
// An orthographic view is a map, whose marks are worth keeping down to half the size, so it
// counts them double.
float screenRadius(const Camera& cam, float pixelScale, float radius, float distance) {
    // With a scale of 540, a radius of 0.5 seen from 100 away covers 2.7 pixels. Distance plays no
    // part in the orthographic case.
    if (cam.orthographic) return radius * pixelScale * 2;
    return distance > radius ? radius * pixelScale / distance : std::numeric_limits<float>::max();
}

} // namespace

Renderer::Renderer(Engine& engine) : engine_(engine) {}

// The registered system captures `this`, so it must be gone before the renderer is. The device is
// not deleted here.
Renderer::~Renderer() {
    attach(nullptr);
}

// All primitives are built on the first call and kept for the rest of the program, so returned
// references stay valid. Primitive::Count is not a valid argument: it would index past the end.
const MeshData& Renderer::meshData(Primitive p) {
    static const auto meshes = [] {
        std::array<MeshData, static_cast<size_t>(Primitive::Count)> m;
        for (size_t i = 0; i < m.size(); ++i)
            m[i] = makePrimitive(static_cast<Primitive>(i));
        return m;
    }();
    return meshes[static_cast<size_t>(p)];
}

const MeshData& Renderer::meshOf(const Batch& b) {
    return b.merged ? *b.merged : meshData(b.mesh);
}

// The old system is removed before a new one is added, so switching devices never leaves two draws
// per frame. A system id of 0 means none is registered.
void Renderer::attach(RenderDevice* device) {
    if (system_) engine_.removeSystem(system_);
    system_ = 0;
    device_ = device;
    if (device_) system_ = engine_.addSystem(Phase::Render, [this] { renderNow(); });
}

// The environment that has been enabled longest wins, because the list keeps the order of adding;
// switching one off and on again moves it to the back.
EnvironmentSettings Renderer::environment() const {
    for (const Environment* e : environments.items())
        return e->current();
    return {};
}

// Shadow casters are gathered anew for each view, since the shadowed area follows its camera.
// Culling counts go straight into the view's stats, and draw counts are added once the batches are
// complete.
RenderView Renderer::buildView(const Camera& cam, int width, int height,
                               const EnvironmentSettings& env) const {
    RenderView v;
    // At least one pixel each way, so a window of zero height does not divide by zero in the
    // aspect ratio.
    v.width = std::max(width, 1);
    v.height = std::max(height, 1);
    v.view = cam.viewMatrix();
    v.projection = cam.projectionMatrix(static_cast<float>(v.width) / static_cast<float>(v.height));
    v.eye = cam.transform().position();
    v.farClip = cam.farClip;
    v.clear = cam.clear;
    v.background = cam.backgroundColor;
    v.target = cam.targetTexture;
    const Frustum frustum(v.projection * v.view);

    // Shadows cover a box around a point ahead of the camera.
    const Vec3 focus = v.eye + cam.transform().forward() * (env.shadowDistance * 0.4f);
    // With a shadow distance of 60 the focus lies 24 ahead and the radius is 36, so along the view
    // the box runs from 12 behind the eye to 60 in front.
    const float radius = env.shadowDistance * 0.6f;
    // A sun shining almost straight down is nearly parallel to the usual up vector, which would
    // leave the light's view matrix without a usable sideways axis.
    const Vec3 lightUp = std::abs(env.sunDirection.y) > 0.99f ? kForward : kUp;
    // The light's eye stands two radii back from the focus and the depth range is four radii, so
    // casters between the sun and the focus are included as well as ground beyond it.
    const Mat4 lightView = glm::lookAtLH(focus - env.sunDirection * radius * 2.0f, focus, lightUp);
    v.lightViewProjection =
        glm::orthoLH_NO(-radius, radius, -radius, radius, 0.1f, radius * 4.0f) * lightView;

    const float pixelScale = pixelsPerUnit(cam, v.height);
    std::map<BatchKey, Batch> opaque, transparent, shadow;
    for (MeshRenderer* r : meshes.items()) {
        const int layer = r->gameObject().layer();
        // A layer the camera does not see drops the mesh's shadow too, as this comes before the
        // caster test.
        if (!cam.seesLayer(layer)) {
            ++v.stats.culled;
            continue;
        }
        const Primitive p = r->primitive();
        const Mat4& model = r->transform().localToWorld();
        Vec3 lo, hi;
        worldBounds(meshData(p), model, lo, hi);
        const Vec3 centre = (lo + hi) * 0.5f;
        const float half = glm::length(hi - lo) * 0.5f;
        const Material& own = r->material();
        // A faded mesh still casts the shadow of its own material.
        if (env.shadows && r->castShadows && !own.transparent() &&
            glm::distance(centre, focus) < radius * 1.5f + half)
            addTo(shadow, p, own, instanceOf(model, own));
        // The caster test comes before these because a mesh outside the view can still throw a
        // shadow into it. Subtracting `half` measures to the near side of the bounding sphere, so
        // a large mesh is kept until all of it is beyond the cull distance.
        const float toCentre = glm::distance(centre, v.eye);
        if (toCentre - half > cam.cullDistance(layer) ||
            screenRadius(cam, pixelScale, half, toCentre) < minPixelRadius ||
            !frustum.intersects(lo, hi)) {
            ++v.stats.culled;
            continue;
        }
        // Fading works on a copy, so the renderer's material stays as it is. An opaque material at
        // opacity 0.5 gets alpha 0.5 and so moves to the transparent batches; a negative opacity
        // counts as 0.
        Material faded;
        if (r->opacity < 1) {
            faded = own;
            faded.color.a *= std::max(0.0f, r->opacity);
        }
        const Material& mat = r->opacity < 1 ? faded : own;
        addTo(mat.transparent() ? transparent : opaque, p, mat, instanceOf(model, mat));
    }
    // Merged static chunks: culled one by one, each its own draw.
    std::vector<Batch> mergedOpaque, mergedTransparent;
    for (const MergedMesh* mm : merged.items()) {
        const int layer = mm->gameObject().layer();
        if (!cam.seesLayer(layer)) {
            // Counts every chunk, to match the per-chunk counting below.
            v.stats.culled += static_cast<int>(mm->chunks().size());
            continue;
        }
        const Mat4& model = mm->transform().localToWorld();
        for (const MergedChunk& c : mm->chunks()) {
            Vec3 lo, hi;
            worldBounds(*c.mesh, model, lo, hi);
            const Vec3 centre = (lo + hi) * 0.5f;
            const float half = glm::length(hi - lo) * 0.5f;
            if (env.shadows && c.castShadows && glm::distance(centre, focus) < radius * 1.5f + half)
                v.shadowBatches.push_back(chunkBatch(c, model));
            if (glm::distance(centre, v.eye) - half > cam.cullDistance(layer) ||
                !frustum.intersects(lo, hi)) {
                ++v.stats.culled;
                continue;
            }
            (c.transparent ? mergedTransparent : mergedOpaque).push_back(chunkBatch(c, model));
        }
    }

    // Meshes rewritten while playing draw like merged chunks, tinted by their material.
    for (const DynamicMeshRenderer* d : dynamicMeshes.items()) {
        const MeshData& mesh = *d->shared();
        if (mesh.indices.empty()) continue;
        const int layer = d->gameObject().layer();
        if (!cam.seesLayer(layer)) {
            ++v.stats.culled;
            continue;
        }
        // World-space vertices already include the object's pose, so applying it again would move
        // them twice.
        const Mat4 model = d->worldSpace ? Mat4(1) : d->transform().localToWorld();
        Vec3 lo, hi;
        worldBounds(mesh, model, lo, hi);
        const Vec3 centre = (lo + hi) * 0.5f;
        const float half = glm::length(hi - lo) * 0.5f;
        Batch b;
        // The batch shares the live mesh, and the version beside it tells the device when the
        // contents have changed.
        b.merged = d->shared();
        b.version = d->version();
        b.texture = d->material.texture;
        b.transparent = d->material.transparent();
        b.instances.push_back(instanceOf(model, d->material));
        // The shadow list gets a copy, because `b` itself is moved into the draw list further
        // down.
        if (env.shadows && d->castShadows && !b.transparent &&
            glm::distance(centre, focus) < radius * 1.5f + half)
            v.shadowBatches.push_back(b);
        if (glm::distance(centre, v.eye) - half > cam.cullDistance(layer) ||
            !frustum.intersects(lo, hi)) {
            ++v.stats.culled;
            continue;
        }
        (b.transparent ? mergedTransparent : mergedOpaque).push_back(std::move(b));
    }

    for (auto& b : mergedOpaque)
        v.batches.push_back(std::move(b));
    for (auto& [k, b] : opaque)
        v.batches.push_back(std::move(b));
    // Opaque batches end here; everything added from this point on is transparent.
    const size_t firstTransparent = v.batches.size();
    for (auto& b : mergedTransparent)
        v.batches.push_back(std::move(b));
    // Must run before the primitive batches are appended: those have no merged mesh, which the
    // sort reads.
    sortFarFirst(v.batches, firstTransparent, v.eye);
    // Instances are ordered far to near by their origins, so that within a batch nearer surfaces
    // blend over those behind.
    for (auto& [k, b] : transparent) {
        const Vec3 eye = v.eye;
        std::sort(b.instances.begin(), b.instances.end(),
                  [&eye](const InstanceData& a, const InstanceData& c) {
                      return glm::distance(Vec3(a.model[3]), eye) >
                             glm::distance(Vec3(c.model[3]), eye);
                  });
        v.batches.push_back(std::move(b));
    }
    for (auto& [k, b] : shadow)
        v.shadowBatches.push_back(std::move(b));
    // Covers the view's own draws; shadow batches are not part of these counts, and effects add
    // theirs at the end.
    countBatches(v.batches, v.stats);

    // Effects, each its own mesh (ribbons built for this eye); particle quads of every
    // system with the same texture and blending share one mesh, as nothing sorts them anyway.
    auto visible = [&cam](const Component& c) { return cam.seesLayer(c.gameObject().layer()); };
    for (LineRenderer* l : lines.items()) {
        if (!visible(*l) || l->positions.size() < 2) continue;
        FxMesh m{l->material.texture, false, {}, {}};
        buildRibbon(m, l->worldPoints(), v.eye, l->startWidth, l->endWidth, l->startColor,
                    l->endColor);
        v.fx.push_back(std::move(m));
    }
    for (TrailRenderer* t : trails.items()) {
        if (!visible(*t) || t->points().size() < 2) continue;
        std::vector<Vec3> pts;
        // Walks the points backwards, so the start width and colour belong to the last stored
        // point.
        for (auto it = t->points().rbegin(); it != t->points().rend(); ++it)
            pts.push_back(it->position);
        FxMesh m{t->material.texture, false, {}, {}};
        buildRibbon(m, pts, v.eye, t->startWidth, t->endWidth, t->startColor, t->endColor);
        v.fx.push_back(std::move(m));
    }
    const Vec3 camUp = cam.transform().up();
    std::map<std::pair<std::string, bool>, FxMesh> quads;
    for (ParticleSystem* ps : particles.items()) {
        if (!visible(*ps) || ps->particles().empty()) continue;
        const Mat4 local = ps->worldSpace ? Mat4(1) : ps->transform().localToWorld();
        // Starts as an inside-out box that the first particle replaces; the empty check above
        // guarantees there is one.
        Vec3 lo{std::numeric_limits<float>::max()}, hi{-std::numeric_limits<float>::max()};
        for (const auto& p : ps->particles()) {
            const Vec3 at = Vec3(local * Vec4(p.position, 1));
            const float r = ps->sizeAt(p) * 0.5f;
            lo = glm::min(lo, at - Vec3(r)), hi = glm::max(hi, at + Vec3(r));
        }
        if (!frustum.intersects(lo, hi)) {
            ++v.stats.culled;
            continue;
        }
        // Systems with the same texture and blending append to one mesh, so ten matching dust
        // clouds cost a single draw.
        FxMesh& m = quads[{ps->texture, ps->additive}];
        m.texture = ps->texture, m.additive = ps->additive;
        for (const auto& p : ps->particles())
            buildBillboard(m, Vec3(local * Vec4(p.position, 1)), v.eye, camUp, ps->sizeAt(p),
                           ps->colorAt(p));
    }
    for (auto& [k, m] : quads)
        v.fx.push_back(std::move(m));
    for (const auto& m : v.fx) {
        ++v.stats.drawCalls;
        v.stats.triangles += static_cast<int>(m.indices.size() / 3);
    }
    return v;
}

// The environment is read once, so all views share the same light and fog.
RenderFrame Renderer::buildFrame(int width, int height) const {
    RenderFrame f;
    f.width = width;
    f.height = height;
    f.environment = environment();
    std::vector<const Camera*> screen, textures;
    for (const Camera* c : cameras.items())
        (c->targetTexture.empty() ? screen : textures).push_back(c);
    // Lower depths come first, so higher ones are drawn later; the stable sort keeps cameras of
    // equal depth in list order from frame to frame.
    std::stable_sort(screen.begin(), screen.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (const Camera* c : textures)
        f.views.push_back(buildView(*c, std::clamp(c->textureWidth, 1, 4096),
                                    std::clamp(c->textureHeight, 1, 4096), f.environment));
    for (const Camera* c : screen)
        f.views.push_back(buildView(*c, width, height, f.environment));
    return f;
}

void Renderer::renderNow() {
    if (!device_) return;
    // The size is asked for each frame, so a resize takes effect on the next one, and the views
    // and UI are laid out for the same size.
    const int w = device_->width(), h = device_->height();
    const RenderFrame frame = buildFrame(w, h);
    const UiDrawList& ui = engine_.service<UiSystem>().buildDrawList(w, h);
    device_->render(frame, ui);
    // Read after the render call, as these are the device's figures for what it issued, not the
    // counts gathered while building the views.
    stats_ = device_->lastStats();
}

} // namespace fc
