#pragma once
// The hero-powers component on each hero object; `Instance` is the one last enabled. It
// throws ice along the main camera (freezing by name what it hits), carries the camera-beam
// eye fire, keeps the level's checkpoint trail, answers the pick-up, coin, rescue and hover
// triggers, and lends the rope launcher its spiral rope, hand and animator.
#include "level/LevelHeroPowers.h"
#include "platform/core/Component.h"
#include "platform/math/Math.h"

#include <cstdint>
#include <vector>

namespace fc {
class Animator;
class Collider;
class GameObject;
class LineRenderer;
class ParticleSystem;
} // namespace fc

class IceHeroPlayer : public fc::Component, public LevelHeroPowers {
    FC_COMPONENT(IceHeroPlayer, fc::Component)
public:
    static constexpr float kGroundProbeLength = 2;  // CheckGroundDistance, units below the hero
    static constexpr float kShowIceDelay = 0.5f;    // "ShowIceEffect" after SetIceEffect
    static constexpr float kHitRaycastDelay = 0.4f; // "HitRaycast" after ShowIceEffect
    static constexpr float kDisableIceDelay = 2;    // "DisableIceEffect" after ShowIceEffect
    static constexpr float kThrowAnimationSeconds = 1.2f; // real time
    static constexpr float kIceRayLength = 50;
    static constexpr float kBeamRayLength = 100;
    static constexpr int32_t kCoinCash = 50;

    // ---- ice throw ----
    bool CanThrowIce = true;                                  // an ice throw may start
    bool IsThrowingSnow = false;                              // the ice-throw animation is running
    fc::Handle<fc::GameObject> Effect;                        // the ice blast effect
    fc::Handle<fc::GameObject> MainCamera, ThirdPersonCamera; // aim the ice and the beam
    fc::Handle<fc::GameObject> DragCamera; // the look-drag area, shrunk while a power aims
    int32_t NumberOfHits = 0;              // ice hits on vehicles, props, boards, helicopters
    bool IsInclimb = false;                // set by the climb clips' events
    fc::Quat CameraTargetRotation{1, 0, 0, 0};

    // ---- camera-beam eye fire ----
    bool IsSetEyeFire = false, IsEyeFiring = false, CanThrowFire = false;
    fc::Handle<fc::GameObject> EyeFire, RedFlare, EyeFireStartPoint, EyeFireEndPoint;
    fc::Handle<fc::LineRenderer> EyeFireLine;

    // ---- checkpoint trail, carried people, coins ----
    std::vector<fc::Handle<fc::GameObject>> CheckPoints;
    int32_t TotalCheckPoints = 0;
    int32_t CurrentCheckPoint = 0;
    fc::Handle<fc::GameObject> Man, Girl; // the person the hero carries (hidden until then)
    fc::Handle<fc::ParticleSystem> CoinParticle;

    // Lent to the rope launcher.
    fc::Handle<fc::GameObject> SpiralParent;   // where the spiral rope hangs while stowed
    fc::Handle<fc::GameObject> RopeSpiral;     // the spiral the launcher shoots
    fc::Handle<fc::GameObject> LineStartPoint; // the hand the launcher's rope leaves from
    fc::Handle<fc::Animator> PlayerAnimator;   // the hero's animator (found at start if unset)

    // The registered instance; null when none.
    static IceHeroPlayer* Instance() { return instance_.get(); }

    void SetIceEffect();
    void ShowIceEffect();
    void HitRaycast();
    void DisableIceEffect();
    void EnableEyeFire();
    void DisableEyeFire();
    void ThrowEyeFire();
    void SetInstance();
    void PlayerEnterClimb();
    void PlayerExitClimb();
    void CheckStaminaStatus();
    void SetCheckPoints() override;
    void UpdateNextCheckPoints();
    // Casts a ray 2 units down from the hero; the launcher calls it on arrival. The result is
    // not used.
    void CheckGroundDistance();

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onFrame() override;
    void onTriggerEnter(fc::Collider& other) override;
    void onTriggerExit(fc::Collider& other) override;

private:
    void setDragArea(bool full);
    void setThrowIce(bool on);
    void turnToHeadingOf(const fc::Quat& aim);
    void enterHover(fc::GameObject& trigger, const char* kind);
    void setDownRescued(fc::GameObject& checkPoint);
    void carry(fc::GameObject& person);
    void peopleNearby(fc::GameObject& people, bool entering);
    static fc::Handle<IceHeroPlayer> instance_;
};
