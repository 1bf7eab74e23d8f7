#pragma once
// On the helicopter: the hero climbs in (hidden), the flight kit on the same object takes
// the controls and the car camera rig follows; leaving puts the hero at the exit point. Left
// in the air, the helicopter crashes at its next contact.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "vehicles/DriveAble.h"

namespace fc {
class HelicopterFlight;
class MeshRenderer;
class Rigidbody;
} // namespace fc

class VehicalSwitcher;

class HelicopterHelper : public fc::Component, public DriveAble {
    FC_COMPONENT(HelicopterHelper, fc::Component)
public:
    using ObjectRef = fc::Handle<fc::GameObject>;
    fc::Handle<VehicalSwitcher> switcher;
    ObjectRef getOutPos, getInObj;
    bool onGround = true;
    bool shouldDestroy = false, isDestroyed = false;
    ObjectRef destroyEffect;
    fc::Handle<fc::MeshRenderer> heliMat;
    ObjectRef heliFan, heliRareFan;

    static constexpr float kGroundRay = 4; // below this the helicopter counts as on the ground

    void GetIn() override { GetInHeli(); }
    void GetOut() override { GetOutHeli(); }
    bool IsDriveAble() override { return true; }
    void GetInHeli();
    void GetOutHeli();
    bool piloted() const { return piloted_; }

    void onStart() override;
    void onFrame() override;
    void onContactEnter(const fc::Contact& contact) override;

private:
    fc::GameObject* heroObject() const;
    fc::HelicopterFlight* flight() const;
    fc::Rigidbody* body() const;
    void crash();
    bool piloted_ = false;
};
