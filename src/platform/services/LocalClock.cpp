/*
 * Gives wall-clock seconds shifted to local time, unless a replacement source is set.
 */
#include "platform/services/LocalClock.h"

#include <chrono>
#include <ctime>

namespace fc {

double LocalClock::now() const {
    if (source_) return source_();
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const double utc = std::chrono::duration<double>(since).count();
    const std::time_t t = static_cast<std::time_t>(utc);
    std::tm local{};
    localtime_r(&t, &local);
    // With a zone one hour ahead, 1000 s UTC gives 4600.
    return utc + static_cast<double>(local.tm_gmtoff);
}

} // namespace fc
