// The city's parameter file: any text reads into parameters (defaults where it is bad)
// without a crash.
#include "FuzzSupport.h"

#include "content/city/CityParams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    fc::parseCityParams(fuzz::text(data, size), "city.json");
    return 0;
}
