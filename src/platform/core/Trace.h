#pragma once
// The simulation trace: typed records (scene, event, store, ad, analytics...) that the
// headless runner writes as JSON lines. Game and platform code emit; one sink listens.
#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>

namespace fc {

using TraceSink = std::function<void(std::string_view type, nlohmann::json fields)>;

// Emits one record; costs nothing but a branch when no sink is set.
void trace(std::string_view type, nlohmann::json fields);
bool traceEnabled();
void setTraceSink(TraceSink sink);
// One record as a line of the trace file. Bytes that are not UTF-8 (a log line quoting a
// damaged file, say) become U+FFFD instead of failing the write.
std::string traceLine(const nlohmann::ordered_json& record);

} // namespace fc
