/*
 * Keeps a mesh name and material slots for one object, which is in the Renderer's mesh list while
 * enabled.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"

namespace fc {

void MeshRenderer::describe(ClassBuilder<MeshRenderer>& c) {
    c.field("mesh", &MeshRenderer::mesh);
    c.field("materials", &MeshRenderer::materials);
    c.field("castShadows", &MeshRenderer::castShadows);
}

// The reference points into the vector, so it dangles once a later call makes the slots
// reallocate.
Material& MeshRenderer::material() {
    if (materials.empty()) materials.emplace_back();
    return materials.front();
}

void MeshRenderer::setMaterial(const Material& m, size_t slot) {
    // Slots skipped over get default materials: setting slot 2 on a one-slot renderer also creates
    // slot 1.
    if (slot >= materials.size()) materials.resize(slot + 1);
    materials[slot] = m;
}

void MeshRenderer::setAllMaterials(const Material& m) {
    if (materials.empty()) materials.emplace_back();
    for (auto& s : materials)
        s = m;
}

Primitive MeshRenderer::primitive() const {
    if (auto p = primitiveFromName(mesh)) return *p;
    // The flag is not reset, so a later, different bad name draws a box without a message.
    if (!reportedBadMesh_) {
        reportedBadMesh_ = true;
        logError("\"" + gameObject().name + "\": MeshRenderer has no mesh named \"" + mesh +
                 "\"; drawing a box");
    }
    return Primitive::Box;
}

void MeshRenderer::onEnable() {
    engine().service<Renderer>().meshes.add(this);
}
void MeshRenderer::onDisable() {
    engine().service<Renderer>().meshes.remove(this);
}

} // namespace fc
