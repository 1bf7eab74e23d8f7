// Animation controller files: any JSON reads into a controller (bad entries reported and
// skipped) without a crash.
#include "FuzzSupport.h"

#include "platform/anim/AnimatorController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto j = fc::json::parse(data, data + size, nullptr, false);
    if (j.is_discarded()) return 0;
    std::vector<std::string> errors;
    fc::AnimatorController::fromJson(j, errors);
    return 0;
}
