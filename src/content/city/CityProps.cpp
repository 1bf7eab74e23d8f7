#include "content/city/CityProps.h"

namespace fc {
namespace {

// Bus stops carry the taxi-stop tag, parking bays and big signboards their own; the rest are
// street props the rope, ice and beam act on.
constexpr PropKind kKinds[] = {
    {"Bench", "Props"},        {"Sign", "Props"},        {"MepTree", "Props"},
    {"PalmTree", "Props"},     {"StreetLight", "Props"}, {"TrafficLight", "Props"},
    {"Barrel", "Props"},       {"BusStop", "BusStop"},   {"Parking", "Parking"},
    {"BigBoard", "BigBoards"},
};

} // namespace

std::span<const PropKind> cityPropKinds() {
    return kKinds;
}

const PropKind* findPropKind(std::string_view name) {
    for (const auto& k : kKinds)
        if (name == k.name) return &k;
    return nullptr;
}

} // namespace fc
