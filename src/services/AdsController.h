#pragma once
// The game's one contact with the ad network: keeps one loaded ad of each format ready (a
// banner, a square banner, an interstitial, a rewarded ad, a rewarded interstitial and an
// app-open ad), shows them when RemoteControl asks, loads a fresh one after each show, and
// shows the app-open ad on the return to the foreground while it is under 4 hours old. Every
// step writes a log line. Lives under the surviving RemoteControl object.
#include "platform/core/Component.h"
#include "platform/services/AdTypes.h"
#include "platform/services/AppStateNotifier.h"
#include "services/RewardCallBack.h"

#include <memory>
#include <string>

namespace fc {
class BannerView;
class FullScreenAd;
} // namespace fc

class AdsController : public fc::Component {
    FC_COMPONENT(AdsController, fc::Component)
public:
    AdsController();

    bool isTestAds = false;
    std::string Banner_AdUnitId;
    std::string SquareBanner_AdUnitId;
    std::string Interstitial_AdUnitId;
    std::string Rewarded_adUnitId;
    std::string RewardedInter_adUnitId;
    std::string AppOpen_adUnitId;
    fc::AdPosition simpleBanner = fc::AdPosition::Top;
    fc::AdPosition squareBanner = fc::AdPosition::BottomLeft;
    RewardCallBack RewardedCallBack;
    std::shared_ptr<fc::BannerView> _simpleBannerView;
    std::shared_ptr<fc::BannerView> _SquarebannerView;
    std::shared_ptr<fc::FullScreenAd> _interstitialAd;
    std::shared_ptr<fc::FullScreenAd> _rewardedAd;
    std::shared_ptr<fc::FullScreenAd> _rewardedInterstitialAd;
    std::shared_ptr<fc::FullScreenAd> appOpenAd;
    double _expireTime = 0; // local time, seconds (fc::LocalClock)

    // The app-open ad stays usable this long after it loaded.
    static constexpr double kAppOpenLifetime = 4 * 3600.0;
    // The one keyword of the rewarded interstitial's request.
    static constexpr const char* kRewardedInterstitialKeyword = "frostcity-game";

    void LoadBannerAd();
    void HideBanner();
    void LoadSqareBannerAd();
    void HideSquareBanner();
    void ShowInterstitialAd();
    void ShowRewardedAd(RewardCallBack RewardCallback);
    void ShowRewardedInterstitialAd(RewardCallBack RewardCallback);
    void ShowAppOpenAd();

    // The banners' sizes: an adaptive banner 300 wide for landscape, a medium rectangle.
    static fc::AdSize simpleBannerSize() {
        return fc::AdSize::adaptive(300, fc::AdOrientation::Landscape);
    }
    static fc::AdSize squareBannerSize() { return fc::AdSize::mediumRectangle(); }

    void SetSimpleBannerPosition(fc::AdPosition position) { simpleBanner = position; }
    void SetSquareBannerPosition(fc::AdPosition position) { squareBanner = position; }
    void CreateBannerView();
    void CreateSquareBannerView();
    void DestroyBannerView();
    void DestroySquareBannerView();
    void LoadInterstitialAd();
    void LoadRewardedAd();
    void LoadRewardedInterstitialAd();
    void LoadAppOpenAd();
    bool IsAdAvailable();
    void OnAppStateChanged(fc::AppState state);

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    struct FormatWords;

private:
    void loadFullScreen(const FormatWords& w);
    void registerLogHandlers(fc::FullScreenAd& ad, const FormatWords& w);
    void registerReloadHandlers(fc::FullScreenAd& ad, const FormatWords& w);
    void ListenToBannerEvents(fc::BannerView& view);
    void runReward();

    int appStateListener_ = 0;
};
