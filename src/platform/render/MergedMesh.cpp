/*
 * Holds chunks of baked geometry and stays in the Renderer's merged list while enabled; merging
 * runs from onStart or from the MergeChildMeshes op.
 */
#include "platform/render/MergedMesh.h"

#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"

namespace fc {

void MergedMesh::describe(ClassBuilder<MergedMesh>& c) {
    c.field("cellSize", &MergedMesh::cellSize);
    c.field("mergeChildren", &MergedMesh::mergeChildren);
    c.op("MergeChildMeshes", &MergedMesh::mergeOp);
}

void MergedMesh::addChunks(std::vector<MergedChunk> chunks) {
    // Chunks without a mesh or without indices are dropped here, so chunks() never holds them.
    for (auto& c : chunks)
        if (c.mesh && !c.mesh->indices.empty()) chunks_.push_back(std::move(c));
}

int MergedMesh::mergeChildMeshes() {
    StaticBatch batch(cellSize);
    // Child poses are taken relative to this object, so the merged geometry still follows it when
    // it moves.
    const Mat4 toLocal = transform().worldToLocal();
    int merged = 0;
    for (MeshRenderer* r : gameObject().getComponentsInChildren<MeshRenderer>()) {
        if (!r->isActiveAndEnabled()) continue;
        batch.add(*r, toLocal * r->transform().localToWorld());
        // Disabling the source keeps it from being drawn twice and makes a second merge skip it.
        r->setEnabled(false);
        ++merged;
    }
    addChunks(batch.take());
    return merged;
}

void MergedMesh::onStart() {
    if (mergeChildren) mergeChildMeshes();
}

void MergedMesh::onEnable() {
    engine().service<Renderer>().merged.add(this);
}
void MergedMesh::onDisable() {
    engine().service<Renderer>().merged.remove(this);
}

} // namespace fc
