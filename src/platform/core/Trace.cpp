/*
 * Routes simulation records to one process-wide sink and turns a record into a single line of
 * JSON.
 */
#include "platform/core/Trace.h"

namespace fc {
namespace {
TraceSink& sink() {
    // Built on first use, so static initialisers may already trace.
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

std::string traceLine(const nlohmann::ordered_json& record) {
    return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace fc
