#pragma once
// The game's one audio component: the main-menu and gameplay music loops, the shared 2-D
// effects source, the hero and cut-scene sources, a ring of 3-D sources for effects heard
// at a place, the looped power sound, dialogue ducking, the four mixer snapshots and the
// saved volumes. Other code plays sounds through its operations on Instance().
#include "platform/audio/AudioClipRef.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioMixerSnapshot.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

#include <vector>

class SoundSceneWatch;

class SoundManager : public fc::Component {
    FC_COMPONENT(SoundManager, fc::Component)
public:
    fc::AudioMixerSnapshot allPlaySnap;  // music and effects audible
    fc::AudioMixerSnapshot allPauseSnap; // everything silent
    fc::AudioMixerSnapshot bgSnap;       // music only
    fc::AudioMixerSnapshot effectSnap;   // effects only
    float audioPoolSize = 8;
    // The pool as a ring: audioSourceQueue[poolHead] is the source used longest ago. A
    // fixed ring rather than a growing queue, so positioned effects never allocate.
    std::vector<fc::Handle<fc::AudioSource>> audioSourceQueue;
    size_t poolHead = 0;
    fc::AudioMixerGroup masterGroup;
    fc::AudioMixerGroup effectGroup; // output of every pooled source
    fc::Handle<fc::AudioSource> MainBackgroundLoop;
    fc::Handle<fc::AudioSource> GamePlayLoop;
    fc::Handle<fc::AudioSource> heroAudioSource;
    fc::Handle<fc::AudioSource> SoundEffects;
    std::vector<fc::AudioClipRef> hitSoundEffects;   // melee impacts; at least six
    std::vector<fc::AudioClipRef> PunchSoundEffects; // melee swings; at least six
    fc::AudioClipRef heroLandingSound;
    fc::AudioClipRef ButtonClick;
    fc::AudioClipRef EyeFireSound;
    fc::AudioClipRef IceSound;
    fc::AudioClipRef FailureClip;
    fc::AudioClipRef SuccessClip;
    fc::AudioClipRef CharacterTransformationSound;
    fc::AudioClipRef RopeThrowSound;
    fc::AudioClipRef Scream;
    fc::AudioClipRef EyeFireHitSound;
    fc::AudioClipRef IceHitSound;
    fc::AudioClipRef SteelBreakEffect;
    fc::AudioClipRef IceFreezeEffect;
    fc::AudioClipRef FireExplosion;
    fc::AudioClipRef Carblast;
    fc::AudioClipRef WoodBreakEffect;
    fc::AudioClipRef BarellBreakEffect;
    fc::AudioClipRef punchSoundEffect;
    fc::AudioClipRef kickSoundEffect;
    fc::AudioClipRef hitSoundEffect1;
    fc::AudioClipRef hitSoundEffect2;
    fc::AudioClipRef taskSoundEffect;
    fc::AudioClipRef coinSoundEffect;
    fc::AudioClipRef clappingEffect;
    fc::AudioClipRef pistolSoundEffect;
    fc::AudioClipRef riffleSoundEffect;
    fc::AudioMixerGroup GameSound;
    fc::AudioMixerGroup MusicVolume;
    fc::AudioMixerGroup carGroupVolume;
    fc::AudioClipRef gunPickUpSoundEffect;
    fc::AudioClipRef pickUpEffect;
    fc::AudioClipRef actionCutScene;
    fc::AudioClipRef dailogBgMusic;
    fc::Handle<fc::AudioSource> cutSceneSource;
    bool effectIsPlaying = false; // SoundEffects loops the eye-fire or ice sound
    bool showDebugLogs = false;
    float gameplayVolume = 0; // loop volumes remembered while a dialogue plays
    float mainmenuVolume = 0;
    float cutsceneVolume = 0;
    float effectVolume = 0;
    bool isMainmenu = false; // which loops a dialogue turns down
    bool isGameplay = false;

    // The single instance; when none is registered, the first one in the loaded scenes.
    static SoundManager* Instance();

    void StartMainMenuLoop();
    void StopMainMenuLoop();
    void StartGamePlayLoop();
    void StopGamePlayLoop();
    void StopMasterSound();
    void StartMasterSound();
    void SetMainMenuSound(float val); // the effects volume, despite the name
    void SetMusicVolume(float val);
    void SetDefaults();
    void SavePreviosValue();
    void SetPreviuosValues();
    void SetSoundPref(int32_t value);
    int32_t GetSoundPref();
    void SetMusicPref(int32_t value);
    int32_t GetMusicPref();
    void ChangeMusicVolume(float value);
    void ChangeSoundVolume(float value);
    void SetBackgroundMusicPitch(float value);
    void PlayEffectAtPosition(const fc::AudioClipRef& clip, const fc::Vec3& position, float volume);
    void PlayEffectAtPosition(const fc::AudioClipRef& clip, const fc::Vec3& position,
                              float startTime, float volume);
    void PlayHeroSoundEffect(float timeToPlay, const fc::AudioClipRef& clip);
    void PlayButtonClickSound();
    void PlaySuccess();
    void StopSuccess();
    void PlayFailure();
    void PlayClappingSound();
    void PlayScreamSound();
    void PlayIceHitEffect();
    void PlayIceDestroyEffect();
    void PropDestoryEffect();
    void StealBreak();
    void WoodBreak();
    void BarellBreak();
    void TaskSoundEffect();
    void PlayCoinSoundEffect();
    void PlaySimplePickUpSound();
    void PlayGunPickUpSound();
    void PlayRopeSound();
    void RopeSoundEffect();
    void PlayTransformationSound();
    void TransformationSoundEffect();
    void FirePistol();
    void FireRiffle();
    void PlayPunchSwing();
    void PlayKickSwing();
    void PlayPunchHit();
    void PlayKickHit();
    void StartEyesFireSound();
    void StopEyesFireSound();
    void StartIceSound();
    void StopIceSound();
    void PlayDailogSound(const fc::AudioClipRef& clip);
    void EndCutSceneSound();
    void StopSoundForLoading();

    // Called by the watch object when the scene it sits in is unloaded: a dialogue or a
    // power loop of that scene ends, and volumes set during it are saved.
    void OnSceneEnding();

    void onCreate() override;
    void onStart() override;
    void onQuit() override;

private:
    static fc::Handle<SoundManager> instance_;
    void registerInstance();
    void buildPool();
    fc::AudioSource* source(const fc::Handle<fc::AudioSource>& s, const char* field) const;
    void oneShot(const fc::AudioClipRef& clip);
    void oneShotIfSet(const fc::AudioClipRef& clip);
    void startLoop(const fc::Handle<fc::AudioSource>& loop, const char* field);
    void stopLoop(const fc::Handle<fc::AudioSource>& loop, const char* field);
    void startPowerLoop(const fc::AudioClipRef& clip);
    void stopPowerLoop();
    void watchScene();
    void saveIfChanged();
    fc::Sequence heroSound(float timeToPlay, fc::AudioClipRef clip);

    bool dialoguePlaying_ = false; // between PlayDailogSound and EndCutSceneSound
    bool volumesChanged_ = false;  // set since the last flush of the store
    bool ready_ = false;           // set-up done: later volume changes are saved
    fc::Handle<SoundSceneWatch> watch_;
};
