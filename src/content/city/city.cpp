/*
 * Makes the city's generator, camera flight and traffic components known to the reflection
 * registry, so scene files can hold them.
 */
#include "content/city/city.h"

#include "content/city/CameraFlight.h"
#include "content/city/CityGenerator.h"
#include "content/city/CityTraffic.h"
#include "platform/core/Reflection.h"

namespace fc {
void registerCityClasses() {
    registerClass<CityGenerator>();
    registerClass<CameraFlight>();
    registerClass<CityTraffic>();
}
} // namespace fc
