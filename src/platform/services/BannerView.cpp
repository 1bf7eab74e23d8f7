/*
 * Tracks a banner's loaded, hidden and destroyed flags, while the ad network does the loading and
 * reports back through completeLoad.
 */
#include "platform/services/BannerView.h"

#include "platform/services/AdNetwork.h"

namespace fc {

BannerView::BannerView(AdNetwork* network, std::string adUnitId, AdSize size, AdPosition position)
    : network_(network), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

void BannerView::loadAd(const AdRequest& request) {
    if (destroyed_ || !network_) return;
    // Cleared at the request, so a view whose ad is already loaded is visible again at once.
    hidden_ = false;
    ++loads_;
    network_->requestBanner(*this, request);
}

void BannerView::show() {
    hidden_ = false;
}

void BannerView::hide() {
    hidden_ = true;
}

void BannerView::destroy() {
    destroyed_ = true;
}

void BannerView::completeLoad(bool ok) {
    // A failed reload leaves an earlier ad loaded.
    if (ok && !destroyed_) loaded_ = true;
}

} // namespace fc
