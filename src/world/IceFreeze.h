#pragma once
// What the five freeze components share: the ice throw's `FreezeThis` turns the object to
// ice at once (freezing effect shown, ice material on its meshes), the "FreezeWait" sequence
// shows the shatter effect after `frozenWaitTime`, and "FadeOut" destroys the object 0.25 s
// after that. Both effects are detached on freezing, so they outlive the object. Each
// component declares its own main mesh and registers the shared fields in its own order
// (registerIceFields). No frame hook: an idle one costs nothing per frame.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

#include <vector>

class IceFreeze : public fc::Component {
    FC_COMPONENT(IceFreeze, fc::Component)
public:
    static constexpr float kFadeOutDelay = 0.25f; // after the shatter, seconds

    float frozenWaitTime = 0;                              // freezing to shattering, seconds
    std::vector<fc::Handle<fc::MeshRenderer>> childMeshes; // also iced (not on props)
    fc::Material freezeMaterial;                           // the ice look
    fc::Handle<fc::GameObject> freezeFX, shatterFX;        // hidden before the first frame
    bool startFade = false;                                // set on freezing
    float t = 0, fadeStart = 4, fadeEnd = 0, fadeTime = 1, pauseTime = 0; // held
    bool freezeWait = false;                    // the shatter step has run
    std::vector<fc::Material> defaultMaterials; // held
    bool canFreezeNow = false;                  // frozen; a second freeze does nothing

    void FreezeThis();
    fc::Sequence FreezeWait();
    void FadeOut();

    void onCreate() override;
    void onStart() override;

protected:
    virtual fc::Handle<fc::MeshRenderer>& mainMesh() = 0;
    // The differences between the five, each a no-op or the shared step by default.
    virtual void beforeFreeze() {}
    virtual void paintIce();
    virtual void showShatter();
    virtual void afterFreeze() {}
    virtual float fadeOutDelay() const { return kFadeOutDelay; }
    virtual bool logsDestroy() const { return true; }
    // The first-frame step (CarIce, CharacterIce and a PropsIce with freezeOnStart freeze
    // there); skipped once frozen.
    virtual void startStep() {}
    // The main mesh, or null with an error line naming the object.
    fc::MeshRenderer* meshToIce();
    // Destroys both effects when they still exist ("DestroyFreeze" logged for the first).
    void destroyEffects();
    // Adds one to a level counter and, once it reaches the level's target, destroys the
    // effects (the car and person counts).
    void countTowards(int32_t& total, int32_t target);
    // LevelManager.SelectedMission; 0 without a level manager.
    static int32_t selectedMission();
    // The object's name and the component's class, for log lines.
    std::string who() const;

    template <class T>
    static void registerIceFields(fc::ClassBuilder<T>& c, const char* mainMeshName,
                                  fc::Handle<fc::MeshRenderer> T::*mesh, bool withChildren) {
        c.field("frozenWaitTime", &T::frozenWaitTime);
        c.field(mainMeshName, mesh);
        if (withChildren) c.field("childMeshes", &T::childMeshes);
        c.field("freezeMaterial", &T::freezeMaterial);
    }
    template <class T>
    static void registerIceState(fc::ClassBuilder<T>& c) {
        c.field("freezeFX", &T::freezeFX);
        c.field("shatterFX", &T::shatterFX);
        c.field("startFade", &T::startFade);
        c.field("t", &T::t);
        c.field("fadeStart", &T::fadeStart);
        c.field("fadeEnd", &T::fadeEnd);
        c.field("fadeTime", &T::fadeTime);
        c.field("pauseTime", &T::pauseTime);
        c.field("freezeWait", &T::freezeWait);
        c.field("defaultMaterials", &T::defaultMaterials);
        c.field("canFreezeNow", &T::canFreezeNow);
    }
};
