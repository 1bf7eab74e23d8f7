#pragma once
// Builds the city under its object when it is created: plans it from the parameter file and
// the seed, makes the drawn, colliding and navigable objects, and builds the navigation mesh
// before the first frame. Level files find places in it through named anchors.
#include "content/city/CityLayout.h"
#include "content/city/CityParams.h"
#include "platform/core/Component.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fc {

class CityGenerator : public Component {
    FC_COMPONENT(CityGenerator, Component)
public:
    std::string paramFile = "city/city.json"; // under the asset folder
    int32_t seed = 0;                         // 0: the file's seed
    bool buildNavigation = true;
    // What burns, breaks and freezes each kind of prop (CityPropParts); "" or a missing
    // file: none.
    std::string partsFile = "city/props.json";

    void onCreate() override;
    void onStart() override;

    // Plans and builds now (once); later calls do nothing.
    void generate();
    bool generated() const { return generated_; }
    const CityLayout& layout() const { return layout_; }
    const CityParams& params() const { return params_; }
    std::optional<CityAnchor> anchor(std::string_view name) const { return layout_.anchor(name); }
    // Builds the navigation mesh of the scene with the city's settings, or loads it from the
    // cache in the store's folder when the city file, the seed and the settings are unchanged.
    bool buildNavMesh();
    std::filesystem::path navCacheFile() const; // empty without a store file

    // The anchor of the first generated city of `engine`; logged and empty when unknown.
    static std::optional<CityAnchor> findAnchor(Engine& engine, std::string_view name);

private:
    bool generated_ = false;
    uint64_t seed_ = 0; // the seed the city was planned with
    CityParams params_;
    CityLayout layout_;
};

} // namespace fc
