#pragma once
// A view into the world. Perspective or orthographic (a negative size turns the picture
// half a turn, which the mini-map relies on), far plane, culling mask and per-layer culling
// distances; it draws to the screen or into a named texture that UI images can show.
#include "platform/core/Component.h"
#include "platform/render/RenderList.h"

#include <string>
#include <vector>

namespace fc {

class Engine;

class Camera : public Component, public RenderListEntry {
    FC_COMPONENT(Camera, Component)
public:
    float fieldOfView = 60; // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    bool orthographic = false;
    float orthographicSize = 5;            // half height in world units
    float depth = 0;                       // screen cameras draw in increasing depth
    int32_t cullingMask = -1;              // bit per layer
    std::vector<float> layerCullDistances; // per layer; 0 or missing: the far plane
    std::string clear = "sky";             // "sky", "color" or "depth"
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    std::string targetTexture; // empty: the screen
    int textureWidth = 512;
    int textureHeight = 512;

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix(float aspect) const;
    bool seesLayer(int layer) const {
        return (static_cast<uint32_t>(cullingMask) >> (layer & 31)) & 1u;
    }
    // Distance beyond which objects of `layer` are not drawn.
    float cullDistance(int layer) const;
    // Screen pixels (origin top-left) of a world point; z is the distance along the view.
    Vec3 worldToScreen(const Vec3& world, float width, float height) const;

    // The first enabled camera whose object is tagged "MainCamera"; null when none.
    static Camera* main(Engine& engine);

    void onEnable() override;
    void onDisable() override;
};

} // namespace fc
