/*
 * Routes the game's ad requests and analytics events to the services and applies the remote
 * settings that steer them. onCreate settles the single instance and finds its two helpers;
 * onStart then asks for the settings, and the response passes through ApplyRemoteSettings into
 * GetServerPlacementInfoResponse, which fills the fields. Ads_enabled is tested by each show
 * request, and Random_Ad_Time is the period onPhysicsStep counts against; a finished period
 * switches on the ad-break notice, which calls back into ShowInterstitial. Event names are put
 * together here and leave through Log_CustomAnalytics_Event.
 */
#include "services/RemoteControl.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "services/AdsController.h"
#include "services/AnalyticsHandler.h"
#include "services/RandomAdController.h"
#include "services/ServiceText.h"

#include <cmath>
#include <nlohmann/json.hpp>

fc::Handle<RemoteControl> RemoteControl::instance_;

namespace {

// Pairs the origin of a settings response with the line logged for it; an origin outside the table
// logs nothing.
struct OriginLine {
    fc::ConfigOrigin origin;
    const char* line;
};
constexpr OriginLine kOriginLines[] = {
    {fc::ConfigOrigin::Remote, "Downloading New Remote Values"},
    {fc::ConfigOrigin::Cached, "Using Cached Remote Values"},
    {fc::ConfigOrigin::Default, "Using Default Remote Values"},
};

// Plain decimal without padding, so level 7 ends a name in "7" and not "07".
std::string num(int32_t n) {
    return std::to_string(n);
}

} // namespace

// Scene bindings use these strings, so a method can be renamed freely while a changed string
// breaks its bindings. The Op forms take their text by value, and LogLevelStartOp also settles
// which of the three LogLevelStart overloads is meant. ShowRewarded and ShowRewardedInterstitial
// take a RewardCallBack and have no entry.
void RemoteControl::describe(fc::ClassBuilder<RemoteControl>& c) {
    c.field("Ads_enabled", &RemoteControl::Ads_enabled);
    c.field("Random_Ad_Time", &RemoteControl::Random_Ad_Time);
    c.field("rateUs", &RemoteControl::rateUs);
    c.field("moreGames", &RemoteControl::moreGames);
    c.field("privacyPolicy", &RemoteControl::privacyPolicy);
    c.field("adsController", &RemoteControl::adsController);
    c.field("randomAd", &RemoteControl::randomAd);
    c.field("isShowingRandomAd", &RemoteControl::isShowingRandomAd);
    c.field("randomAdTime", &RemoteControl::randomAdTime);
    c.op("FetchRemoteConfiguration", &RemoteControl::FetchRemoteConfiguration);
    c.op("GetServerPlacementInfoResponse", &RemoteControl::GetServerPlacementInfoResponse);
    c.op("OpenPrivacyPolicy", &RemoteControl::OpenPrivacyPolicy);
    c.op("StartRandomAd", &RemoteControl::StartRandomAd);
    c.op("StopRandomAd", &RemoteControl::StopRandomAd);
    c.op("ShowBanner", &RemoteControl::ShowBanner);
    c.op("HideBanner", &RemoteControl::HideBanner);
    c.op("ShowSquareBanner", &RemoteControl::ShowSquareBanner);
    c.op("HideSquareBanner", &RemoteControl::HideSquareBanner);
    c.op("ShowInterstitial", &RemoteControl::ShowInterstitial);
    c.op("ShowAppOpen", &RemoteControl::ShowAppOpen);
    c.op("Log_CustomAnalytics_Event", &RemoteControl::LogCustomAnalyticsEventOp);
    c.op("LogTaskStart", &RemoteControl::LogTaskStartOp);
    c.op("LogOpenFirst_FTUX", &RemoteControl::LogOpenFirst_FTUX);
    c.op("LogOpenFirst", &RemoteControl::LogOpenFirst);
    c.op("LogGameStart", &RemoteControl::LogGameStart);
    c.op("LogPlayerProfile", &RemoteControl::LogPlayerProfile);
    c.op("LogPlayButton", &RemoteControl::LogPlayButton);
    c.op("LogCharacterSelected", &RemoteControl::LogCharacterSelected);
    c.op("LogVehicle_Selected", &RemoteControl::LogVehicle_Selected);
    c.op("LogWeapon_Selected", &RemoteControl::LogWeapon_Selected);
    c.op("LogGameCompleteHome", &RemoteControl::LogGameCompleteHome);
    c.op("LogGameCompleteRestart", &RemoteControl::LogGameCompleteRestart);
    c.op("LogGameCompleteNext", &RemoteControl::LogGameCompleteNext);
    c.op("LogGameFailedHome", &RemoteControl::LogGameFailedHome);
    c.op("LogGameFailedRestart", &RemoteControl::LogGameFailedRestart);
    c.op("LogGamePauseHome", &RemoteControl::LogGamePauseHome);
    c.op("LogGamePauseRestart", &RemoteControl::LogGamePauseRestart);
    c.op("LogGamePauseResume", &RemoteControl::LogGamePauseResume);
    c.op("LogSelectedLevel", &RemoteControl::LogSelectedLevelOp);
    c.op("LogSelectedMode", &RemoteControl::LogSelectedModeOp);
    c.op("LogSelectedEnviornment", &RemoteControl::LogSelectedEnviornmentOp);
    c.op("LogLevelStart", &RemoteControl::LogLevelStartOp);
    c.op("LogCustomEvent", &RemoteControl::LogCustomEventOp);
}

// Null until the first instance has run onCreate, so callers must test the result.
RemoteControl* RemoteControl::Instance() {
    return instance_.get();
}

// ---- lifecycle ----------------------------------------------------------------------------

void RemoteControl::onCreate() {
    if (instance_ && instance_.get() != this) {
        // A later copy: its object (and the services under it) goes, the first one stays.
        engine().destroy(&gameObject());
        return;
    }
    instance_ = handleAs<RemoteControl>();
    // The root is kept, not just this object, so everything in the same tree outlives a scene
    // change.
    engine().keepAcrossLoads(&transform().root()->gameObject());
    // A controller already assigned is left alone; only an empty handle is filled from the
    // children. With none found it stays empty, and ads() reports that at each request.
    if (!adsController) {
        if (auto* a = gameObject().getComponentInChildren<AdsController>(true))
            adsController = a->handleAs<AdsController>();
    }
    // The notice rests switched off between breaks, which is why the search passes true.
    if (!randomAd) {
        if (auto* r = gameObject().getComponentInChildren<RandomAdController>(true))
            randomAd = r->handleAs<RandomAdController>();
    }
}

void RemoteControl::onStart() {
    FetchRemoteConfiguration();
}

void RemoteControl::onDestroy() {
    // An id of 0 means no handler was added, as for an instance destroyed before it ever fetched.
    // Zeroing the id afterwards keeps a repeated call from removing the same handler twice.
    if (fetchHandler_) engine().service<fc::RemoteSettings>().removeFetchHandler(fetchHandler_);
    fetchHandler_ = 0;
}

// ---- remote settings ----------------------------------------------------------------------

void RemoteControl::FetchRemoteConfiguration() {
    // Nothing is requested while the object or a parent is switched off, so the fields keep their
    // present values.
    if (!gameObject().activeInHierarchy()) return;
    fc::RemoteSettings& settings = engine().service<fc::RemoteSettings>();
    // The handler is added once and serves later fetches too; one more per call would apply each
    // response several times. It goes in before the request so that the response finds it in
    // place.
    if (!fetchHandler_) {
        // A handle is captured in place of this, so a response that comes after the object is gone
        // is ignored.
        auto self = handleAs<RemoteControl>();
        fetchHandler_ = settings.addFetchHandler([self](const fc::ConfigResponse& r) {
            if (RemoteControl* rc = self.get()) rc->ApplyRemoteSettings(r);
        });
    }
    // The two attribute records (user, application) carry nothing.
    settings.fetchConfigs(nlohmann::json::object(), nlohmann::json::object());
    fc::logInfo("Fetched Settings");
}

// Takes only the origin from the argument: it logs where the values came from, then has
// GetServerPlacementInfoResponse read all five settings from the service, whatever the origin.
void RemoteControl::ApplyRemoteSettings(const fc::ConfigResponse& configResponse) {
    if (configResponse.origin == fc::ConfigOrigin::Default) {
        Ads_enabled = true;
        Random_Ad_Time = kDefaultRandomAdTime;
    }
    for (const auto& o : kOriginLines)
        if (o.origin == configResponse.origin) fc::logInfo(o.line);
    GetServerPlacementInfoResponse();
}

// The second argument of each getter is the fallback for a missing key, so without Ads_enabled ads
// stay on and without Random_Ad_Time the period is 60 s. As a named operation this can also run
// without a new fetch.
void RemoteControl::GetServerPlacementInfoResponse() {
    const fc::RemoteSettings& s = engine().service<fc::RemoteSettings>();
    Ads_enabled = s.getBool("Ads_enabled", true);
    rateUs = s.getString("RateUsLink", "");
    moreGames = s.getString("MoreGamesLink", "");
    privacyPolicy = s.getString("PrivacyPolicyLink", "");
    Random_Ad_Time = s.getFloat("Random_Ad_Time", kDefaultRandomAdTime);
    // A period of 0 or less would put up an ad break every step; NaN or infinity none ever.
    if (!std::isfinite(Random_Ad_Time) || Random_Ad_Time <= 0) {
        // A remote value of 0 or -5 ends up as 60 here. NaN would slip past the <= 0 test, since
        // ordered comparisons with it are false, so isfinite has to catch it.
        fc::logError("Random_Ad_Time " + formatGeneral(Random_Ad_Time) +
                     " is not a positive number of seconds; using " +
                     formatGeneral(kDefaultRandomAdTime));
        Random_Ad_Time = kDefaultRandomAdTime;
    }
}

// privacyPolicy is filled by the settings response; until then it holds the value the field
// started with.
void RemoteControl::OpenPrivacyPolicy() {
    fc::openAddress(engine().app(), privacyPolicy);
}

// ---- random-ad timer ----------------------------------------------------------------------

void RemoteControl::StartRandomAd() {
    // Leaves randomAdTime as it is, so a timer stopped at 40 s of 60 goes on with about 20 s to
    // run.
    isShowingRandomAd = true;
}

void RemoteControl::StopRandomAd() {
    isShowingRandomAd = false; // the accumulated time stays
}

// Adds up fixed steps while the timer is on. With a period of 60 the break comes on the first step
// that takes the sum past 60 s; a sum of exactly 60 waits one step more.
void RemoteControl::onPhysicsStep() {
    if (!isShowingRandomAd) return;
    randomAdTime += time().fixedDeltaTime;
    if (randomAdTime > Random_Ad_Time) {
        // Reset before the notice is looked up, so a missing notice logs one error per period and
        // not one per step. Any excess over the period is discarded.
        randomAdTime = 0;
        // Switching the object on runs its onEnable, which leads to ShowInterstitial 1.6 s later.
        // The notice then switches itself off, ready for the next period.
        if (RandomAdController* r = randomAd.get())
            r->gameObject().setActive(true);
        else
            fc::logError("RemoteControl: no ad-break notice to show");
    }
}

// ---- ads ----------------------------------------------------------------------------------

AdsController* RemoteControl::ads() {
    // Shared lookup for the ad requests: it reports a missing controller and returns null, so each
    // caller needs just one test and no message of its own.
    AdsController* a = adsController.get();
    if (!a) fc::logError("RemoteControl: no ads controller; the ad request is dropped");
    return a;
}

// The remote switch is tested before the controller is looked up, so with ads off a missing
// controller is not reported.
void RemoteControl::ShowBanner() {
    if (!Ads_enabled) return;
    if (AdsController* a = ads()) a->LoadBannerAd();
}

// Hiding is not gated by Ads_enabled: a banner put up earlier can still be taken down after a
// response has switched ads off.
void RemoteControl::HideBanner() {
    if (AdsController* a = ads()) a->HideBanner();
}

void RemoteControl::ShowSquareBanner() {
    if (!Ads_enabled) return;
    if (AdsController* a = ads()) a->LoadSqareBannerAd();
}

void RemoteControl::HideSquareBanner() {
    if (AdsController* a = ads()) a->HideSquareBanner();
}

// Called by the ad-break notice among others. The switch is read at the moment of the request, so
// a change during the notice's 1.6 s wait counts.
void RemoteControl::ShowInterstitial() {
    if (!Ads_enabled) return;
    if (AdsController* a = ads()) a->ShowInterstitialAd();
}

// The callback is moved on to the ads controller. If ads are off or there is no controller, it is
// discarded here without being called.
void RemoteControl::ShowRewarded(RewardCallBack rewardCallBack) {
    if (!Ads_enabled) return;
    if (AdsController* a = ads()) a->ShowRewardedAd(std::move(rewardCallBack));
}

void RemoteControl::ShowRewardedInterstitial(RewardCallBack rewardCallBack) {
    if (!Ads_enabled) return;
    if (AdsController* a = ads()) a->ShowRewardedInterstitialAd(std::move(rewardCallBack));
}

void RemoteControl::ShowAppOpen() {
    if (!Ads_enabled) return;
    if (AdsController* a = ads()) a->ShowAppOpenAd();
}

// ---- analytics ----------------------------------------------------------------------------

void RemoteControl::Log_CustomAnalytics_Event(const std::string& EventName) {
    // Last step for the events: a missing handler is an error here, while a handler that is not
    // yet initialized logs and drops the event itself.
    if (AnalyticsHandler* h = AnalyticsHandler::Instance())
        h->Log_MyAnalytics_Event(EventName);
    else
        fc::logError("Analytics event \"" + EventName + "\" dropped: there is no AnalyticsHandler");
}

// Task names are used as given: "Rescue" becomes Task_Start_Rescue.
void RemoteControl::LogTaskStart(const std::string& taskName) {
    Log_CustomAnalytics_Event("Task_Start_" + taskName);
}
// The score is not part of the event: ("Rescue", 80) sends Task_Fail_Rescue.
void RemoteControl::LogTaskFailed(const std::string& taskName, float) {
    Log_CustomAnalytics_Event("Task_Fail_" + taskName);
}
void RemoteControl::LogTaskSuccessful(const std::string& taskName, float) {
    Log_CustomAnalytics_Event("Task_Complete_" + taskName);
}
void RemoteControl::LogOpenFirst_FTUX() {
    Log_CustomAnalytics_Event("Open_First_FTUX");
}
void RemoteControl::LogCustomFTUXEvent(const std::string&) {
    // Kept for the vocabulary; it sends nothing.
}
// Name and number are joined directly: ("City", 3) gives Start_FTUX_City3.
void RemoteControl::LogLevelStart_FTUX(const std::string& levelName, int32_t levelNumber) {
    Log_CustomAnalytics_Event("Start_FTUX_" + levelName + num(levelNumber));
}
void RemoteControl::LogLevelCompleteFailed_FTUX(const std::string& levelName, int32_t levelNumber,
                                                float) {
    Log_CustomAnalytics_Event("Fail_FTUX_" + levelName + num(levelNumber));
}
void RemoteControl::LogLevelCompleteSuccessful_FTUX(const std::string& levelName,
                                                    int32_t levelNumber, float) {
    Log_CustomAnalytics_Event("Complete_FTUX_" + levelName + num(levelNumber));
}
void RemoteControl::LogOpenFirst() {
    Log_CustomAnalytics_Event("Open_First");
}
void RemoteControl::LogGameStart() {
    Log_CustomAnalytics_Event("Game_Start");
}
void RemoteControl::LogPlayerProfile() {
    Log_CustomAnalytics_Event("Player_Profile");
}
void RemoteControl::LogPlayButton() {
    Log_CustomAnalytics_Event("Play_Button");
}
void RemoteControl::LogCharacterSelected() {
    Log_CustomAnalytics_Event("Character_Selected");
}
void RemoteControl::LogVehicle_Selected() {
    Log_CustomAnalytics_Event("Vehicle_Selected");
}
void RemoteControl::LogWeapon_Selected() {
    Log_CustomAnalytics_Event("Weapon_Selected");
}
void RemoteControl::LogGameCompleteHome() {
    Log_CustomAnalytics_Event("Game_Complete_Home");
}
void RemoteControl::LogGameCompleteRestart() {
    Log_CustomAnalytics_Event("Game_Complete_Restart");
}
void RemoteControl::LogGameCompleteNext() {
    Log_CustomAnalytics_Event("Game_Complete_Next");
}
void RemoteControl::LogGameFailedHome() {
    Log_CustomAnalytics_Event("Game_Failed_Home");
}
void RemoteControl::LogGameFailedRestart() {
    Log_CustomAnalytics_Event("Game_Failed_Restart");
}
void RemoteControl::LogGamePauseHome() {
    Log_CustomAnalytics_Event("Game_Pause_Home");
}
void RemoteControl::LogGamePauseRestart() {
    Log_CustomAnalytics_Event("Game_Pause_Restart");
}
void RemoteControl::LogGamePauseResume() {
    Log_CustomAnalytics_Event("Game_Pause_Resume");
}
void RemoteControl::LogSelectedLevel(int32_t selectedLevelNumber) {
    Log_CustomAnalytics_Event("Selected_Level_" + num(selectedLevelNumber));
}
void RemoteControl::LogSelectedMode(const std::string& selectedModeName) {
    Log_CustomAnalytics_Event("Selected_Mode_" + selectedModeName);
}
// Mode first, then level: ("Rush", 4) gives Mode_Rush_Selected_Level_4.
void RemoteControl::LogModeNSelectedLevel(const std::string& selectedModeName,
                                          int32_t selectedLevelNumber) {
    Log_CustomAnalytics_Event("Mode_" + selectedModeName + "_Selected_Level_" +
                              num(selectedLevelNumber));
}
void RemoteControl::LogSelectedEnviornment(const std::string& selectedEnvName) {
    Log_CustomAnalytics_Event("Selected_Env_" + selectedEnvName);
}
// Takes the environment first: ("Snow", "Rush") gives Selected_EnvSnow_Mode_Rush.
void RemoteControl::LogSelectedEnviornmentMode(const std::string& selectedEnvName,
                                               const std::string& selectedModeName) {
    Log_CustomAnalytics_Event("Selected_Env" + selectedEnvName + "_Mode_" + selectedModeName);
}
// Here the mode comes before the environment, the reverse of the two-argument method above. Both
// are strings, so the compiler accepts a swap; ("Rush", "Snow", 2) gives
// Mode_Rush_Env_Snow_Selected_Level_2.
void RemoteControl::LogSelectedEnviornmentModeLevel(const std::string& selectedModeName,
                                                    const std::string& selectedEnvName,
                                                    int32_t selectedLevelNumber) {
    Log_CustomAnalytics_Event("Mode_" + selectedModeName + "_Env_" + selectedEnvName +
                              "_Selected_Level_" + num(selectedLevelNumber));
}
// Three overloads share this name and the arguments pick the event: a lone 5 gives Start_Level_5,
// while a mode and an environment each add a part in front.
void RemoteControl::LogLevelStart(int32_t levelNumber) {
    Log_CustomAnalytics_Event("Start_Level_" + num(levelNumber));
}
void RemoteControl::LogLevelStart(const std::string& modeName, int32_t levelNumber) {
    // No underscore before the number, unlike the failed and complete names.
    Log_CustomAnalytics_Event("Mode_" + modeName + "_Start_Level" + num(levelNumber));
}
// ("Rush", "Snow", 5) gives Mode_Rush_Env_Snow_Start_Level_5.
void RemoteControl::LogLevelStart(const std::string& modeName, const std::string& envName,
                                  int32_t levelNumber) {
    Log_CustomAnalytics_Event("Mode_" + modeName + "_Env_" + envName + "_Start_Level_" +
                              num(levelNumber));
}
// The second number is a score and is not sent: (3, 40) gives Failed_Level_3.
void RemoteControl::LogLevelCompleteFailed(int32_t levelNumber, float) {
    Log_CustomAnalytics_Event("Failed_Level_" + num(levelNumber));
}
// A text as first argument selects this form: ("Rush", 3) gives Mode_Rush_Failed_Level_3.
void RemoteControl::LogLevelCompleteFailed(const std::string& modeName, int32_t levelNumber,
                                           float) {
    Log_CustomAnalytics_Event("Mode_" + modeName + "_Failed_Level_" + num(levelNumber));
}
void RemoteControl::LogLevelCompleteFailed(const std::string& modeName, const std::string& envName,
                                           int32_t levelNumber, float) {
    Log_CustomAnalytics_Event("Mode_" + modeName + "_Env_" + envName + "_Failed_Level_" +
                              num(levelNumber));
}
// The same three forms as the failed events, with Complete in place of Failed: level 3 gives
// Complete_Level_3.
void RemoteControl::LogLevelCompleteSuccessful(int32_t levelNumber, float) {
    Log_CustomAnalytics_Event("Complete_Level_" + num(levelNumber));
}
void RemoteControl::LogLevelCompleteSuccessful(const std::string& modeName, int32_t levelNumber,
                                               float) {
    Log_CustomAnalytics_Event("Mode_" + modeName + "_Complete_Level_" + num(levelNumber));
}
void RemoteControl::LogLevelCompleteSuccessful(const std::string& modeName,
                                               const std::string& envName, int32_t levelNumber,
                                               float) {
    Log_CustomAnalytics_Event("Mode_" + modeName + "_Env_" + envName + "_Complete_Level_" +
                              num(levelNumber));
}
// Sends the text unchanged, so the caller supplies the whole event name.
void RemoteControl::LogCustomEvent(const std::string& eventName) {
    Log_CustomAnalytics_Event(eventName);
}
// formatGeneral turns the amount into text; with "10" and "Coins" the name is
// VirtualCurrency_10_Reward Type_Coins_, closing underscore included.
void RemoteControl::LogRewardEvent(float rewardAmount, const std::string& rewardType) {
    Log_CustomAnalytics_Event("VirtualCurrency_" + formatGeneral(rewardAmount) + "_Reward Type_" +
                              rewardType + "_");
}
