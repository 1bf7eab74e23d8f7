#pragma once
// Lays the city out from its parameters and a seed: the same pair always gives the same city.
#include "content/city/CityLayout.h"
#include "content/city/CityParams.h"

namespace fc {

CityLayout planCity(const CityParams& params, uint64_t seed);

} // namespace fc
