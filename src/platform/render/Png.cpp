#include "platform/render/GlDevice.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wnull-dereference"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace fc {

bool writePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba) {
    // A longer buffer is accepted and its tail ignored. Rows must be tightly packed, width * 4
    // bytes apart.
    if (rgba.size() < static_cast<size_t>(width * height * 4)) return false;
    return stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

} // namespace fc
