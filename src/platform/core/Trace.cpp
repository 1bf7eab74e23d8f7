#include "platform/core/Trace.h"

namespace fc {
namespace {
TraceSink& sink() {
    static TraceSink s;
    return s;
}
} // namespace

void trace(std::string_view type, nlohmann::json fields) {
    if (auto& s = sink()) s(type, std::move(fields));
}

bool traceEnabled() {
    return static_cast<bool>(sink());
}

void setTraceSink(TraceSink s) {
    sink() = std::move(s);
}

} // namespace fc
