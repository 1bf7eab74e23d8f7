#pragma once
// Draws merged static geometry (see StaticBatch) at its object's pose, each chunk culled on
// its own. The city generator fills it in code; a scene can also ask it to swallow the
// static mesh renderers below it when it starts.
#include "platform/core/Component.h"
#include "platform/render/RenderList.h"
#include "platform/render/StaticBatch.h"

#include <vector>

namespace fc {

class MergedMesh : public Component, public RenderListEntry {
    FC_COMPONENT(MergedMesh, Component)
public:
    float cellSize = 64;        // metres per cell when merging the children
    bool mergeChildren = false; // on start, merges the enabled mesh renderers below it

    const std::vector<MergedChunk>& chunks() const { return chunks_; }
    // Adds chunks built in this object's local space.
    void addChunks(std::vector<MergedChunk> chunks);
    void clear() { chunks_.clear(); }
    // Moves every enabled mesh renderer below this object into new chunks and disables the
    // renderers; returns how many were merged.
    int mergeChildMeshes();

    void onEnable() override;
    void onDisable() override;
    void onStart() override;

private:
    void mergeOp() { mergeChildMeshes(); }
    std::vector<MergedChunk> chunks_;
};

} // namespace fc
