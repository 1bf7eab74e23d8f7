/*
 * Holds one ad's data and passes showing on to the network that made it.
 */
#include "platform/services/FullScreenAd.h"

#include "platform/services/AdNetwork.h"

namespace fc {

FullScreenAd::FullScreenAd(AdNetwork* network, AdFormat format, std::string adUnitId,
                           std::string response)
    : network_(network), format_(format), adUnitId_(std::move(adUnitId)),
      response_(std::move(response)) {}

void FullScreenAd::show(std::function<void(const AdReward&)> onReward) {
    // After detach there is no network to ask, and the reward handler is dropped uncalled.
    if (!network_) return;
    network_->showAd(*this, std::move(onReward));
}

void FullScreenAd::destroy() {
    destroyed_ = true;
}

} // namespace fc
