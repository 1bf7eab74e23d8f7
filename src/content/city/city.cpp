#include "content/city/city.h"

#include "content/city/CityGenerator.h"
#include "platform/core/Reflection.h"

namespace fc {
void registerCityClasses() {
    registerClass<CityGenerator>();
}
} // namespace fc
