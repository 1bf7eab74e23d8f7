#pragma once
// Draws a mesh its owner rewrites while playing (cloth, a flag), with one material. The
// owner edits mesh() and calls changed(); the device re-uploads it once per change.
#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderList.h"

#include <memory>

namespace fc {

class DynamicMeshRenderer : public Component, public RenderListEntry {
    FC_COMPONENT(DynamicMeshRenderer, Component)
public:
    Material material;
    bool castShadows = true;
    bool worldSpace = true; // vertices in world space; off: in the object's local space

    MeshData& mesh() { return *mesh_; }
    const std::shared_ptr<const MeshData> shared() const { return mesh_; }
    // Call after editing mesh(): updates the bounds and the version the device compares.
    void changed();
    uint32_t version() const { return version_; }

    void onEnable() override;
    void onDisable() override;

private:
    std::shared_ptr<MeshData> mesh_ = std::make_shared<MeshData>();
    uint32_t version_ = 0;
};

} // namespace fc
