#pragma once
// The generated city: planner, builder and the CityGenerator component a scene holds.
namespace fc {
void registerCityClasses();
}
