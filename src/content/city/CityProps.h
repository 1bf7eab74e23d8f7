#pragma once
// The props the city places, with the object names and tags the game code looks for.
#include <span>
#include <string_view>

namespace fc {

struct PropKind {
    const char* name;
    const char* tag;
};

// "Bench", "Sign", "MepTree", "PalmTree", "StreetLight", "TrafficLight", "Barrel", "BusStop",
// "Parking" and "BigBoard".
std::span<const PropKind> cityPropKinds();
const PropKind* findPropKind(std::string_view name);

} // namespace fc
