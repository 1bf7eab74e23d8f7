/*
 * Keeps the renderer's list of dynamic meshes in step with enabled components, and marks mesh
 * edits through a version number.
 */
#include "platform/render/DynamicMeshRenderer.h"

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace fc {

void DynamicMeshRenderer::describe(ClassBuilder<DynamicMeshRenderer>& c) {
    c.field("material", &DynamicMeshRenderer::material);
    c.field("castShadows", &DynamicMeshRenderer::castShadows);
    c.field("worldSpace", &DynamicMeshRenderer::worldSpace);
}

void DynamicMeshRenderer::changed() {
    // Bounds are refreshed before the version moves, so a new version goes with matching bounds.
    mesh_->computeBounds();
    ++version_;
}

void DynamicMeshRenderer::onEnable() {
    engine().service<Renderer>().dynamicMeshes.add(this);
}
void DynamicMeshRenderer::onDisable() {
    engine().service<Renderer>().dynamicMeshes.remove(this);
}

} // namespace fc
