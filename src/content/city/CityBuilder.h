#pragma once
// Turns a planned city into scene objects under a root: drawable pieces (instanced by the
// renderer per mesh and texture), static box colliders on the physics layers the game code
// masks, and navigation geometry (pavements walkable, roads the road area, buildings in the
// way).
#include "content/city/CityLayout.h"
#include "content/city/CityParams.h"
#include "content/city/CityPropParts.h"

namespace fc {

class Engine;
class GameObject;

// Layers of the city's colliders.
inline constexpr int kCityGroundLayer = 8;
inline constexpr int kCityBuildingLayer = 9;
inline constexpr int kCityPropLayer = 13;
// Navigation area of zebra crossings: walkers keep to pavements and these.
inline constexpr int kCityCrossingArea = 2;
inline constexpr int kCityWalkerAreaMask = (1 << 0) | (1 << kCityCrossingArea);

// `parts` (may be null) gives the props what burns, breaks and freezes them.
void buildCity(Engine& engine, GameObject& root, const CityLayout& city, const CityParams& params,
               CityPropParts* parts = nullptr);

} // namespace fc
