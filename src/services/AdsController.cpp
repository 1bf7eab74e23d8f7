/*
 * Loads and shows the game's ads through the ad network service: two banners and four full-screen
 * formats. Each full-screen format is described by a FormatWords row, so one load function and one
 * pair of handler functions serve them all. onStart settles the unit ids, then requests
 * everything; a loaded ad waits in its slot until shown, and closing it or failing to open
 * requests the next. Callbacks that need the controller hold a handle and leave it alone once it
 * is gone. A return to the foreground can also show the app-open ad.
 */
#include "services/AdsController.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/BannerView.h"
#include "platform/services/FullScreenAd.h"
#include "platform/services/LocalClock.h"
#include "services/ServiceText.h"

// The words of one full-screen format, as its log lines read.
struct AdsController::FormatWords {
    fc::AdFormat format;
    const char* loading;
    const char* loadFailed;
    const char* loaded;
    const char* closed;       // the reload handler's closed line
    const char* failedToOpen; // the reload handler's failed line
    const char* name;         // the log handlers' name
    // A pointer to the member, not a copy of its text, so each load reads the unit id as it stands
    // then, including the ids onStart puts in.
    std::string AdsController::*unit;
    // Names the member that owns the loaded ad, which lets loadFullScreen empty and refill the
    // right one.
    std::shared_ptr<fc::FullScreenAd> AdsController::*slot;
};

namespace {

using W = AdsController::FormatWords;
// These rows live as long as the program. Load and reload callbacks keep plain pointers to them,
// so a row built as a local variable would dangle by the time an ad answers.
const W kInterstitial{fc::AdFormat::Interstitial,
                      "Loading the interstitial ad.",
                      "interstitial ad failed to load an ad with error : ",
                      "Interstitial ad loaded with response : ",
                      "Interstitial Ad full screen content closed.",
                      "Interstitial ad failed to open full screen content with error : ",
                      "Interstitial ad",
                      &AdsController::Interstitial_AdUnitId,
                      &AdsController::_interstitialAd};
const W kRewarded{fc::AdFormat::Rewarded,
                  "Loading the rewarded ad.",
                  "Rewarded ad failed to load an ad with error : ",
                  "Rewarded ad loaded with response : ",
                  "Rewarded Ad full screen content closed.",
                  "Rewarded ad failed to open full screen content with error : ",
                  "Rewarded ad",
                  &AdsController::Rewarded_adUnitId,
                  &AdsController::_rewardedAd};
const W kRewardedInterstitial{
    fc::AdFormat::RewardedInterstitial,
    "Loading the rewarded interstitial ad.",
    "rewarded interstitial ad failed to load an ad with error : ",
    "Rewarded interstitial ad loaded with response : ",
    "Rewarded interstitial ad full screen content closed.",
    "Rewarded interstitial ad failed to open full screen content with error : ",
    "Rewarded interstitial ad",
    &AdsController::RewardedInter_adUnitId,
    &AdsController::_rewardedInterstitialAd};
const W kAppOpen{fc::AdFormat::AppOpen,
                 "Loading the app open ad.",
                 "app open ad failed to load an ad with error : ",
                 "App open ad loaded with response : ",
                 "App open ad full screen content closed.",
                 "App open ad failed to open full screen content with error : ",
                 "App open ad",
                 &AdsController::AppOpen_adUnitId,
                 &AdsController::appOpenAd};

// Gives the fallback text in loadFullScreen the same type as the error message it stands beside in
// the conditional.
std::string str(const char* s) {
    return s;
}

} // namespace

// ShowRewardedAd and ShowRewardedInterstitialAd are not among the ops; both take a callback from
// their caller.
void AdsController::describe(fc::ClassBuilder<AdsController>& c) {
    c.field("isTestAds", &AdsController::isTestAds);
    c.field("Banner_AdUnitId", &AdsController::Banner_AdUnitId);
    c.field("SquareBanner_AdUnitId", &AdsController::SquareBanner_AdUnitId);
    c.field("Interstitial_AdUnitId", &AdsController::Interstitial_AdUnitId);
    c.field("Rewarded_adUnitId", &AdsController::Rewarded_adUnitId);
    c.field("RewardedInter_adUnitId", &AdsController::RewardedInter_adUnitId);
    c.field("AppOpen_adUnitId", &AdsController::AppOpen_adUnitId);
    c.field("simpleBanner", &AdsController::simpleBanner);
    c.field("squareBanner", &AdsController::squareBanner);
    c.op("LoadBannerAd", &AdsController::LoadBannerAd);
    c.op("HideBanner", &AdsController::HideBanner);
    c.op("LoadSqareBannerAd", &AdsController::LoadSqareBannerAd);
    c.op("HideSquareBanner", &AdsController::HideSquareBanner);
    c.op("ShowInterstitialAd", &AdsController::ShowInterstitialAd);
    c.op("ShowAppOpenAd", &AdsController::ShowAppOpenAd);
    c.op("CreateBannerView", &AdsController::CreateBannerView);
    c.op("CreateSquareBannerView", &AdsController::CreateSquareBannerView);
    c.op("DestroyBannerView", &AdsController::DestroyBannerView);
    c.op("DestroySquareBannerView", &AdsController::DestroySquareBannerView);
    c.op("LoadInterstitialAd", &AdsController::LoadInterstitialAd);
    c.op("LoadRewardedAd", &AdsController::LoadRewardedAd);
    c.op("LoadRewardedInterstitialAd", &AdsController::LoadRewardedInterstitialAd);
    c.op("LoadAppOpenAd", &AdsController::LoadAppOpenAd);
}

// Each id starts as a test unit, so one that nothing sets still requests a test ad. Both banners
// start from the same unit.
AdsController::AdsController()
    : Banner_AdUnitId(fc::AdNetwork::testAdUnit(fc::AdFormat::Banner)),
      SquareBanner_AdUnitId(fc::AdNetwork::testAdUnit(fc::AdFormat::Banner)),
      Interstitial_AdUnitId(fc::AdNetwork::testAdUnit(fc::AdFormat::Interstitial)),
      Rewarded_adUnitId(fc::AdNetwork::testAdUnit(fc::AdFormat::Rewarded)),
      RewardedInter_adUnitId(fc::AdNetwork::testAdUnit(fc::AdFormat::RewardedInterstitial)),
      AppOpen_adUnitId(fc::AdNetwork::testAdUnit(fc::AdFormat::AppOpen)) {}

// ---- lifecycle ----------------------------------------------------------------------------

void AdsController::onCreate() {
    // The listener captures a handle, not this, so a state change that arrives after the
    // controller is gone finds null and does nothing.
    auto self = handleAs<AdsController>();
    appStateListener_ = engine().service<fc::AppStateNotifier>().subscribe([self](fc::AppState s) {
        if (AdsController* c = self.get()) c->OnAppStateChanged(s);
    });
}

void AdsController::onDestroy() {
    // Zero stands for no subscription. Clearing the id afterwards keeps a second call from
    // unsubscribing it again.
    if (appStateListener_) engine().service<fc::AppStateNotifier>().unsubscribe(appStateListener_);
    appStateListener_ = 0;
}

void AdsController::onStart() {
    // This has to come before the loads below, because they read the ids when they are called.
    // With isTestAds set, any ids given to the fields are overwritten.
    if (isTestAds) {
        // The banner's test unit serves both banners.
        Banner_AdUnitId = fc::AdNetwork::testAdUnit(fc::AdFormat::Banner);
        SquareBanner_AdUnitId = fc::AdNetwork::testAdUnit(fc::AdFormat::Banner);
        Interstitial_AdUnitId = fc::AdNetwork::testAdUnit(fc::AdFormat::Interstitial);
        Rewarded_adUnitId = fc::AdNetwork::testAdUnit(fc::AdFormat::Rewarded);
        RewardedInter_adUnitId = fc::AdNetwork::testAdUnit(fc::AdFormat::RewardedInterstitial);
        AppOpen_adUnitId = fc::AdNetwork::testAdUnit(fc::AdFormat::AppOpen);
    }
    // The callback only logs the state of each adapter; the loads below are issued without waiting
    // for it.
    engine().service<fc::AdNetwork>().initialize([](const fc::AdapterStatusMap& statuses) {
        for (const auto& [name, status] : statuses)
            fc::logInfo("Adapter: " + name + (status.ready ? " is initialized." : " not ready."));
    });
    LoadBannerAd();
    LoadSqareBannerAd();
    LoadInterstitialAd();
    LoadRewardedAd();
    LoadRewardedInterstitialAd();
    LoadAppOpenAd();
    // No banner shows until one is asked for.
    if (_simpleBannerView) _simpleBannerView->hide();
    if (_SquarebannerView) _SquarebannerView->hide();
}

// ---- banners --------------------------------------------------------------------------------

void AdsController::CreateBannerView() {
    fc::logInfo("Creating banner view");
    _simpleBannerView = engine().service<fc::AdNetwork>().createBanner(
        Banner_AdUnitId, simpleBannerSize(), simpleBanner);
}

void AdsController::CreateSquareBannerView() {
    // A direct call can find a view already in place. It is destroyed first, since replacing the
    // pointer alone would not call destroy() on it.
    if (_SquarebannerView) DestroySquareBannerView();
    fc::logInfo("Creating banner view");
    _SquarebannerView = engine().service<fc::AdNetwork>().createBanner(
        SquareBanner_AdUnitId, squareBannerSize(), squareBanner);
}

// Does nothing without a view, so it can be called repeatedly. The empty pointer it leaves is what
// tells LoadBannerAd to create a new view.
void AdsController::DestroyBannerView() {
    if (!_simpleBannerView) return;
    fc::logInfo("Destroying banner view.");
    _simpleBannerView->destroy();
    _simpleBannerView.reset();
}

void AdsController::DestroySquareBannerView() {
    if (!_SquarebannerView) return;
    fc::logInfo("Destroying banner view.");
    // destroy() goes through the pointer, so it must come before the reset.
    _SquarebannerView->destroy();
    _SquarebannerView.reset();
}

// Creates the view on the first call and after HideBanner; otherwise the existing view is kept and
// given a new request.
void AdsController::LoadBannerAd() {
    if (!_simpleBannerView) CreateBannerView();
    fc::logInfo("Loading banner ad.");
    _simpleBannerView->loadAd(fc::AdRequest{});
    ListenToBannerEvents(*_simpleBannerView);
}

void AdsController::LoadSqareBannerAd() {
    if (!_SquarebannerView) CreateSquareBannerView();
    fc::logInfo("Loading Square banner ad.");
    _SquarebannerView->loadAd(fc::AdRequest{});
    ListenToBannerEvents(*_SquarebannerView);
}

// Goes further than hiding: the view is destroyed, so bringing the banner back takes a
// LoadBannerAd call with a new view and a new request.
void AdsController::HideBanner() {
    if (_simpleBannerView) _simpleBannerView->hide();
    DestroyBannerView();
}

// The square banner is likewise given up and not just hidden; LoadSqareBannerAd builds it again.
void AdsController::HideSquareBanner() {
    if (_SquarebannerView) _SquarebannerView->hide();
    DestroySquareBannerView();
}

// Shared by both banners, so their log lines read the same. The handlers only log and capture
// nothing, so they depend on neither the controller nor the view.
void AdsController::ListenToBannerEvents(fc::BannerView& view) {
    view.loaded.add([](const std::string& response) {
        fc::logInfo("Banner view loaded an ad with response : " + response);
    });
    view.failedToLoad.add([](const fc::AdError& e) {
        fc::logError("Banner view failed to load an ad with error : " + e.message);
    });
    view.events.paid.add([](const fc::AdValue& v) {
        fc::logInfo(
            formatPlaces("Banner view paid {0} {1}.", {std::to_string(v.value), v.currencyCode}));
    });
    view.events.impression.add([] { fc::logInfo("Banner view recorded an impression."); });
    view.events.clicked.add([] { fc::logInfo("Banner view was clicked."); });
    view.events.opened.add([] { fc::logInfo("Banner view full screen content opened."); });
    view.events.closed.add([] { fc::logInfo("Banner view full screen content closed."); });
}

// ---- full-screen formats ----------------------------------------------------------------

void AdsController::LoadInterstitialAd() {
    loadFullScreen(kInterstitial);
}

void AdsController::LoadRewardedAd() {
    loadFullScreen(kRewarded);
}

void AdsController::LoadRewardedInterstitialAd() {
    loadFullScreen(kRewardedInterstitial);
}

void AdsController::LoadAppOpenAd() {
    loadFullScreen(kAppOpen);
}

// Runs for the first load and for each reload. The request is asynchronous in form: this function
// empties the slot, and the callback fills it if an ad arrives.
void AdsController::loadFullScreen(const FormatWords& w) {
    // A reference to the member itself, so for kRewarded the reset below empties _rewardedAd.
    auto& slot = this->*w.slot;
    // The old ad goes before the new request, so until the callback stores another the slot is
    // empty and the Show methods treat the format as not ready.
    if (slot) {
        slot->destroy();
        slot.reset();
    }
    fc::logInfo(w.loading);
    // The request is plain for three of the formats; only the rewarded interstitial adds a
    // keyword.
    fc::AdRequest request;
    if (w.format == fc::AdFormat::RewardedInterstitial)
        request.keywords.push_back(kRewardedInterstitialKeyword);
    auto self = handleAs<AdsController>();
    const FormatWords* words = &w;
    engine().service<fc::AdNetwork>().load(
        w.format, this->*w.unit, request,
        [self, words](std::shared_ptr<fc::FullScreenAd> ad, const fc::AdError* error) {
            // The controller may be gone by the time the ad arrives; the ad is then dropped
            // without being stored or logged.
            AdsController* c = self.get();
            if (!c) return;
            // Success needs both no error and an ad, so a missing ad without an error also counts
            // as a failure and is logged as "no ad".
            if (error || !ad) {
                // No retry: the format stays empty until its next load.
                fc::logError(words->loadFailed + (error ? error->message : str("no ad")));
                return;
            }
            fc::logInfo(words->loaded + ad->responseInfo());
            // The slot is found again through the resolved controller. The local reference above
            // must not be captured, as it would dangle if the controller were destroyed while
            // loading.
            c->*words->slot = ad;
            // Only the app-open ad gets an expiry. It counts from the moment of loading, and
            // IsAdAvailable compares it with the same clock.
            if (words->format == fc::AdFormat::AppOpen)
                c->_expireTime = c->engine().service<fc::LocalClock>().now() + kAppOpenLifetime;
            // Handlers belong to one ad object, so each newly loaded ad needs its own set.
            c->registerLogHandlers(*ad, *words);
            c->registerReloadHandlers(*ad, *words);
        },
        fc::AdOrientation::Landscape);
}

// Only logs. Each handler copies the name, so it needs neither the row nor the controller later.
void AdsController::registerLogHandlers(fc::FullScreenAd& ad, const FormatWords& w) {
    const std::string name = w.name;
    ad.events.paid.add([name](const fc::AdValue& v) {
        fc::logInfo(
            formatPlaces(name + " paid {0} {1}.", {std::to_string(v.value), v.currencyCode}));
    });
    ad.events.impression.add([name] { fc::logInfo(name + " recorded an impression."); });
    ad.events.clicked.add([name] { fc::logInfo(name + " was clicked."); });
    ad.events.opened.add([name] { fc::logInfo(name + " full screen content opened."); });
    ad.events.closed.add([name] { fc::logInfo(name + " full screen content closed."); });
    ad.events.failedToOpen.add([name](const fc::AdError& e) {
        fc::logError(name + " failed to open full screen content with error : " + e.message);
    });
}

// Keeps a format stocked: after an ad closes or fails to open, the same row is loaded again. The
// reload is skipped when the controller is gone, though the log line is still written.
void AdsController::registerReloadHandlers(fc::FullScreenAd& ad, const FormatWords& w) {
    auto self = handleAs<AdsController>();
    const FormatWords* words = &w;
    ad.events.closed.add([self, words] {
        fc::logInfo(words->closed);
        if (AdsController* c = self.get()) c->loadFullScreen(*words);
    });
    ad.events.failedToOpen.add([self, words](const fc::AdError& e) {
        fc::logError(words->failedToOpen + e.message);
        if (AdsController* c = self.get()) c->loadFullScreen(*words);
    });
}

// ---- showing ------------------------------------------------------------------------------

void AdsController::ShowInterstitialAd() {
    // The slot may be empty after a failed load or while one is running, and a loaded ad can still
    // refuse, so both are tested.
    if (_interstitialAd && _interstitialAd->canShowAd()) {
        fc::logInfo("Showing interstitial ad.");
        _interstitialAd->show();
    } else
        fc::logError("Interstitial ad is not ready yet.");
}

void AdsController::ShowAppOpenAd() {
    // Tests the slot and canShowAd but not the expiry; OnAppStateChanged checks that before
    // calling.
    if (appOpenAd && appOpenAd->canShowAd()) {
        fc::logInfo("Showing app open ad.");
        appOpenAd->show();
    } else
        fc::logError("App open ad is not ready yet.");
}

// RewardedCallBack is shared by both rewarded formats and is replaced before the readiness test,
// so the latest call decides what runReward runs. When no ad is ready this returns without a log
// line, unlike ShowInterstitialAd.
void AdsController::ShowRewardedAd(RewardCallBack RewardCallback) {
    RewardedCallBack = std::move(RewardCallback);
    if (!_rewardedAd || !_rewardedAd->canShowAd()) return;
    auto self = handleAs<AdsController>();
    // The reward runs from this callback and not from the closed event, so closing the ad does not
    // by itself grant anything. The reward's type and amount are ignored here.
    _rewardedAd->show([self](const fc::AdReward&) {
        if (AdsController* c = self.get()) c->runReward();
    });
}

// Follows ShowRewardedAd, but also logs the type and amount of the reward. That line is written
// even if the controller is gone, while the callback needs it alive.
void AdsController::ShowRewardedInterstitialAd(RewardCallBack RewardCallback) {
    RewardedCallBack = std::move(RewardCallback);
    if (!_rewardedInterstitialAd || !_rewardedInterstitialAd->canShowAd()) return;
    auto self = handleAs<AdsController>();
    _rewardedInterstitialAd->show([self](const fc::AdReward& r) {
        fc::logInfo(
            formatPlaces("Rewarded interstitial ad rewarded the user. Type: {0}, amount: {1}.",
                         {r.type, formatGeneral(r.amount)}));
        if (AdsController* c = self.get()) c->runReward();
    });
}

void AdsController::runReward() {
    // Reward notifications reach us through the main-thread queue, so the panel may be
    // touched here; one whose scene is gone gets nothing.
    RewardedCallBack.run();
}

// ---- app-open ad on return to the game -------------------------------------------------

bool AdsController::IsAdAvailable() {
    // The slot is tested first because _expireTime is set only when an app-open ad has loaded. The
    // ad counts as expired from the exact moment of _expireTime.
    return appOpenAd && appOpenAd->canShowAd() &&
           engine().service<fc::LocalClock>().now() < _expireTime;
}

void AdsController::OnAppStateChanged(fc::AppState state) {
    fc::logInfo(std::string("App State changed to : ") + fc::appStateName(state));
    // Checking availability first means a return to the game without a usable ad stays quiet,
    // where calling ShowAppOpenAd directly would log an error.
    if (state == fc::AppState::Foreground && IsAdAvailable()) ShowAppOpenAd();
}
