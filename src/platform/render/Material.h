#pragma once
// What a surface looks like: colour (its alpha makes it see-through), a procedural texture
// with scale and offset, and emission (glow that ignores light and fog).
#include "platform/core/Reflection.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fc {

struct Material {
    Color color{1, 1, 1, 1};
    std::string texture; // "" (plain) or a procedural texture name, see textureNames()
    Vec2 textureScale{1, 1};
    Vec2 textureOffset{0, 0};
    Color emission{0, 0, 0, 1}; // added after lighting, scaled by its alpha

    bool transparent() const { return color.a < 0.999f; }
    bool operator==(const Material&) const = default;

    static void describe(RecordBuilder<Material>& r) {
        r.field("color", &Material::color);
        r.field("texture", &Material::texture);
        r.field("textureScale", &Material::textureScale);
        r.field("textureOffset", &Material::textureOffset);
        r.field("emission", &Material::emission);
    }
};

// The procedural textures: "checker", "grid", "stripes", "noise", "windows", "brick",
// "asphalt", "grass", "dots", "soft" (a round soft spot, for particles), "flow0".."flow3"
// (bands a quarter further along each, for animated lines).
const std::vector<std::string>& textureNames();
bool isTextureName(const std::string& name);
// RGBA pixels, size x size, tiling. Unknown names give plain white.
std::vector<uint8_t> makeTexture(const std::string& name, int size);

} // namespace fc
