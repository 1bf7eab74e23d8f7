#pragma once
// Flips through textures on the line renderer of its own object (rope, route line), one
// every `AnimationPlaybackSpeed` seconds, while that renderer is enabled.
#include "platform/core/Component.h"
#include "platform/render/LineRenderer.h"

#include <string>
#include <vector>

class LineRendererAnim : public fc::Component {
    FC_COMPONENT(LineRendererAnim, fc::Component)
public:
    // The material property the frames go to: 0 is the main texture.
    static constexpr int kMainTextureProperty = 0;

    std::vector<std::string> AnimationTextures; // procedural texture names
    float AnimationPlaybackSpeed = 0.25f;       // seconds a frame
    fc::Handle<fc::LineRenderer> myLineRenderer;
    int32_t numberOfAnimationFrames = 0;
    float animationTimer = 0;
    int32_t currentFrame = 0;

    void onStart() override;
    void onFrame() override;

private:
    void advance();
};

// Sets a texture property of a material by its numeric identifier; false (logged) for an
// identifier the material does not have.
bool setMaterialTexture(fc::Material& material, int property, const std::string& texture);
