#pragma once
// A loaded full-screen ad of the local ad network (interstitial, rewarded, rewarded
// interstitial or app-open). It can be shown once; rewarded formats call the reward handler
// when watched to the end. Every notification arrives on the main thread.
#include "platform/services/AdTypes.h"

#include <memory>
#include <string>

namespace fc {

class AdNetwork;

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    FullScreenAd(AdNetwork* network, AdFormat format, std::string adUnitId, std::string response);

    AdFormat format() const { return format_; }
    const std::string& adUnitId() const { return adUnitId_; }
    const std::string& responseInfo() const { return response_; }

    // Loaded, not shown yet and not destroyed.
    bool canShowAd() const { return !used_ && !destroyed_ && network_; }
    void show(std::function<void(const AdReward&)> onReward = {});
    void destroy();
    bool isDestroyed() const { return destroyed_; }

    AdNotifications events;

    // ---- the network's side ----------------------------------------------------------------
    void markUsed() { used_ = true; }
    void detach() { network_ = nullptr; }

private:
    AdNetwork* network_;
    AdFormat format_;
    std::string adUnitId_;
    std::string response_;
    bool used_ = false;
    bool destroyed_ = false;
};

} // namespace fc
