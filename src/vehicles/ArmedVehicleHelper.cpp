/*
 * Moves the hero into and out of an armed vehicle and lets a driven vehicle break what it touches.
 * Entering parents the hidden hero to the entry point, switches cameras and panels through the
 * shared switcher and hands over the drive; leaving reverses this. The state it hangs on is
 * driven_: entry sets it before queuing a delayed call, and the delayed calls, the exit and the
 * ramming test it, so a call that comes due after the hero has changed sides does nothing.
 */
#include "vehicles/ArmedVehicleHelper.h"

#include "hero/ThirdPersonController.h"
#include "level/GamePlayUI.h"
#include "level/LevelSetupHelpers.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "vehicles/ArmourDamage.h"
#include "vehicles/CameraOrbit.h"
#include "vehicles/TanksController.h"
#include "vehicles/TurretController.h"
#include "vehicles/VehicalSwitcher.h"
#include "vehicles/VehicleController.h"
#include "world/DestructibleProp.h"

#include <array>
#include <string_view>

using levelsetup::setShown;

void ArmedVehicleHelper::describe(fc::ClassBuilder<ArmedVehicleHelper>& c) {
    using T = ArmedVehicleHelper;
    c.field("getInObj", &T::getInObj);
    c.field("switcher", &T::switcher);
    c.field("controller", &T::controller);
    c.field("isArmouredVehicle", &T::isArmouredVehicle);
    c.field("isTank", &T::isTank);
    c.field("dp", &T::dp);
    c.op("GetIn", &T::GetIn);
    c.op("GetOut", &T::GetOut);
    c.op("GetInVehicle", &T::GetInVehicle);
    c.op("GetOutVehicle", &T::GetOutVehicle);
    c.op("EnableCar", &T::EnableCar);
    c.op("EnableGetInCol", &T::EnableGetInCol);
}

void ArmedVehicleHelper::onStart() {
    // References left unset are looked up here. The hero is reached through the switcher, so the
    // switcher has to be resolved first.
    if (!switcher)
        if (auto* s = engine().findFirst<VehicalSwitcher>())
            switcher = s->handleAs<VehicalSwitcher>();
    if (!controller)
        if (VehicalSwitcher* s = switcher.get())
            if (ThirdPersonController* h = s->hero())
                controller = h->handleAs<ThirdPersonController>();
    if (!switcher || !controller)
        fc::logError(
            gameObject().name +
            ": ArmedVehicleHelper finds no VehicalSwitcher with a hero; it cannot be entered");
}

// ---- entry -------------------------------------------------------------------------------

void ArmedVehicleHelper::GetInVehicle() {
    ThirdPersonController* hero = controller.get();
    VehicalSwitcher* s = switcher.get();
    // Tested before anything is changed, so a skipped entry leaves the hero, the cameras and
    // driven_ as they were.
    if (!hero || !s) {
        fc::logError(gameObject().name +
                     ": ArmedVehicleHelper has no hero or switcher; the entry is skipped");
        return;
    }
    driven_ = true;
    hero->LoseAllWeapon();
    hero->CancelRope();
    hero->isInArmourVehical = true;
    fc::GameObject& h = hero->gameObject();
    if (fc::GameObject* entry = getInObj.get()) {
        // The entry point stays off for the whole drive, and EnableGetInCol brings it back. Its
        // transform still gives the hero's pose and parent.
        entry->setActive(false);
        // The hero rides along inside, hidden.
        h.transform().setPositionAndRotation(entry->transform().position(),
                                             entry->transform().rotation());
        h.transform().setParent(&entry->transform());
    } else {
        fc::logError(gameObject().name +
                     ": ArmedVehicleHelper.getInObj is missing; the hero stays put");
    }
    // The call is queued on the vehicle, not on the hero, who is switched off below. After 1.2 s
    // it makes the hero's body kinematic and turns its collider off, unless the hero has left by
    // then.
    invoke("EnableCar", kEnableDelay);
    switchToVehicleView(*s);
    h.setActive(false);
    // While driven, the vehicle carries the Player tag in the hero's place. The exit sets Vehicles
    // rather than a remembered tag, so another tag held before the entry is not restored.
    gameObject().tag = "Player";
    handControls(true);
    setShown(s->a_V_UI, true);
}

void ArmedVehicleHelper::EnableCar() {
    if (driven_) heroPhysics(false, false);
}

void ArmedVehicleHelper::switchToVehicleView(VehicalSwitcher& s) {
    fc::GameObject* heroRig = s.CharacterCameraController.get();
    setShown(s.CharacterCameraController, false);
    setShown(s.characterUI, false);
    GamePlayUI* ui = GamePlayUI::Instance();
    if (ui) ui->mainCamera = ui->armouredVehicleCam;
    fc::GameObject* rig = s.a_VCamera.get();
    auto* turret = gameObject().getComponentInChildren<TurretController>(true);
    CameraOrbit* orbit = rig ? rig->getComponentInChildren<CameraOrbit>(true) : nullptr;
    if (!rig || !orbit)
        fc::logError(gameObject().name +
                     ": the switcher's a_VCamera has no CameraOrbit; the view stays");
    if (!turret)
        fc::logError(gameObject().name +
                     ": ArmedVehicleHelper finds no TurretController; it cannot aim");
    // The orbit gets its target and starting pose before the rig is switched on below, so the rig
    // does not come on with the pose of an earlier ride.
    if (orbit) {
        if (turret) orbit->target = turret->cameraTarget;
        // The vehicle's view starts where the hero's was; the brain blends the rest.
        if (heroRig)
            orbit->StartFrom(heroRig->transform().position(), heroRig->transform().rotation());
    }
    // The turret is given the rig's first child as its camera, so the order of children under
    // a_VCamera matters. A rig without children leaves the turret's cam unchanged.
    if (turret && rig && rig->transform().childCount() > 0)
        turret->cam = rig->transform().child(0)->gameObject().handle();
    if (rig) rig->setActive(true);
    if (ui) {
        setShown(ui->GetInCarButton, false);
        setShown(ui->MainPanel, true);
    }
    // The switcher's record of the current panel and camera has to follow the change;
    // switchToHeroView sets both back.
    s.currentControls = s.a_V_UI;
    s.currentCamera = s.a_VCamera;
}

// ---- exit --------------------------------------------------------------------------------

void ArmedVehicleHelper::GetOutVehicle() {
    ThirdPersonController* hero = controller.get();
    VehicalSwitcher* s = switcher.get();
    // A second exit, or an exit without an entry, ends here.
    if (!hero || !s || !driven_) return;
    driven_ = false;
    hero->isInArmourVehical = false;
    fc::GameObject& h = hero->gameObject();
    // Detached first, so the hero stops following the vehicle and is no longer under the entry
    // point, which stays off for another 3 s.
    h.transform().setParent(nullptr);
    // Standing where the entry point now is, upright whatever the vehicle's tilt.
    const float yaw = h.transform().eulerAngles().y;
    // A hero tilted to pitch 20, yaw 90 and roll 10 ends at 0, 90, 0.
    h.transform().setRotation(fc::fromEuler({0, yaw, 0}));
    // The hero now stands at the entry point; the 3 s give time to step away before its trigger is
    // back.
    invoke("EnableGetInCol", kGetInColDelay);
    switchToHeroView(*s);
    h.setActive(true);
    // Needed because EnableCar may have run: the hero would otherwise stay kinematic and without a
    // collider.
    heroPhysics(true, true);
    gameObject().tag = "Vehicles";
    handControls(false);
}

void ArmedVehicleHelper::EnableGetInCol() {
    // If the hero got in again within the 3 s, the entry point must stay off.
    if (!driven_) setShown(getInObj, true);
}

void ArmedVehicleHelper::switchToHeroView(VehicalSwitcher& s) {
    GamePlayUI* ui = GamePlayUI::Instance();
    // Back on foot the hero's view takes over where the vehicle's view is, so it does not jump.
    fc::GameObject* rig = s.a_VCamera.get();
    const auto* orbit = rig ? rig->getComponentInChildren<CameraOrbit>(true) : nullptr;
    // The pose is read from the object that carries the orbit, which may be a child of the rig,
    // and goes to both the hero's rig and the third-person camera, so the two agree when the
    // hero's view comes on.
    if (orbit) {
        const fc::Vec3 p = orbit->transform().position();
        const fc::Quat q = orbit->transform().rotation();
        if (fc::GameObject* heroRig = s.CharacterCameraController.get())
            heroRig->transform().setPositionAndRotation(p, q);
        if (ui)
            if (fc::VirtualCamera* third = ui->thirdPersonCamera.get())
                third->transform().setPositionAndRotation(p, q);
    }
    if (ui) ui->mainCamera = ui->heroCam;
    setShown(s.a_VCamera, false);
    setShown(s.a_V_UI, false);
    setShown(s.characterUI, true);
    setShown(s.CharacterCameraController, true);
    s.currentControls = s.characterUI;
    s.currentCamera = s.CharacterCameraController;
}

// ---- parts -------------------------------------------------------------------------------

void ArmedVehicleHelper::heroPhysics(bool dynamic, bool colliderOn) {
    ThirdPersonController* hero = controller.get();
    if (!hero) return;
    if (fc::Rigidbody* b = hero->gameObject().getComponent<fc::Rigidbody>())
        b->isKinematic = !dynamic;
    if (auto* c = hero->gameObject().getComponent<fc::Collider>()) c->setEnabled(colliderOn);
}

void ArmedVehicleHelper::handControls(bool toPlayer) {
    // The two flags are tested separately: a vehicle with both set needs both controllers, and one
    // with neither gets its view and panel but no drive.
    if (isArmouredVehicle) {
        if (auto* v = gameObject().getComponentInChildren<VehicleController>(true))
            toPlayer ? v->UserControl() : v->DisableUserControl();
        else
            fc::logError(gameObject().name + ": an armoured vehicle without a VehicleController");
    }
    if (isTank) {
        if (auto* t = gameObject().getComponentInChildren<TanksController>(true))
            toPlayer ? t->UserControl() : t->DisableUserControl();
        else
            fc::logError(gameObject().name + ": a tank without a TanksController");
    }
}

// ---- ramming -----------------------------------------------------------------------------

static bool rammable(const fc::GameObject& o) {
    // Tags are compared as text, so these must keep the spelling used on the objects, Pedestrains
    // included.
    static constexpr std::array<std::string_view, 3> kTags{"Props", "TrafficCar", "Pedestrains"};
    for (std::string_view t : kTags)
        if (o.compareTag(t)) return true;
    return false;
}

// Only a driven vehicle rams: a parked tank left alone breaks nothing that brushes past it
// (a police car cutting the corner, a traffic car nudged into it).
void ArmedVehicleHelper::onTriggerEnter(fc::Collider& other) {
    fc::GameObject& o = other.gameObject();
    if (!driven_ || !rammable(o)) return;
    // A trigger touch uses InstantiatePrefabWithoutForce, while a solid contact below uses
    // InstantiateFirePropInstantly. A prop already being replaced comes back as null, so it is
    // left alone and dp keeps its earlier value.
    if (DestructibleProp* p = armour::intactProp(o)) {
        dp = p->handleAs<DestructibleProp>();
        p->InstantiatePrefabWithoutForce();
    }
}

void ArmedVehicleHelper::onContactEnter(const fc::Contact& contact) {
    // A contact can come without an object, so that is tested before the tag is read.
    if (!driven_ || !contact.gameObject || !rammable(*contact.gameObject)) return;
    if (DestructibleProp* p = armour::intactProp(*contact.gameObject)) {
        dp = p->handleAs<DestructibleProp>();
        p->InstantiateFirePropInstantly();
    }
}
