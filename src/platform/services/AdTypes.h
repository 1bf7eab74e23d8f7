#pragma once
// Value types of the local ad network: formats, screen positions, sizes, requests, errors,
// paid values, rewards, adapter states and the per-ad notifications.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace fc {

enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };
constexpr int kAdFormatCount = 5;
// "banner", "interstitial", "rewarded", "rewarded_interstitial", "app_open" (trace names).
const char* adFormatName(AdFormat format);
// Rewarded and rewarded interstitial ads grant a reward when watched to the end.
bool isRewardedFormat(AdFormat format);

// The network's named screen positions (scene files give the number).
enum class AdPosition : int32_t { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

enum class AdOrientation { Portrait, Landscape };

struct AdSize {
    int32_t width = 320;
    int32_t height = 50;
    // An anchored adaptive banner of that width for the orientation.
    static AdSize adaptive(int32_t width, AdOrientation orientation);
    static AdSize mediumRectangle() { return {300, 250}; }
};

struct AdRequest {
    std::vector<std::string> keywords;
};

struct AdError {
    std::string message;
};

struct AdValue {
    int64_t value = 0; // micro-units of the currency
    std::string currencyCode;
};

struct AdReward {
    std::string type;
    double amount = 0;
};

struct AdapterStatus {
    bool ready = false;
    std::string description;
};
using AdapterStatusMap = std::map<std::string, AdapterStatus>;

// One notification with any number of listeners, heard in the order they were added.
template <class... Args>
class AdEvent {
public:
    void add(std::function<void(Args...)> fn) {
        if (fn) listeners_.push_back(std::move(fn));
    }
    void fire(const Args&... args) const {
        // A listener may add listeners or drop the ad; the copy keeps the walk safe.
        const auto copy = listeners_;
        for (const auto& fn : copy)
            fn(args...);
    }
    size_t size() const { return listeners_.size(); }
    void clear() { listeners_.clear(); }

private:
    std::vector<std::function<void(Args...)>> listeners_;
};

// What every ad reports while it is on screen.
struct AdNotifications {
    AdEvent<AdValue> paid;
    AdEvent<> impression;
    AdEvent<> clicked;
    AdEvent<> opened; // full-screen content opened
    AdEvent<> closed; // full-screen content closed
    AdEvent<AdError> failedToOpen;
};

} // namespace fc
