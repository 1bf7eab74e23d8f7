// The runner's input script: any text parses or is refused with a line number, and every
// accepted line carries finite numbers in time order.
#include "FuzzSupport.h"

#include "app/InputScript.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto lines = parseInputScript(fuzz::text(data, size), "fuzz.jsonl", error);
    if (!lines) {
        if (error.rfind("fuzz.jsonl:", 0) != 0) std::abort();
        return 0;
    }
    double last = 0;
    for (const auto& l : *lines) {
        if (!std::isfinite(l.t) || l.t < last || !std::isfinite(l.value) || !std::isfinite(l.dx) ||
            !std::isfinite(l.dy))
            std::abort();
        last = l.t;
    }
    return 0;
}
