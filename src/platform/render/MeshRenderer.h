#pragma once
// Draws one procedural mesh with a material at its object's pose. Material swaps (frozen,
// burnt, a new skin) replace the material of one slot or all of them.
#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderList.h"

#include <string>
#include <vector>

namespace fc {

class MeshRenderer : public Component, public RenderListEntry {
    FC_COMPONENT(MeshRenderer, Component)
public:
    std::string mesh = "box"; // a primitive name (see Mesh.h)
    std::vector<Material> materials{Material{}};
    bool castShadows = true;
    // Multiplies the alpha of every slot when drawn (a fade that leaves the materials, and
    // so skins and material swaps, alone); below 1 the mesh draws see-through.
    float opacity = 1;

    // The first slot's material; a renderer without slots gets a default one.
    Material& material();
    void setMaterial(const Material& m, size_t slot = 0);
    // Every slot gets `m` (how a whole prop is frozen or burnt).
    void setAllMaterials(const Material& m);
    void setColor(const Color& c) { material().color = c; }
    void setTextureOffset(const Vec2& o) { material().textureOffset = o; }
    // The primitive drawn; an unknown name draws a box (logged once).
    Primitive primitive() const;

    void onEnable() override;
    void onDisable() override;

private:
    mutable bool reportedBadMesh_ = false;
};

} // namespace fc
