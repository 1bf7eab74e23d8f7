/*
 * Spreads the short list of layer and distance pairs into a table with one entry per layer, then
 * hands that table to the Camera on the same object. It runs once, at start, so pairs changed
 * later do not reach the table.
 */
#include "display/DistanceCameraCulling.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"

void DistanceCullLayerData::describe(fc::RecordBuilder<DistanceCullLayerData>& r) {
    r.field("layerIndex", &DistanceCullLayerData::layerIndex);
    r.field("distance", &DistanceCullLayerData::distance);
}

void DistanceCameraCulling::describe(fc::ClassBuilder<DistanceCameraCulling>& c) {
    c.field("layers", &DistanceCameraCulling::layers);
    c.field("distances", &DistanceCameraCulling::distances);
}

void DistanceCameraCulling::onStart() {
    // A scene may supply a table of another length. Entries already there stay, missing ones
    // become 0, and the indexing below relies on all 32 existing.
    distances.resize(kLayers, 0.0f);
    for (const DistanceCullLayerData& pair : layers) {
        // Tested while still signed: cast to size_t, -1 would become a huge index.
        if (pair.layerIndex < 0 || pair.layerIndex >= static_cast<int32_t>(kLayers)) {
            fc::logError(gameObject().name + ": DistanceCameraCulling: layer " +
                         std::to_string(pair.layerIndex) + " is not 0..31; the pair is skipped");
            continue;
        }
        distances[static_cast<size_t>(pair.layerIndex)] = pair.distance;
    }
    fc::Camera* camera = gameObject().getComponent<fc::Camera>();
    if (!camera) {
        fc::logError(gameObject().name + ": DistanceCameraCulling has no camera to hand its " +
                     "distances to");
        return;
    }
    camera->layerCullDistances = distances;
}
