// The hero's guns in small scenes with the real controller, animator and physics: switching
// over the rack, firing and reloading, street pick-ups and ammunition boxes, dropping every
// gun, bullets and their hits, and the weapon read-out.
#include "CodeTemplate.h"
#include "CoreFixture.h"

#include "hero/AmmoBox.h"
#include "hero/Bullet.h"
#include "hero/Game.h"
#include "hero/HeroInventryUI.h"
#include "hero/Weapon.h"
#include "level/HUDManager.h"
#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/StoreKeys.h"

using fc::Vec3;

namespace {

// Both the street guns and the junk box of the bad pick-up test are put on this layer, so an
// object's layer alone does not say that it carries a Weapon.
constexpr int kPickupLayer = 14;

// Counts the bullets that touch it, as a gangster or a prop would through the tag.
class BulletTarget : public fc::Component {
    FC_COMPONENT(BulletTarget, fc::Component)
public:
    int hits = 0;
    void onTriggerEnter(fc::Collider& other) override {
        // The tag is the filter: other colliders that enter the target leave the count alone.
        // bulletTemplate() sets the same tag on what it builds.
        if (other.gameObject().compareTag("Bullet")) ++hits;
    }
};
void BulletTarget::describe(fc::ClassBuilder<BulletTarget>&) {}

// Builds a bullet as a template instead of a live object, so that a gun can spawn copies of it.
// The body ignores gravity and the sphere is a trigger, which is why BulletTarget listens for a
// trigger entry. The movement string selects how the Bullet travels and is the one thing that
// differs between the parameterised runs.
fc::TemplateRef bulletTemplate(const std::string& movement) {
    fc::ObjectDesc d = codeObjectDesc(CodeObject(
        "Bullet", {codeComponent<fc::Rigidbody>({{"mass", 0.05}, {"useGravity", false}}),
                   codeComponent<fc::SphereCollider>({{"radius", 0.05}, {"isTrigger", true}}),
                   codeComponent<Bullet>({{"MovementType", movement}, {"BulletVelocity", 200}})}));
    d.tag = "Bullet";
    return {"Bullet", std::make_shared<fc::ObjectDesc>(d)};
}

// The values that differ from gun to gun on the test rack; the constructor of WeaponsWorld gives
// the guns the rest in common.
struct GunSpec {
    const char* name;
    WeaponFireMode mode;
    int magazine;
};
// The order here is the rack order, so the pistol has weapon ID 0, the rifle 1 and the shotgun 2.
// The tests use these numbers both as IDs and as indices into guns, so moving a row changes what
// they mean.
constexpr GunSpec kRack[] = {{"Pistol", WeaponFireMode::SemiAuto, 12},
                             {"Rifle", WeaponFireMode::Auto, 30},
                             {"Shotgun", WeaponFireMode::Shotgun, 6}};

// Places a hero on the ground with a weapon pivot, one hand position and the three rack guns, then
// lets the scene run for half a second. No gun is unlocked here, so the hero starts unarmed with
// WeaponID -1 and each test unlocks what it needs.
class WeaponsWorld : public herotest::HeroWorld {
protected:
    Hero h;
    fc::GameObject* pivot = nullptr;
    std::vector<Weapon*> guns;

    WeaponsWorld() {
        fc::registerClass<BulletTarget>();
        ground();
        h = hero();
        // The pivot is a child of the hero and the guns are children of the pivot, so moving the
        // hero in a test takes the whole rack along.
        pivot = engine.createObject("PivotWeapons", &h.object->transform());
        pivot->transform().setLocalPosition({0, 1.4f, 0});
        auto* hand = engine.createObject("HandPosition", &pivot->transform());
        hand->transform().setLocalPosition({0.2f, 0, 0.4f});
        h.tpc->PivotWeapons = pivot->handle();
        h.tpc->WeaponPositions = {hand->handle()};
        h.tpc->useOldRotation = true;
        for (const GunSpec& g : kRack) {
            auto* o = engine.createObject(g.name, &pivot->transform());
            auto* gun = o->addComponent<Weapon>();
            gun->WeaponName = g.name;
            gun->FireMode = g.mode;
            gun->BulletsPerMagazine = g.magazine;
            gun->BulletsAmounts = g.magazine;
            // The reserve is two magazines on top of the loaded one: 12 / 24 for the pistol, 30 /
            // 60 for the rifle and 6 / 12 for the shotgun. The expected totals in the tests below
            // start from these figures.
            gun->TotalBullets = 2 * g.magazine;
            gun->Fire_Rate = 0.1f;
            auto* muzzle = engine.createObject("Muzzle", &o->transform());
            muzzle->transform().setLocalPosition({0, 0, 0.4f});
            gun->Shoot_Position = muzzle->handle();
            guns.push_back(gun);
            // guns and the controller's rack are filled in step, so guns[i] is the gun that
            // WeaponID i selects.
            h.tpc->Weapons.push_back(gun->handleAs<Weapon>());
        }
        run(0.5f);
    }

    // Gives null while the hero is unarmed, which the tests use as a second check beside WeaponID
    // -1.
    Weapon* inHand() const { return h.tpc->WeaponInUse.get(); }
    // A street gun: a Weapon on the pick-up layer, with its trigger.
    fc::GameObject* streetGun(int rackId, int rounds, const Vec3& at) {
        fc::GameObject* o = box("StreetGun", at, {1, 1, 1}, kPickupLayer, {}, true);
        auto* gun = o->addComponent<Weapon>();
        // This ID names the rack gun that the pick-up stands for. It is not range-checked here,
        // because the bad pick-up test passes 7 and -1 on purpose.
        gun->WeaponSwitchID = rackId;
        // On pick-up these rounds go to the reserve of the rack gun, not into its magazine.
        gun->BulletsAmounts = rounds;
        return o;
    }
};

// With guns 0 and 2 owned, the unarmed state -1 takes part in the cycle: forward runs -1, 0, 2,
// -1, while backward stops at -1 and does not wrap round to the last gun.
TEST_F(WeaponsWorld, next_cycles_over_owned_guns_and_skips_locked_ones) {
    EXPECT_EQ(h.tpc->WeaponID, -1);
    tap("NextWeaponButton"); // nothing owned: stays unarmed
    EXPECT_EQ(h.tpc->WeaponID, -1);
    EXPECT_FALSE(h.tpc->IsArmed);

    guns[0]->Unlocked = true;
    guns[2]->Unlocked = true;
    tap("NextWeaponButton");
    EXPECT_EQ(h.tpc->WeaponID, 0);
    EXPECT_TRUE(h.tpc->IsArmed);
    EXPECT_EQ(inHand(), guns[0]);
    EXPECT_TRUE(guns[0]->gameObject().activeSelf());
    tap("NextWeaponButton"); // the rifle is locked
    EXPECT_EQ(h.tpc->WeaponID, 2);
    EXPECT_FALSE(guns[0]->gameObject().activeSelf());
    EXPECT_FALSE(guns[1]->gameObject().activeSelf());
    tap("PreviousWeaponButton");
    EXPECT_EQ(h.tpc->WeaponID, 0);
    tap("PreviousWeaponButton"); // before the first gun: unarmed
    EXPECT_EQ(h.tpc->WeaponID, -1);
    EXPECT_EQ(inHand(), nullptr);
    tap("PreviousWeaponButton"); // backward from unarmed stays unarmed
    EXPECT_EQ(h.tpc->WeaponID, -1);
    // Three taps from unarmed give 0, 2 and then -1, so the third one puts the weapon away.
    tap("NextWeaponButton");
    tap("NextWeaponButton");
    tap("NextWeaponButton"); // past the last owned gun
    EXPECT_EQ(h.tpc->WeaponID, -1);
    EXPECT_FALSE(h.tpc->IsArmed);
}

TEST_F(WeaponsWorld, firing_spends_rounds_only_once_the_hands_are_on_the_gun) {
    guns[1]->Unlocked = true;
    h.tpc->SwitchWeapons(ThirdPersonController::WeaponSwitchDirection::Forward);
    ASSERT_EQ(inHand(), guns[1]);
    // Switching drops the hand weight to 0.4, and it has to climb back to 0.7 before a shot is let
    // off. This is why the first frame with the button held must not spend a round.
    EXPECT_FLOAT_EQ(h.tpc->WeightIK, 0.4f);
    hold("ShotButton");
    engine.frame(1.0f / 60); // weight still below 0.7
    EXPECT_EQ(guns[1]->BulletsAmounts, 30);
    // At 0.1 s between shots a full second allows about ten, less the time the hands need to come
    // up. The two bounds below accept 6 to 11 shots, that is 24 down to 19 rounds left.
    run(1.0f);
    letGo("ShotButton");
    // About ten shots a second once the hands are up.
    EXPECT_LT(guns[1]->BulletsAmounts, 30 - 5);
    EXPECT_GT(guns[1]->BulletsAmounts, 30 - 12);
    // Ties the shot counter to the magazine: each shot must have cost exactly one round.
    EXPECT_EQ(guns[1]->shotsFired, 30 - guns[1]->BulletsAmounts);

    // Kept from before the reload, because the reserve pays only for the missing rounds. With 20
    // left, the reload would take 10 and bring the reserve from 60 to 50.
    const int magazine = guns[1]->BulletsAmounts;
    tap("ReloadButton");
    EXPECT_TRUE(h.tpc->IsReloading);
    run(3.0f); // the reload clip's event refills it
    EXPECT_FALSE(h.tpc->IsReloading);
    EXPECT_EQ(guns[1]->BulletsAmounts, 30);
    EXPECT_EQ(guns[1]->TotalBullets, 60 - (30 - magazine));
}

// The magazine holds 12 but the reserve only 5, so the reload can fill it just partly and must
// leave the reserve at 0, not below.
TEST_F(WeaponsWorld, an_empty_magazine_reloads_from_the_trigger_until_the_reserve_is_gone) {
    guns[0]->Unlocked = true;
    guns[0]->BulletsAmounts = 0;
    guns[0]->TotalBullets = 5;
    h.tpc->_NextWeapon();
    run(0.5f);
    // The button stays down through the reload, so some of the five rounds may be fired again
    // before it is let go. That is why the magazine is checked against an upper limit and not an
    // exact count.
    hold("ShotButton");
    run(3.0f);
    letGo("ShotButton");
    EXPECT_EQ(guns[0]->TotalBullets, 0);
    EXPECT_LE(guns[0]->BulletsAmounts, 5);
    // Reserve 0, empty magazine: the trigger does nothing any more.
    guns[0]->BulletsAmounts = 0;
    tap("ShotButton");
    EXPECT_FALSE(h.tpc->IsReloading);
    tap("ReloadButton");
    EXPECT_FALSE(h.tpc->IsReloading);
}

TEST_F(WeaponsWorld, holding_aim_flips_aiming_every_frame) {
    guns[0]->Unlocked = true;
    h.tpc->_NextWeapon();
    hold("AmingButton");
    engine.frame(1.0f / 60);
    // The test fixes only that the value alternates, so it remembers the first state instead of
    // demanding a particular one.
    const bool first = h.tpc->IsAiming;
    engine.frame(1.0f / 60);
    EXPECT_NE(h.tpc->IsAiming, first);
    // If the first frame turned aiming on, the second turned it off and another flip would turn it
    // on again. A gun without an aim mode has to end up not aiming instead.
    guns[0]->AimMode = WeaponAimMode::None;
    engine.frame(1.0f / 60);
    EXPECT_FALSE(h.tpc->IsAiming);
}

TEST_F(WeaponsWorld, a_street_gun_unlocks_its_rack_gun_once_and_then_only_adds_rounds) {
    // The rounds are added to the rifle's reserve of 60: 30 from this gun make 90, and the 10 from
    // the second one make 100.
    streetGun(1, 30, {0, 0.5f, 0});
    // A few physics steps are needed for the trigger overlap to reach the controller; until then
    // there is nothing on offer to pick up.
    run(0.2f);
    ASSERT_TRUE(h.tpc->ToPickupWeapon);
    tap("PickupButton");
    EXPECT_TRUE(guns[1]->Unlocked);
    EXPECT_EQ(guns[1]->TotalBullets, 90);
    EXPECT_TRUE(h.tpc->isPickingGun);
    EXPECT_FALSE(h.tpc->ToPickupWeapon);
    // The picking state and the object in the street both outlast the key press, so they are
    // checked again after the animation has had time to end.
    run(1.2f);
    EXPECT_FALSE(h.tpc->isPickingGun);
    EXPECT_EQ(engine.findObject("StreetGun"), nullptr);

    streetGun(1, 10, {0, 0.5f, 0});
    run(0.2f);
    tap("PickupButton");
    EXPECT_EQ(guns[1]->TotalBullets, 100);
    EXPECT_FALSE(h.tpc->isPickingGun); // an owned kind: no pick-up animation
}

// Two guns point outside the rack, one past its end and one below zero, and the third object lies
// on the pick-up layer without any Weapon. In the third case the rack ID is only a label for the
// failure message.
TEST_F(WeaponsWorld, bad_pickups_are_logged_and_skipped) {
    struct Case {
        int rackId;
        bool weapon;
    } cases[] = {{7, true}, {-1, true}, {0, false}};
    for (const Case& c : cases) {
        fc::GameObject* o = c.weapon ? streetGun(c.rackId, 5, {0, 0.5f, 0})
                                     : box("Junk", {0, 0.5f, 0}, {1, 1, 1}, kPickupLayer, {}, true);
        run(0.2f);
        // The capture starts after the object has been noticed, so the error it looks for must
        // come from the key press itself. It has to contain the object's name, by which a bad
        // scene object can be found.
        fc::LogCapture log;
        tap("PickupButton");
        EXPECT_TRUE(log.has(fc::LogLevel::Error, o->name)) << c.rackId;
        for (Weapon* g : guns)
            EXPECT_FALSE(g->Unlocked);
        // Removes the rejected object and gives the physics time to notice, so that the next case
        // meets its own object alone.
        engine.destroy(o);
        run(0.1f);
    }
}

// The hero is moved into the box twice, first unarmed and then with the shotgun, to show that the
// first touch neither uses the box up nor stops it from working later.
TEST_F(WeaponsWorld, an_ammo_box_fills_the_gun_in_hand_and_ignores_the_unarmed_hero) {
    fc::GameObject* ammo =
        box("AmmoBox", {0, 0.5f, 3}, {1, 1, 1}, herotest::kTriggerLayer, {}, true);
    ammo->addComponent<AmmoBox>();
    h.object->transform().setPosition({0, 0, 3});
    run(0.2f);
    EXPECT_NE(engine.findObject("AmmoBox"), nullptr); // unarmed: left lying
    // Stepping out and back in matters because the armed visit has to begin with a new trigger
    // entry.
    h.object->transform().setPosition({0, 0, 0});
    run(0.2f);
    guns[2]->Unlocked = true;
    h.tpc->_NextWeapon();
    h.object->transform().setPosition({0, 0, 3});
    run(0.2f);
    // The shotgun starts with a reserve of 12, and the box adds 32 without the test having set an
    // amount.
    EXPECT_EQ(guns[2]->TotalBullets, 12 + 32);
    EXPECT_EQ(engine.findObject("AmmoBox"), nullptr);
}

TEST_F(WeaponsWorld, lose_all_weapon_unarms_through_every_owned_gun) {
    for (Weapon* g : guns)
        g->Unlocked = true;
    h.tpc->_NextWeapon();
    h.tpc->LoseAllWeapon();
    // From gun 0 the first switch happens inside the call and gives 1. The next two follow at
    // about 0.75 s and 1.5 s and give 2 and then -1, so the two seconds below cover them.
    EXPECT_EQ(h.tpc->WeaponID, 1); // one switch at once, then one each 0.75 s
    run(2.0f);
    EXPECT_EQ(h.tpc->WeaponID, -1);
    EXPECT_EQ(inHand(), nullptr);
}

TEST_F(WeaponsWorld, an_index_outside_the_rack_is_skipped) {
    // The rack is now four slots long, with the last one holding an empty handle that must not be
    // dereferenced.
    h.tpc->Weapons.push_back({}); // an empty slot from bad scene data
    guns[0]->Unlocked = true;
    h.tpc->WeaponID = 9;
    engine.frame(1.0f / 60);
    EXPECT_EQ(h.tpc->WeaponID, 4);      // clamped to the rack length
    // Forward from 4 is past the end and gives -1, then comes the owned pistol at 0. From there
    // guns 1 and 2 are locked and slot 3 is empty, so the search runs off the end to -1 again.
    const int expected[] = {-1, 0, -1}; // the empty slot counts as a locked gun
    for (int id : expected) {
        h.tpc->_NextWeapon();
        EXPECT_EQ(h.tpc->WeaponID, id);
    }
}

// Runs the same shot once for each movement type, with the type's name as the parameter.
class BulletWorld : public WeaponsWorld, public ::testing::WithParamInterface<const char*> {};

TEST_P(BulletWorld, a_shot_reaches_what_the_ray_hit_and_leaves_a_hole) {
    // The wall is 0.2 thick and centred at z = 30, so the face towards the hero lies at 29.9 and
    // its normal points along -z. The expected hit point and bullet rotation below follow from
    // this.
    fc::GameObject* wall = box("Wall", {0, 1, 30}, {10, 4, 0.2f}, herotest::kBuildingLayer);
    auto* target = wall->addComponent<BulletTarget>();
    fc::ObjectDesc hole = codeObjectDesc(CodeObject("Hole"));
    fc::TemplateRef holeRef{"Hole", std::make_shared<fc::ObjectDesc>(hole)};
    fc::TemplateRef bullet = bulletTemplate(GetParam());
    guns[1]->BulletPrefab = bullet;
    guns[1]->Unlocked = true;
    h.tpc->_NextWeapon();
    run(0.5f);
    // Aim the muzzle straight at the wall.
    auto* muzzle = guns[1]->Shoot_Position.get();
    // Procedural animation is turned off before the pose is written by hand, so that the gun is
    // not moved away from the line to the wall.
    guns[1]->GenerateProceduralAnimation = false;
    guns[1]->gameObject().transform().setRotation(fc::Quat(1, 0, 0, 0));
    muzzle->transform().setPosition({0, 1, 1});
    // Fires directly, without the button, so the hand weight and the fire rate play no part. The
    // bullet exists as soon as the call returns and already knows its end point from the ray.
    guns[1]->Shot();
    Bullet* b = engine.findFirst<Bullet>();
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(b->FinalPoint.z, 29.9f, 0.01f);
    EXPECT_NEAR(b->DestroyBulletRotation.z, -1, 1e-3f);
    // The hole is set on the live bullet, not on the template, so it has to happen before the
    // scene runs on and the bullet reaches the wall.
    b->BulletHole = holeRef;
    run(1.0f);
    EXPECT_EQ(engine.findFirst<Bullet>(), nullptr);
    // Exactly one hit is expected from each movement type: a bullet that jumps to its target must
    // still set off the trigger, and none may count twice.
    EXPECT_EQ(target->hits, 1);
    fc::GameObject* left = engine.findObject("Hole(Clone)");
    // A bullet moved by physics leaves no hole. The other two types leave one as a child of the
    // wall, so that it would move with it, and 0.001 in front of the face, at z = 29.899.
    if (std::string(GetParam()) == "Physics") {
        EXPECT_EQ(left, nullptr);
    } else {
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(left->transform().parent(), &wall->transform());
        EXPECT_NEAR(left->transform().position().z, 29.9f - 0.001f, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Movement, BulletWorld,
                         ::testing::Values("Physics", "Calculated", "Teleport"));

TEST_F(WeaponsWorld, the_read_out_shows_the_gun_while_armed_and_clears_when_unarmed) {
    auto* hudObj = engine.createObject("HUD");
    auto* hud = hudObj->addComponent<HUDManager>();
    auto* text = engine.createObject("bulletsText", &hudObj->transform())->addComponent<fc::Text>();
    hud->bulletsText = text->handleAs<fc::Text>();
    engine.createObject("Game")->addComponent<Game>();
    // Two unarmed cases are kept apart: a hero who has not been armed leaves the text to others,
    // while one who puts his gun away clears it once.
    text->text = "7"; // an armed vehicle's count, untouched while the hero is unarmed
    run(0.1f);
    EXPECT_EQ(text->text, "7");
    guns[0]->Unlocked = true;
    h.tpc->_NextWeapon();
    engine.frame(1.0f / 60);
    EXPECT_EQ(text->text, "Pistol  12 / 24");
    // The pistol is the only owned gun, so the next step forward leads to unarmed.
    h.tpc->_NextWeapon();
    engine.frame(1.0f / 60);
    EXPECT_EQ(text->text, "");
}

// Needs neither the rack nor a hero of its own, so it starts from the plain world.
class InventoryWorld : public herotest::HeroWorld {};

// In spite of the key names, a stored 1 means unlocked. The keys start out mixed: two hold 0, two
// are not touched and the rocket key is removed, and one frame of the component must bring them
// into line.
TEST_F(InventoryWorld, the_four_gun_keys_read_unlocked_and_the_rocket_follows_its_key) {
    fc::SettingsStore& store = engine.store();
    store.setInt("HandGunLock", 0);
    store.setInt("SniperLock", 0);
    store.deleteKey("RocketLock");
    auto* inv = engine.createObject("Inventory")->addComponent<HeroInventryUI>();
    engine.frame(1.0f / 60);
    for (const char* key : {"HandGunLock", "RiffleLock", "ShotGunLock", "SniperLock"})
        EXPECT_EQ(store.getInt(key), 1) << key;
    // A missing rocket key is written as 0 and not merely read as a default, and the rocket stays
    // locked.
    EXPECT_TRUE(store.hasKey("RocketLock"));
    EXPECT_EQ(store.getInt("RocketLock"), 1 - 1);
    EXPECT_TRUE(inv->isHandGunUnlocked && inv->isRiffleUnlocked && inv->isSniperUnlocked);
    EXPECT_FALSE(inv->isRocketUnlocked);
}

TEST_F(InventoryWorld, picking_an_entry_marks_it_and_shows_only_its_picture) {
    auto* inv = engine.createObject("Inventory")->addComponent<HeroInventryUI>();
    auto* panel = engine.createObject("Panel");
    panel->setActive(false);
    inv->inventryUi = panel->handle();
    auto* actionBtn = engine.createObject("Action")->addComponent<fc::Image>();
    auto* punchPic = engine.createObject("PunchPic")->addComponent<fc::Image>();
    auto* shootPic = engine.createObject("ShootPic")->addComponent<fc::Image>();
    // The two sprites differ so that the action button shows which of the pictures it was given.
    punchPic->sprite = "fist";
    shootPic->sprite = "gun";
    inv->actionBtn = actionBtn->handleAs<fc::Image>();
    inv->punch = punchPic->handleAs<fc::Image>();
    inv->shoot = shootPic->handleAs<fc::Image>();
    auto* selected = engine.createObject("Selected")->addComponent<fc::Image>();
    inv->selectedImage = selected->handleAs<fc::Image>();
    std::vector<fc::GameObject*> marks, highlights, images;
    for (int i = 0; i < 6; ++i) {
        auto* entry = engine.createObject("Entry" + std::to_string(i));
        // Entry 1, the pistol, begins hidden; otherwise the hint shown by opening the inventory
        // could not be told from the starting state.
        entry->setActive(i != 1);
        marks.push_back(engine.createObject("Mark", &entry->transform()));
        engine.createObject("Pic", &entry->transform())->addComponent<fc::Image>()->sprite =
            "gun" + std::to_string(i);
        highlights.push_back(engine.createObject("Highlight" + std::to_string(i)));
        images.push_back(engine.createObject("Image" + std::to_string(i)));
        // Entries, highlights and images are parallel lists, so the same index must mean the same
        // gun in each of them.
        inv->inventryObjs.push_back(entry->handle());
        inv->allHighlights.push_back(highlights.back()->handle());
        inv->allImages.push_back(images.back()->handle());
    }
    // Gives the component a frame to start before the first click.
    engine.frame(1.0f / 60);
    inv->OnClickInventry(); // no mission selected: the pistol entry is shown as a hint
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(inv->inventryObjs[1]->activeSelf());

    inv->OnClickPistol();
    EXPECT_EQ(inv->selectedGun, 1);
    EXPECT_EQ(selected->sprite, "gun1");
    EXPECT_EQ(actionBtn->sprite, "gun");
    // Checks the other five entries as well, because choosing one must also switch off the marks,
    // highlights and images that were on from the start.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(marks[i]->activeSelf(), i == 1) << i;
        EXPECT_EQ(highlights[i]->activeSelf(), i == 1) << i;
        EXPECT_EQ(images[i]->activeSelf(), i == 1) << i;
    }
    inv->OnClickPunch();
    EXPECT_EQ(actionBtn->sprite, "fist");
    inv->OnClickEquip();
    EXPECT_FALSE(panel->activeSelf());
}

} // namespace
