// The hero's guns in the real gameplay scene: the rack under the hero, the pistol owned,
// armed with the next-gun control, firing spends rounds and the read-out follows, reloading
// refills the magazine, the next press unarms; the rifle beside the start is picked up.
#include "GameRun.h"

#include "app/Watch.h"

#include "hero/ThirdPersonController.h"
#include "hero/Weapon.h"
#include "level/HUDManager.h"
#include "level/LevelManager.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Plays one continuous session against a throwaway save folder, driving the hero through named
// on-screen controls and letting game time pass between press and release. Each stage starts from
// the state the previous one left: the unlocked pistol is drawn, the rounds it fires set the
// numbers expected from the reload, and only then is it put away. Results are read from the hero
// and its Weapon objects and compared with which buttons are shown and what the HUD text says, so
// reordering the stages breaks the later checks.
TEST(GunsStreet, ThePistolArmsFiresReloadsAndUnarmsAndTheStreetRifleIsPickedUp) {
    // Played as the third hero, who wears its own skin on the one hero object.
    const fs::path store = fs::temp_directory_path() / ("fc_guns_" + std::to_string(::getpid()));
    // A failed ASSERT leaves the test before the cleanup at the end, so a folder from an earlier
    // process with the same id may still hold saves.
    fs::remove_all(store);
    fs::create_directories(store);
    {
        GameRun g(store, {.mode = "free", .level = 1, .hero = 2, .storeSets = {}});
        auto controlsShown = [&] {
            const LevelManager* lm = LevelManager::Instance();
            return lm && lm->IsGameStarted && g.shown("PlayerControls");
        };
        ASSERT_GE(g.waitUntil(controlsShown, 15), 0) << "the controls never showed";
        auto* hero = g.engine().findFirst<ThirdPersonController>();
        ASSERT_NE(hero, nullptr);
        ASSERT_EQ(hero->Weapons.size(), 5u);
        Weapon* pistol = hero->Weapons[0].get();
        ASSERT_NE(pistol, nullptr);
        // TotalBullets is the reserve outside the magazine: a magazine of 10 would mean 20 here.
        EXPECT_EQ(pistol->TotalBullets, 2 * pistol->BulletsPerMagazine);
        EXPECT_TRUE(g.shown("AttackButton"));
        EXPECT_FALSE(g.shown("FireButton"));

        // The setup's hero index counts from zero, so index 2 wears "hero3".
        EXPECT_EQ(readWatchPath(g.engine(), "Object:IceHeroPlayer.CharacterBody.look"), "hero3");

        g.call("HeroHelper.UnlockHandGun");
        g.wait(0.05);
        EXPECT_TRUE(pistol->Unlocked);
        g.press("NextWeaponButton");
        g.wait(0.1);
        g.release("NextWeaponButton");
        g.wait(0.5);
        EXPECT_EQ(hero->WeaponID, 0);
        EXPECT_TRUE(hero->IsArmed);
        EXPECT_TRUE(g.shown("FireButton"));
        EXPECT_FALSE(g.shown("AttackButton"));

        const int full = pistol->BulletsAmounts;
        g.press("ShotButton");
        g.wait(1.0);
        g.release("ShotButton");
        EXPECT_LT(pistol->BulletsAmounts, full);
        const fc::Text* text = g.engine().findFirst<HUDManager>()->bulletsText.get();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text, pistol->WeaponName + "  " + std::to_string(pistol->BulletsAmounts) +
                                  " / " + std::to_string(pistol->TotalBullets));

        const int reserve = pistol->TotalBullets;
        // Reloading moves only the missing rounds: with 10 loaded, 20 in reserve and 3 fired, it
        // ends at 10 and 17.
        const int spent = full - pistol->BulletsAmounts;
        g.press("ReloadButton");
        g.wait(0.1);
        g.release("ReloadButton");
        ASSERT_GE(g.waitUntil([&] { return !hero->IsReloading; }, 4), 0) << "reload never ended";
        EXPECT_EQ(pistol->BulletsAmounts, full);
        EXPECT_EQ(pistol->TotalBullets, reserve - spent);

        g.press("NextWeaponButton");
        g.wait(0.1);
        g.release("NextWeaponButton");
        g.wait(0.2);
        // -1 means no weapon in hand; slot 0 is the pistol.
        EXPECT_EQ(hero->WeaponID, -1);
        EXPECT_EQ(text->text, "");

        // The rifle lying behind the start.
        fc::GameObject* rifle = g.object("StreetGunRifle");
        ASSERT_NE(rifle, nullptr);
        hero->transform().setPosition(rifle->transform().position());
        ASSERT_GE(g.waitUntil([&] { return hero->ToPickupWeapon; }, 2), 0) << "never in reach";
        EXPECT_TRUE(g.shown("PickupButton"));
        g.press("PickupButton");
        g.wait(0.1);
        g.release("PickupButton");
        g.wait(0.2);
        EXPECT_TRUE(hero->Weapons[1]->Unlocked);
        // The streamed message is evaluated only on failure, so front() is never called on an
        // empty list.
        EXPECT_TRUE(g.problems().empty()) << g.problems().front();
    }
    // The game run has ended with the inner block, before its folder is deleted.
    fs::remove_all(store);
}

} // namespace
