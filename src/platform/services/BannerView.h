#pragma once
// A banner view of the local ad network: created at a size and a named position, it shows
// its ad once loaded unless hidden; hide keeps it, destroy removes it for good. A load
// request makes a hidden view visible again when its ad arrives.
#include "platform/services/AdTypes.h"

#include <memory>
#include <string>

namespace fc {

class AdNetwork;

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(AdNetwork* network, std::string adUnitId, AdSize size, AdPosition position);

    void loadAd(const AdRequest& request);
    void show();
    void hide();
    void destroy();

    const std::string& adUnitId() const { return adUnitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    bool isLoaded() const { return loaded_; }
    bool isHidden() const { return hidden_; }
    bool isDestroyed() const { return destroyed_; }
    // On screen: loaded, not hidden, not destroyed.
    bool isVisible() const { return loaded_ && !hidden_ && !destroyed_; }
    int loadCount() const { return loads_; }

    AdEvent<std::string> loaded; // response information
    AdEvent<AdError> failedToLoad;
    AdNotifications events;

    // ---- the network's side ----------------------------------------------------------------
    void completeLoad(bool ok);
    void detach() { network_ = nullptr; }

private:
    AdNetwork* network_;
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    bool loaded_ = false;
    bool hidden_ = false;
    bool destroyed_ = false;
    int loads_ = 0;
};

} // namespace fc
