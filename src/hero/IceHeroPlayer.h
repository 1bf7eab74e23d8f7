#pragma once
// The hero-powers component on each hero object; `Instance` is the one last enabled. For now
// it carries what the rope launcher borrows (the spiral rope and its parent, the hand, the
// animator), the climbing and ice-throw flags the launcher reads, and the ground probe the
// launcher runs on arrival. The powers themselves join it later.
#include "platform/core/Component.h"

namespace fc {
class Animator;
class GameObject;
} // namespace fc

class IceHeroPlayer : public fc::Component {
    FC_COMPONENT(IceHeroPlayer, fc::Component)
public:
    static constexpr float kGroundProbeLength = 2; // CheckGroundDistance, units below the hero

    bool IsThrowingSnow = false; // the ice-throw animation is running
    bool IsInclimb = false;      // set by the climb clips' events

    // Lent to the rope launcher.
    fc::Handle<fc::GameObject> SpiralParent;   // where the spiral rope hangs while stowed
    fc::Handle<fc::GameObject> RopeSpiral;     // the spiral the launcher shoots
    fc::Handle<fc::GameObject> LineStartPoint; // the hand the launcher's rope leaves from
    fc::Handle<fc::Animator> PlayerAnimator;   // the hero's animator (found at start if unset)

    // The registered instance; null when none.
    static IceHeroPlayer* Instance() { return instance_.get(); }

    void SetInstance();
    void PlayerEnterClimb();
    void PlayerExitClimb();
    // Casts a ray 2 units down from the hero; the launcher calls it on arrival. The result is
    // not used yet.
    void CheckGroundDistance();

    void onCreate() override;
    void onEnable() override;

private:
    static fc::Handle<IceHeroPlayer> instance_;
};
