#pragma once
// A per-layer culling distance table for the camera on the same object: objects of a layer
// with a distance are not drawn beyond it (0 keeps the camera's far plane).
#include "platform/core/Component.h"

#include <vector>

struct DistanceCullLayerData {
    int32_t layerIndex = 0; // 0..31
    float distance = 0;
    static void describe(fc::RecordBuilder<DistanceCullLayerData>& r);
};

class DistanceCameraCulling : public fc::Component {
    FC_COMPONENT(DistanceCameraCulling, fc::Component)
public:
    static constexpr size_t kLayers = 32;
    std::vector<DistanceCullLayerData> layers; // applied in list order: a later pair wins
    std::vector<float> distances = std::vector<float>(kLayers, 0.0f);

    void onStart() override;
};
