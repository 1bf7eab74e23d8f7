/*
 * Plays the game's music and effects through a few shared audio sources and keeps the volumes in
 * the settings store. One instance registers itself, survives scene loads and, in onStart, applies
 * the stored volumes before it builds the pool for positioned effects. Most effects, and the
 * looping power sound, share the SoundEffects source, while a dialogue has its own source and
 * lowers the music until it ends. Volume setters write the store at once but only mark it for
 * flushing. A marker object placed in the scene brings control back through OnSceneEnding, which
 * ends the scene's loops and flushes; onQuit flushes whatever is left.
 */
#include "audio/SoundManager.h"

#include "audio/SoundSceneWatch.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "state/StoreKeys.h"

#include <cmath>
#include <string>

fc::Handle<SoundManager> SoundManager::instance_;

namespace {

constexpr float kSnapshotSeconds = 1.0f;
// An absolute volume, not a factor: a loop at 0.8 and one at 0.5 both play at 0.2 during a
// dialogue.
constexpr float kDuckedVolume = 0.2f;
constexpr float kRopeDelay = 0.2f;
constexpr float kTransformationDelay = 0.3f;

} // namespace

void SoundManager::describe(fc::ClassBuilder<SoundManager>& c) {
    c.field("allPlaySnap", &SoundManager::allPlaySnap);
    c.field("allPauseSnap", &SoundManager::allPauseSnap);
    c.field("bgSnap", &SoundManager::bgSnap);
    c.field("effectSnap", &SoundManager::effectSnap);
    c.field("audioPoolSize", &SoundManager::audioPoolSize);
    c.field("masterGroup", &SoundManager::masterGroup);
    c.field("effectGroup", &SoundManager::effectGroup);
    c.field("MainBackgroundLoop", &SoundManager::MainBackgroundLoop);
    c.field("GamePlayLoop", &SoundManager::GamePlayLoop);
    c.field("heroAudioSource", &SoundManager::heroAudioSource);
    c.field("SoundEffects", &SoundManager::SoundEffects);
    c.field("hitSoundEffects", &SoundManager::hitSoundEffects);
    c.field("PunchSoundEffects", &SoundManager::PunchSoundEffects);
    c.field("heroLandingSound", &SoundManager::heroLandingSound);
    c.field("ButtonClick", &SoundManager::ButtonClick);
    c.field("EyeFireSound", &SoundManager::EyeFireSound);
    c.field("IceSound", &SoundManager::IceSound);
    c.field("FailureClip", &SoundManager::FailureClip);
    c.field("SuccessClip", &SoundManager::SuccessClip);
    c.field("CharacterTransformationSound", &SoundManager::CharacterTransformationSound);
    c.field("RopeThrowSound", &SoundManager::RopeThrowSound);
    c.field("Scream", &SoundManager::Scream);
    c.field("EyeFireHitSound", &SoundManager::EyeFireHitSound);
    c.field("IceHitSound", &SoundManager::IceHitSound);
    c.field("SteelBreakEffect", &SoundManager::SteelBreakEffect);
    c.field("IceFreezeEffect", &SoundManager::IceFreezeEffect);
    c.field("FireExplosion", &SoundManager::FireExplosion);
    c.field("Carblast", &SoundManager::Carblast);
    c.field("WoodBreakEffect", &SoundManager::WoodBreakEffect);
    c.field("BarellBreakEffect", &SoundManager::BarellBreakEffect);
    c.field("punchSoundEffect", &SoundManager::punchSoundEffect);
    c.field("kickSoundEffect", &SoundManager::kickSoundEffect);
    c.field("hitSoundEffect1", &SoundManager::hitSoundEffect1);
    c.field("hitSoundEffect2", &SoundManager::hitSoundEffect2);
    c.field("taskSoundEffect", &SoundManager::taskSoundEffect);
    c.field("coinSoundEffect", &SoundManager::coinSoundEffect);
    c.field("clappingEffect", &SoundManager::clappingEffect);
    c.field("pistolSoundEffect", &SoundManager::pistolSoundEffect);
    c.field("riffleSoundEffect", &SoundManager::riffleSoundEffect);
    c.field("GameSound", &SoundManager::GameSound);
    c.field("MusicVolume", &SoundManager::MusicVolume);
    c.field("carGroupVolume", &SoundManager::carGroupVolume);
    c.field("gunPickUpSoundEffect", &SoundManager::gunPickUpSoundEffect);
    c.field("pickUpEffect", &SoundManager::pickUpEffect);
    c.field("actionCutScene", &SoundManager::actionCutScene);
    c.field("dailogBgMusic", &SoundManager::dailogBgMusic);
    c.field("cutSceneSource", &SoundManager::cutSceneSource);
    c.field("effectIsPlaying", &SoundManager::effectIsPlaying);
    c.field("showDebugLogs", &SoundManager::showDebugLogs);
    c.field("gameplayVolume", &SoundManager::gameplayVolume);
    c.field("mainmenuVolume", &SoundManager::mainmenuVolume);
    c.field("cutsceneVolume", &SoundManager::cutsceneVolume);
    c.field("effectVolume", &SoundManager::effectVolume);
    c.field("isMainmenu", &SoundManager::isMainmenu);
    c.field("isGameplay", &SoundManager::isGameplay);

    c.op("StartMainMenuLoop", &SoundManager::StartMainMenuLoop);
    c.op("StopMainMenuLoop", &SoundManager::StopMainMenuLoop);
    c.op("StartGamePlayLoop", &SoundManager::StartGamePlayLoop);
    c.op("StopGamePlayLoop", &SoundManager::StopGamePlayLoop);
    c.op("StopMasterSound", &SoundManager::StopMasterSound);
    c.op("StartMasterSound", &SoundManager::StartMasterSound);
    c.op("SetMainMenuSound", &SoundManager::SetMainMenuSound);
    c.op("SetMusicVolume", &SoundManager::SetMusicVolume);
    c.op("SetDefaults", &SoundManager::SetDefaults);
    c.op("SavePreviosValue", &SoundManager::SavePreviosValue);
    c.op("SetPreviuosValues", &SoundManager::SetPreviuosValues);
    c.op("SetSoundPref", &SoundManager::SetSoundPref);
    c.op("SetMusicPref", &SoundManager::SetMusicPref);
    c.op("ChangeMusicVolume", &SoundManager::ChangeMusicVolume);
    c.op("ChangeSoundVolume", &SoundManager::ChangeSoundVolume);
    c.op("SetBackgroundMusicPitch", &SoundManager::SetBackgroundMusicPitch);
    c.op("PlayButtonClickSound", &SoundManager::PlayButtonClickSound);
    c.op("PlaySuccess", &SoundManager::PlaySuccess);
    c.op("StopSuccess", &SoundManager::StopSuccess);
    c.op("PlayFailure", &SoundManager::PlayFailure);
    c.op("PlayClappingSound", &SoundManager::PlayClappingSound);
    c.op("PlayScreamSound", &SoundManager::PlayScreamSound);
    c.op("PlayIceHitEffect", &SoundManager::PlayIceHitEffect);
    c.op("PlayIceDestroyEffect", &SoundManager::PlayIceDestroyEffect);
    c.op("PropDestoryEffect", &SoundManager::PropDestoryEffect);
    c.op("StealBreak", &SoundManager::StealBreak);
    c.op("WoodBreak", &SoundManager::WoodBreak);
    c.op("BarellBreak", &SoundManager::BarellBreak);
    c.op("TaskSoundEffect", &SoundManager::TaskSoundEffect);
    c.op("PlayCoinSoundEffect", &SoundManager::PlayCoinSoundEffect);
    c.op("PlaySimplePickUpSound", &SoundManager::PlaySimplePickUpSound);
    c.op("PlayGunPickUpSound", &SoundManager::PlayGunPickUpSound);
    c.op("PlayRopeSound", &SoundManager::PlayRopeSound);
    // This name and "TransformationSoundEffect" are also passed as strings to invoke, so a rename
    // has to cover both places.
    c.op("RopeSoundEffect", &SoundManager::RopeSoundEffect);
    c.op("PlayTransformationSound", &SoundManager::PlayTransformationSound);
    c.op("TransformationSoundEffect", &SoundManager::TransformationSoundEffect);
    c.op("FirePistol", &SoundManager::FirePistol);
    c.op("FireRiffle", &SoundManager::FireRiffle);
    c.op("PlayPunchSwing", &SoundManager::PlayPunchSwing);
    c.op("PlayKickSwing", &SoundManager::PlayKickSwing);
    c.op("PlayPunchHit", &SoundManager::PlayPunchHit);
    c.op("PlayKickHit", &SoundManager::PlayKickHit);
    c.op("StartEyesFireSound", &SoundManager::StartEyesFireSound);
    c.op("StopEyesFireSound", &SoundManager::StopEyesFireSound);
    c.op("StartIceSound", &SoundManager::StartIceSound);
    c.op("StopIceSound", &SoundManager::StopIceSound);
    c.op("EndCutSceneSound", &SoundManager::EndCutSceneSound);
    c.op("StopSoundForLoading", &SoundManager::StopSoundForLoading);
}

// ---- instance ---------------------------------------------------------------------------

SoundManager* SoundManager::Instance() {
    // The usual path. The search below runs only while no live instance is registered, and
    // registers what it finds so that later calls end here. Callers must expect null when there is
    // no engine or no manager.
    if (SoundManager* m = instance_.get()) return m;
    fc::Engine* engine = fc::Engine::current();
    if (!engine) return nullptr;
    SoundManager* found = engine->findFirst<SoundManager>();
    if (found) found->registerInstance();
    return found;
}

// The whole game object is kept across loads, and with it the pooled sources that buildPool
// parents to it.
void SoundManager::registerInstance() {
    instance_ = handleAs<SoundManager>();
    engine().keepAcrossLoads(&gameObject());
}

// The first manager to register wins. Instance() may have registered this very one before the hook
// runs; then neither branch applies and it simply stays.
void SoundManager::onCreate() {
    if (!instance_)
        registerInstance();
    else if (instance_.get() != this)
        engine().destroy(&gameObject()); // a later scene's copy: its hooks never run
}

// The order matters: the keys are created before SetDefaults reads them. SetDefaults goes through
// the volume setters, which mark the store as changed, so the flag is cleared only after the
// flush. ready_ comes last, which keeps those first calls from placing a scene marker.
void SoundManager::onStart() {
    fc::SettingsStore& store = engine().store();
    storekeys::create(store, storekeys::BgMusicVolume);
    storekeys::create(store, storekeys::SoundVolume);
    SetDefaults();
    buildPool();
    store.flush();
    volumesChanged_ = false;
    ready_ = true;
}

// Catches volume and preference changes made since the last flush.
void SoundManager::onQuit() {
    saveIfChanged();
}

void SoundManager::buildPool() {
    audioSourceQueue.clear();
    poolHead = 0;
    // The size is a float, and a fraction rounds up: 8 gives sources 1 to 8, while 8.5 gives nine.
    // Zero or less leaves the pool empty, and PlayEffectAtPosition then logs and skips.
    for (int i = 1; static_cast<float>(i) < audioPoolSize + 1; ++i) {
        fc::GameObject* o = engine().createObject("AudioSourcePool " + std::to_string(i));
        o->transform().setPosition({0, 0, 0});
        o->transform().setParent(&transform());
        auto* s = o->addComponent<fc::AudioSource>();
        s->playOnAwake = false;
        s->loop = false;
        s->spatialBlend = 1;
        s->minDistance = 0.01f;
        s->maxDistance = 500;
        s->rolloffMode = fc::AudioRolloffMode::Custom;
        s->outputGroup = effectGroup;
        audioSourceQueue.push_back(s->handleAs<fc::AudioSource>());
    }
}

// ---- helpers ----------------------------------------------------------------------------

fc::AudioSource* SoundManager::source(const fc::Handle<fc::AudioSource>& s,
                                      const char* field) const {
    // The field name serves only the log text. Callers must test the result, since a missing
    // source means that one sound is skipped, not that the game stops.
    fc::AudioSource* a = s.get();
    if (!a) fc::logError(std::string("SoundManager >> ") + field + " is not set; sound skipped");
    return a;
}

// The clip is passed on unchecked; oneShotIfSet is the variant for clips that may be left
// unassigned.
void SoundManager::oneShot(const fc::AudioClipRef& clip) {
    if (fc::AudioSource* s = source(SoundEffects, "SoundEffects")) s->playOneShot(clip);
}

// An unset clip is skipped without a log entry, unlike a missing source.
void SoundManager::oneShotIfSet(const fc::AudioClipRef& clip) {
    if (clip) oneShot(clip);
}

void SoundManager::startLoop(const fc::Handle<fc::AudioSource>& loop, const char* field) {
    fc::AudioSource* s = source(loop, field);
    if (!s) return;
    // stopLoop leaves the object inactive, so it has to be switched on again before play().
    s->gameObject().setActive(true);
    s->play();
}

// Switches off the whole game object, not just the source, so anything else on that object goes
// inactive too.
void SoundManager::stopLoop(const fc::Handle<fc::AudioSource>& loop, const char* field) {
    fc::AudioSource* s = source(loop, field);
    if (!s) return;
    s->stop();
    s->gameObject().setActive(false);
}

// The manager outlives scenes; a marker in the active scene tells it when that scene goes.
void SoundManager::watchScene() {
    // One marker is enough for a scene, so repeated calls cost nothing while it lives. When it has
    // gone with its scene, the next call makes a new one.
    if (watch_) return;
    fc::GameObject* o = engine().createObject("SoundSceneWatch");
    auto* w = o->addComponent<SoundSceneWatch>();
    // The marker needs this handle to reach OnSceneEnding when its scene is unloaded.
    w->manager = handleAs<SoundManager>();
    watch_ = w->handleAs<SoundSceneWatch>();
}

// Flushing only after a change lets scene ends and quitting call this freely.
void SoundManager::saveIfChanged() {
    if (!volumesChanged_) return;
    volumesChanged_ = false;
    engine().store().flush();
}

void SoundManager::OnSceneEnding() {
    // A dialogue or power loop started for a scene must not outlive it, nor keep the
    // persistent music turned down.
    if (dialoguePlaying_) EndCutSceneSound();
    stopPowerLoop();
    saveIfChanged();
}

// ---- music ------------------------------------------------------------------------------

void SoundManager::StartMainMenuLoop() {
    // The gameplay loop is left alone, so a caller that switches music must also call
    // StopGamePlayLoop.
    startLoop(MainBackgroundLoop, "MainBackgroundLoop");
}

void SoundManager::StopMainMenuLoop() {
    stopLoop(MainBackgroundLoop, "MainBackgroundLoop");
}

void SoundManager::StartGamePlayLoop() {
    startLoop(GamePlayLoop, "GamePlayLoop");
}

void SoundManager::StopGamePlayLoop() {
    stopLoop(GamePlayLoop, "GamePlayLoop");
}

// Works through the mixer, over one second, and stops no source. StartMasterSound can therefore
// bring the sound back without restarting anything.
void SoundManager::StopMasterSound() {
    allPauseSnap.TransitionTo(kSnapshotSeconds);
}

void SoundManager::StartMasterSound() {
    allPlaySnap.TransitionTo(kSnapshotSeconds);
}

// Affects the main-menu loop only; the gameplay loop keeps its pitch.
void SoundManager::SetBackgroundMusicPitch(float value) {
    if (fc::AudioSource* s = source(MainBackgroundLoop, "MainBackgroundLoop")) s->pitch = value;
}

// ---- volumes and preferences ------------------------------------------------------------

void SoundManager::SetMainMenuSound(float val) {
    // The value is stored even if the source is missing, so the setting is not lost. It is not
    // clamped here.
    if (fc::AudioSource* s = source(SoundEffects, "SoundEffects")) s->volume = val;
    storekeys::set(engine().store(), storekeys::SoundVolume, val);
    volumesChanged_ = true;
    // During onStart ready_ is still false: that method flushes by itself and needs no marker.
    // Later changes do need one, so that they are saved when the scene ends.
    if (ready_) watchScene();
}

// Both loops get the same volume, whichever is playing, so a switch between menu and gameplay
// music keeps the level.
void SoundManager::SetMusicVolume(float val) {
    if (fc::AudioSource* s = source(MainBackgroundLoop, "MainBackgroundLoop")) s->volume = val;
    if (fc::AudioSource* s = source(GamePlayLoop, "GamePlayLoop")) s->volume = val;
    storekeys::set(engine().store(), storekeys::BgMusicVolume, val);
    volumesChanged_ = true;
    if (ready_) watchScene();
}

// The setters write the values just read back to the store and mark it as changed. Called after
// set-up, this therefore also places a marker and leaves a flush pending.
void SoundManager::SetDefaults() {
    SetMainMenuSound(storekeys::get(engine().store(), storekeys::SoundVolume));
    SetMusicVolume(storekeys::get(engine().store(), storekeys::BgMusicVolume));
}

// Copies the stored volumes, not those of the sources, so a dialogue does not distort them: with
// 0.6 stored and the loop lowered to 0.2, 0.6 is remembered.
void SoundManager::SavePreviosValue() {
    fc::SettingsStore& store = engine().store();
    storekeys::set(store, storekeys::PSound, storekeys::get(store, storekeys::SoundVolume));
    storekeys::set(store, storekeys::PMusic, storekeys::get(store, storekeys::BgMusicVolume));
    volumesChanged_ = true;
}

void SoundManager::SetPreviuosValues() {
    // With nothing remembered the volumes stay audible rather than dropping to 0.
    const fc::SettingsStore& store = engine().store();
    // Each key falls back on its own: if only PSound exists, effects return to it while the music
    // keeps its current stored volume.
    const auto remembered = [&store](const FloatKey& key, const FloatKey& current) {
        return storekeys::has(store, key) ? storekeys::get(store, key)
                                          : storekeys::get(store, current);
    };
    SetMainMenuSound(remembered(storekeys::PSound, storekeys::SoundVolume));
    SetMusicVolume(remembered(storekeys::PMusic, storekeys::BgMusicVolume));
}

// Only the on/off flags are stored: the volume keys hold 0..1 gains, not decibels.
void SoundManager::SetSoundPref(int32_t value) {
    storekeys::set(engine().store(), storekeys::Sound, value);
    // No marker is placed here, so the flag is flushed by a marker already in the scene or,
    // failing that, by onQuit. SetMusicPref works the same way.
    volumesChanged_ = true;
}

int32_t SoundManager::GetSoundPref() {
    return storekeys::get(engine().store(), storekeys::Sound);
}

void SoundManager::SetMusicPref(int32_t value) {
    storekeys::set(engine().store(), storekeys::Music, value);
    volumesChanged_ = true;
}

int32_t SoundManager::GetMusicPref() {
    return storekeys::get(engine().store(), storekeys::Music);
}

void SoundManager::ChangeMusicVolume(float) {}

void SoundManager::ChangeSoundVolume(float) {}

// ---- positioned effects -----------------------------------------------------------------

void SoundManager::PlayEffectAtPosition(const fc::AudioClipRef& clip, const fc::Vec3& position,
                                        float volume) {
    // A start time of 0 means play at once. In the longer overload the start time comes before the
    // volume; both are floats, so the compiler will not notice a swap.
    PlayEffectAtPosition(clip, position, 0, volume);
}

void SoundManager::PlayEffectAtPosition(const fc::AudioClipRef& clip, const fc::Vec3& position,
                                        float startTime, float volume) {
    // This test also protects the modulo below from a pool size of zero.
    if (audioSourceQueue.empty()) {
        fc::logError("SoundManager >> positioned effect before the pool was built; skipped");
        return;
    }
    // Oldest first: the ninth overlapping effect takes the source of the first.
    fc::AudioSource* s = audioSourceQueue[poolHead].get();
    // The head moves on before the null test, so a destroyed source costs one effect per round
    // instead of blocking the ring. With eight sources, head 7 goes to (7 + 1) % 8 = 0.
    poolHead = (poolHead + 1) % audioSourceQueue.size();
    if (!s) {
        fc::logError("SoundManager >> a pooled audio source was destroyed; effect skipped");
        return;
    }
    // The source may still be busy with an older effect. Volume, clip and position are all
    // replaced before it starts, so nothing of the earlier use carries over.
    s->volume = volume;
    s->clip = clip;
    s->transform().setPosition(position);
    // Zero and negative start times both play immediately.
    if (startTime > 0)
        s->playDelayed(startTime);
    else
        s->play();
}

void SoundManager::PlayHeroSoundEffect(float timeToPlay, const fc::AudioClipRef& clip) {
    startSequence(heroSound(timeToPlay, clip));
}

// The clip is taken by value because the coroutine outlives the call that started it; a reference
// could dangle after the wait.
fc::Sequence SoundManager::heroSound(float timeToPlay, fc::AudioClipRef clip) {
    co_await fc::WaitSeconds{timeToPlay};
    // Looked up after the wait, so a source destroyed in the meantime is logged and skipped.
    // Overlapping calls wait separately, and the one that finishes later replaces the clip.
    if (fc::AudioSource* s = source(heroAudioSource, "heroAudioSource")) {
        s->clip = clip;
        s->play();
    }
}

// ---- one-shots --------------------------------------------------------------------------

void SoundManager::PlayButtonClickSound() {
    oneShotIfSet(ButtonClick);
}

void SoundManager::PlaySuccess() {
    oneShotIfSet(SuccessClip);
}

void SoundManager::StopSuccess() {}

void SoundManager::PlayFailure() {
    oneShotIfSet(FailureClip);
}

void SoundManager::PlayClappingSound() {
    oneShotIfSet(clappingEffect);
}

void SoundManager::PlayScreamSound() {
    oneShotIfSet(Scream);
}

void SoundManager::PlayIceHitEffect() {
    oneShotIfSet(IceHitSound);
}

// Plays the freeze clip; IceHitSound belongs to PlayIceHitEffect.
void SoundManager::PlayIceDestroyEffect() {
    oneShotIfSet(IceFreezeEffect);
}

void SoundManager::PropDestoryEffect() {
    oneShotIfSet(FireExplosion);
}

void SoundManager::StealBreak() {
    oneShotIfSet(SteelBreakEffect);
}

void SoundManager::WoodBreak() {
    oneShotIfSet(WoodBreakEffect);
}

void SoundManager::BarellBreak() {
    oneShotIfSet(BarellBreakEffect);
}

void SoundManager::TaskSoundEffect() {
    oneShotIfSet(taskSoundEffect);
}

void SoundManager::PlayCoinSoundEffect() {
    if (!coinSoundEffect) return;
    fc::AudioSource* s = source(SoundEffects, "SoundEffects");
    // Coins picked up in quick succession do not pile up. The source is shared, so a running power
    // loop also keeps the coin sound from playing.
    if (s && !s->isPlaying()) s->playOneShot(coinSoundEffect);
}

void SoundManager::PlaySimplePickUpSound() {
    oneShotIfSet(pickUpEffect);
}

void SoundManager::PlayGunPickUpSound() {
    oneShotIfSet(gunPickUpSoundEffect);
}

void SoundManager::PlayRopeSound() {
    // invoke finds the method by its text name, so the compiler does not check this string.
    // RopeSoundEffect then plays the clip 0.2 seconds later.
    invoke("RopeSoundEffect", kRopeDelay);
}

void SoundManager::RopeSoundEffect() {
    oneShot(RopeThrowSound);
}

void SoundManager::PlayTransformationSound() {
    // Same scheme as the rope sound, with a delay of 0.3 seconds.
    invoke("TransformationSoundEffect", kTransformationDelay);
}

void SoundManager::TransformationSoundEffect() {
    oneShot(CharacterTransformationSound);
}

void SoundManager::FirePistol() {
    oneShot(pistolSoundEffect);
}

void SoundManager::FireRiffle() {
    oneShot(riffleSoundEffect);
}

void SoundManager::PlayPunchSwing() {
    oneShot(punchSoundEffect);
}

void SoundManager::PlayKickSwing() {
    oneShot(kickSoundEffect);
}

// Uses the single clip hitSoundEffect1, not the hitSoundEffects list; PlayKickHit does the same
// with hitSoundEffect2.
void SoundManager::PlayPunchHit() {
    oneShot(hitSoundEffect1);
}

void SoundManager::PlayKickHit() {
    oneShot(hitSoundEffect2);
}

// ---- looped power sound -----------------------------------------------------------------

void SoundManager::startPowerLoop(const fc::AudioClipRef& clip) {
    if (effectIsPlaying) return; // eye fire and ice share the flag: the second start waits
    fc::AudioSource* s = source(SoundEffects, "SoundEffects");
    if (!s) return;
    // Set only once the source is known to exist; otherwise a failed start would block later ones
    // until a stop call.
    effectIsPlaying = true;
    s->clip = clip;
    s->play();
    s->loop = true;
    // Lets OnSceneEnding stop the loop if the scene goes before the matching stop call.
    watchScene();
}

void SoundManager::stopPowerLoop() {
    // Without this test a stray stop call would cut off other sounds on the shared source.
    if (!effectIsPlaying) return;
    // Cleared before the source is looked up, so a missing source cannot leave the flag stuck and
    // block the next start.
    effectIsPlaying = false;
    if (fc::AudioSource* s = source(SoundEffects, "SoundEffects")) {
        s->stop();
        // The source also serves the other effects, so it must not be left looping.
        s->loop = false;
    }
}

void SoundManager::StartEyesFireSound() {
    startPowerLoop(EyeFireSound);
}

// The flag does not record which power started the loop, so this ends an ice loop as well, and
// StopIceSound ends an eye-fire loop.
void SoundManager::StopEyesFireSound() {
    stopPowerLoop();
}

void SoundManager::StartIceSound() {
    startPowerLoop(IceSound);
}

void SoundManager::StopIceSound() {
    stopPowerLoop();
}

// ---- dialogue ---------------------------------------------------------------------------

void SoundManager::PlayDailogSound(const fc::AudioClipRef& clip) {
    if (fc::AudioSource* cut = source(cutSceneSource, "cutSceneSource")) {
        cut->clip = clip;
        // The clip repeats until EndCutSceneSound stops it.
        cut->loop = true;
        cut->play();
    }
    // A second dialogue before the end remembers the lowered volume, as the first left it.
    if (isGameplay) {
        if (fc::AudioSource* s = source(GamePlayLoop, "GamePlayLoop")) {
            // The volume has to be remembered before it is lowered: a loop at 0.7 stores 0.7 and
            // then drops to 0.2.
            gameplayVolume = s->volume;
            s->volume = kDuckedVolume;
        }
    }
    if (isMainmenu) {
        if (fc::AudioSource* s = source(MainBackgroundLoop, "MainBackgroundLoop")) {
            mainmenuVolume = s->volume;
            s->volume = kDuckedVolume;
        }
    }
    // Set even when cutSceneSource is missing, because the music may have been lowered all the
    // same and has to be restored.
    dialoguePlaying_ = true;
    watchScene();
}

void SoundManager::EndCutSceneSound() {
    // The dialogue always stops, whatever the flags; they only choose which loops come back.
    if (fc::AudioSource* cut = source(cutSceneSource, "cutSceneSource")) cut->stop();
    if (!dialoguePlaying_) return; // nothing was remembered: leave the loops as they are
    dialoguePlaying_ = false;
    // The flags are read again here, so they should still be as they were when the dialogue began:
    // a loop lowered under isGameplay comes back only if isGameplay is still set.
    if (isGameplay)
        if (fc::AudioSource* s = source(GamePlayLoop, "GamePlayLoop")) s->volume = gameplayVolume;
    if (isMainmenu)
        if (fc::AudioSource* s = source(MainBackgroundLoop, "MainBackgroundLoop"))
            s->volume = mainmenuVolume;
}

void SoundManager::StopSoundForLoading() {}
