#pragma once
// The one way from the game to the outside services: remote settings (fetched once a run),
// every ad show or hide request (gated by the remote switch "Ads_enabled"), every analytics
// event (named by concatenation and sent through the AnalyticsHandler) and the open-world
// random-ad timer. One instance for the whole run; later copies remove their object at
// creation. The ads controller, the ad-break notice and the analytics handler live under
// its object, so they survive with it.
#include "platform/core/Component.h"
#include "platform/services/RemoteSettings.h"
#include "services/RewardCallBack.h"

#include <string>

class AdsController;
class RandomAdController;

class RemoteControl : public fc::Component {
    FC_COMPONENT(RemoteControl, fc::Component)
public:
    bool Ads_enabled = true;
    float Random_Ad_Time = 60;
    std::string rateUs;
    std::string moreGames;
    std::string privacyPolicy;
    fc::Handle<AdsController> adsController; // empty: the one under this object
    fc::Handle<RandomAdController> randomAd; // empty: the one under this object
    bool isShowingRandomAd = false;
    float randomAdTime = 0;

    static constexpr float kDefaultRandomAdTime = 60;

    static RemoteControl* Instance();

    // ---- remote settings -----------------------------------------------------------------
    void FetchRemoteConfiguration();
    void ApplyRemoteSettings(const fc::ConfigResponse& configResponse);
    void GetServerPlacementInfoResponse();
    // Opens `privacyPolicy` when it is a web address (anything else is logged and ignored).
    void OpenPrivacyPolicy();

    // ---- random-ad timer -----------------------------------------------------------------
    void StartRandomAd();
    void StopRandomAd();

    // ---- ads -------------------------------------------------------------------------------
    void ShowBanner();
    void HideBanner();
    void ShowSquareBanner();
    void HideSquareBanner();
    void ShowInterstitial();
    void ShowRewarded(RewardCallBack rewardCallBack);
    void ShowRewardedInterstitial(RewardCallBack rewardCallBack);
    void ShowAppOpen();

    // ---- analytics -------------------------------------------------------------------------
    void Log_CustomAnalytics_Event(const std::string& EventName);
    void LogTaskStart(const std::string& taskName);
    void LogTaskFailed(const std::string& taskName, float taskScore = 0);
    void LogTaskSuccessful(const std::string& taskName, float taskScore = 0);
    void LogOpenFirst_FTUX();
    void LogCustomFTUXEvent(const std::string& eventString);
    void LogLevelStart_FTUX(const std::string& levelName, int32_t levelNumber);
    void LogLevelCompleteFailed_FTUX(const std::string& levelName, int32_t levelNumber,
                                     float levelScore = 0);
    void LogLevelCompleteSuccessful_FTUX(const std::string& levelName, int32_t levelNumber,
                                         float levelScore = 0);
    void LogOpenFirst();
    void LogGameStart();
    void LogPlayerProfile();
    void LogPlayButton();
    void LogCharacterSelected();
    void LogVehicle_Selected();
    void LogWeapon_Selected();
    void LogGameCompleteHome();
    void LogGameCompleteRestart();
    void LogGameCompleteNext();
    void LogGameFailedHome();
    void LogGameFailedRestart();
    void LogGamePauseHome();
    void LogGamePauseRestart();
    void LogGamePauseResume();
    void LogSelectedLevel(int32_t selectedLevelNumber);
    void LogSelectedMode(const std::string& selectedModeName);
    void LogModeNSelectedLevel(const std::string& selectedModeName, int32_t selectedLevelNumber);
    void LogSelectedEnviornment(const std::string& selectedEnvName);
    void LogSelectedEnviornmentMode(const std::string& selectedEnvName,
                                    const std::string& selectedModeName);
    void LogSelectedEnviornmentModeLevel(const std::string& selectedModeName,
                                         const std::string& selectedEnvName,
                                         int32_t selectedLevelNumber);
    void LogLevelStart(int32_t levelNumber);
    void LogLevelStart(const std::string& modeName, int32_t levelNumber);
    void LogLevelStart(const std::string& modeName, const std::string& envName,
                       int32_t levelNumber);
    void LogLevelCompleteFailed(int32_t levelNumber, float levelScore = 0);
    void LogLevelCompleteFailed(const std::string& modeName, int32_t levelNumber,
                                float levelScore = 0);
    void LogLevelCompleteFailed(const std::string& modeName, const std::string& envName,
                                int32_t levelNumber, float levelScore = 0);
    void LogLevelCompleteSuccessful(int32_t levelNumber, float levelScore = 0);
    void LogLevelCompleteSuccessful(const std::string& modeName, int32_t levelNumber,
                                    float levelScore = 0);
    void LogLevelCompleteSuccessful(const std::string& modeName, const std::string& envName,
                                    int32_t levelNumber, float levelScore = 0);
    void LogCustomEvent(const std::string& eventName);
    void LogRewardEvent(float rewardAmount, const std::string& rewardType);

    void onCreate() override;
    void onStart() override;
    void onPhysicsStep() override;
    void onDestroy() override;

private:
    AdsController* ads();
    // Named-operation forms of the one-argument events (scene bindings).
    void LogTaskStartOp(std::string n) { LogTaskStart(n); }
    void LogCustomEventOp(std::string n) { LogCustomEvent(n); }
    void LogSelectedModeOp(std::string n) { LogSelectedMode(n); }
    void LogSelectedEnviornmentOp(std::string n) { LogSelectedEnviornment(n); }
    void LogSelectedLevelOp(int32_t n) { LogSelectedLevel(n); }
    void LogLevelStartOp(int32_t n) { LogLevelStart(n); }
    void LogCustomAnalyticsEventOp(std::string n) { Log_CustomAnalytics_Event(n); }

    static fc::Handle<RemoteControl> instance_;
    int fetchHandler_ = 0;
};
