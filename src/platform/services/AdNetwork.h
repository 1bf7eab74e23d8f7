#pragma once
// The local ad network that desktop builds use in place of a real one; the game talks to it
// exactly as it would to a real client: initialise with an adapter status map, banner views
// at named positions, full-screen formats that load after a short real-time delay and show
// as overlays with a close control (a canvas the network makes itself), and the per-ad
// notifications, always delivered on the main thread. Nothing leaves the device. Load and
// show failures can be injected. Every request, show, load result and reward is traced
// ("ad": op, format).
#include "platform/core/Handle.h"
#include "platform/services/AdTypes.h"
#include "platform/ui/UiLayout.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fc {

class BannerView;
class Engine;
class FullScreenAd;
class GameObject;
class MainThreadQueue;
class Text;

class AdNetwork {
public:
    explicit AdNetwork(Engine& engine);
    ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // The network's published test unit of a format.
    static std::string testAdUnit(AdFormat format);
    // Where a banner of that size and position sits on the network's overlay canvas, a canvas
    // of the default reference resolution and match (screens lay their controls out around it).
    static UiRectSpec bannerRect(AdSize size, AdPosition position);

    // ---- the client side -------------------------------------------------------------------
    // Completion (with the adapter status map) arrives on the main thread.
    void initialize(std::function<void(const AdapterStatusMap&)> onComplete);
    bool isInitialized() const { return initialized_; }

    std::shared_ptr<BannerView> createBanner(std::string adUnitId, AdSize size,
                                             AdPosition position);
    // The completion gets the ad, or null and the error.
    using LoadCompletion = std::function<void(std::shared_ptr<FullScreenAd>, const AdError*)>;
    void load(AdFormat format, const std::string& adUnitId, const AdRequest& request,
              LoadCompletion done, AdOrientation orientation = AdOrientation::Landscape);

    // The three mediation partners' consent calls.
    struct Consent {
        std::optional<bool> userConsent;      // first partner
        std::optional<bool> optedIn;          // second partner's consent status
        std::string consentMessageVersion;    // ... and its message version
        std::map<std::string, bool> metaData; // third partner
    };
    void setPartnerUserConsent(bool given);
    void setPartnerConsentStatus(bool optedIn, const std::string& messageVersion);
    void setPartnerConsentMetaData(const std::string& key, bool value);
    const Consent& consent() const { return consent_; }

    // ---- the stand-in's controls (tests, the desktop build) --------------------------------
    float loadDelaySeconds = 0.5f; // real time from request to load result
    float rewardSeconds = 5;       // rewarded formats: watch this long to earn the reward
    // A shown full-screen ad closes itself after this long, as a player would close it (a
    // rewarded one not before it has paid); 0 keeps it up until it is closed.
    float autoCloseSeconds = 0;
    AdReward reward{"coins", 1};
    AdValue paidValue{1000, "USD"};
    void setAdapterStatus(AdapterStatusMap statuses) { adapters_ = std::move(statuses); }
    // Every later load (or show) of the format fails with `error` until cleared.
    void injectLoadFailure(AdFormat format, std::string error);
    void injectShowFailure(AdFormat format, std::string error);
    void clearInjectedFailures();

    // The full-screen ad on screen, if any, and its controls.
    FullScreenAd* shownAd() const { return shown_.get(); }
    bool closeShownAd();
    bool clickShownAd();
    float rewardSecondsLeft() const { return shown_ ? rewardLeft_ : 0; }
    GameObject* overlayPanel() const;
    std::vector<std::shared_ptr<BannerView>> visibleBanners() const;
    int requestCount(AdFormat format) const { return requests_[index(format)]; }
    size_t pendingLoads() const { return pending_.size(); }

    // ---- the ad classes' side ----------------------------------------------------------------
    void requestBanner(BannerView& view, const AdRequest& request);
    void showAd(FullScreenAd& ad, std::function<void(const AdReward&)> onReward);
    void post(std::function<void()> work);

private:
    struct PendingLoad {
        double due;
        AdFormat format;
        std::string adUnitId;
        LoadCompletion done;
        std::weak_ptr<BannerView> banner;
        std::optional<std::string> error;
    };
    struct BannerSlot {
        std::weak_ptr<BannerView> view;
        Handle<GameObject> ui;
    };
    static size_t index(AdFormat f) { return static_cast<size_t>(f); }
    void update();
    void complete(PendingLoad& p);
    void grantReward();
    void syncBanners();
    GameObject& overlayRoot();
    GameObject* layer(const char* name);
    void buildPanel(FullScreenAd& ad);
    void refreshCountdown();
    std::string nextResponse(const std::string& adUnitId);

    Engine& engine_;
    MainThreadQueue& queue_;
    int system_ = 0;
    bool initialized_ = false;
    AdapterStatusMap adapters_;
    Consent consent_;
    std::array<std::optional<std::string>, kAdFormatCount> loadFailures_;
    std::array<std::optional<std::string>, kAdFormatCount> showFailures_;
    std::array<int, kAdFormatCount> requests_{};
    std::vector<PendingLoad> pending_;
    std::vector<BannerSlot> banners_;
    std::vector<std::weak_ptr<FullScreenAd>> ads_;
    uint64_t served_ = 0;

    std::shared_ptr<FullScreenAd> shown_;
    std::function<void(const AdReward&)> onReward_;
    float rewardLeft_ = 0;
    float shownFor_ = 0;
    bool rewarded_ = false;
    Handle<GameObject> root_;
    Handle<GameObject> panel_;
    Handle<Text> countdown_;
};

} // namespace fc
