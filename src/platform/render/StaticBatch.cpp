/*
 * Sorts mesh pieces into open chunks by ground cell and look, appending each piece's transformed
 * vertices as it arrives. The primitive and renderer overloads both end in the MeshData one.
 * take() turns the open chunks into shared read-only meshes and leaves the batch ready for reuse.
 */
#include "platform/render/StaticBatch.h"

#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"

#include <cmath>

namespace fc {

StaticBatch::StaticBatch(float cellSize) : cellSize_(cellSize) {}

void StaticBatch::add(const MeshData& mesh, const Mat4& transform, const Material& material,
                      bool castShadows) {
    if (mesh.vertices.empty()) return;
    const Vec3 centre = Vec3(transform * Vec4((mesh.boundsMin + mesh.boundsMax) * 0.5f, 1));
    int cx = 0, cz = 0;
    // A centre that isn't finite stays in cell 0, since converting it to int would be undefined.
    // floor keeps cells equal across zero: with size 64, x = -10 falls in cell -1, where
    // truncation would give 0.
    if (cellSize_ > 0 && std::isfinite(centre.x) && std::isfinite(centre.z)) {
        cx = static_cast<int>(std::floor(centre.x / cellSize_));
        cz = static_cast<int>(std::floor(centre.z / cellSize_));
    }
    const bool transparent = material.transparent();
    // See-through pieces cast no shadow, as unmerged ones do not.
    const bool shadows = castShadows && !transparent;
    const Color& e = material.emission;
    Open& open = chunks_[{cx, cz, material.texture, transparent, shadows, e.r, e.g, e.b, e.a}];
    // Meshes without vertices were turned away above, so empty data means this entry is new.
    if (open.data.vertices.empty())
        open.chunk = {nullptr, material.texture, transparent, shadows, e, cx, cz};
    appendTransformed(open.data, mesh, transform, material.color,
                      {material.textureScale.x, material.textureScale.y, material.textureOffset.x,
                       material.textureOffset.y});
    ++pieces_;
}

void StaticBatch::add(Primitive primitive, const Mat4& transform, const Material& material,
                      bool castShadows) {
    add(Renderer::meshData(primitive), transform, material, castShadows);
}

void StaticBatch::add(const MeshRenderer& renderer, const Mat4& transform) {
    add(renderer.primitive(), transform,
        renderer.materials.empty() ? Material{} : renderer.materials.front(), renderer.castShadows);
}

std::vector<MergedChunk> StaticBatch::take() {
    std::vector<MergedChunk> out;
    out.reserve(chunks_.size());
    // The map is ordered, so chunks come out in key order, whatever order the pieces were added
    // in.
    for (auto& [key, open] : chunks_) {
        open.chunk.mesh = std::make_shared<const MeshData>(std::move(open.data));
        out.push_back(std::move(open.chunk));
    }
    chunks_.clear();
    pieces_ = 0;
    return out;
}

} // namespace fc
