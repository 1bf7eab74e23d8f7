// The main menu through the real scenes: from a fresh store into the open world, buying a
// hero that stays bought, and the mission grid's highlight and scroll.
#include "MenuRun.h"

#include "audio/SoundManager.h"
#include "frontend/MainMenuScript.h"
#include "frontend/MissionSelectionScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "state/GameManager.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Gives each test its own save folder in the temp directory, named after the running test, so that
// tests do not read each other's saves.
struct MenuFlowTest : ::testing::Test {
    fs::path store =
        fs::temp_directory_path() /
        ("fc_menu_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    void SetUp() override {
        // A run that was killed before TearDown may have left its folder behind, and saved
        // progress in it would spoil the tests that need a fresh store.
        fs::remove_all(store);
        fs::create_directories(store);
    }
    void TearDown() override { fs::remove_all(store); }
};

// True when `want` appears in `events` in this order (other events may come between).
bool inOrder(const std::vector<std::string>& events, const std::vector<std::string>& want) {
    // Each search starts just behind the previous match, so order counts and one event cannot
    // serve twice: with events A, B, A the list A, A is found, while B, B is not. An empty `want`
    // gives true.
    auto it = events.begin();
    for (const auto& w : want) {
        it = std::find(it, events.end(), w);
        if (it == events.end()) return false;
        ++it;
    }
    return true;
}

} // namespace

TEST_F(MenuFlowTest, fresh_store_to_the_open_world_with_music_and_events_in_order) {
    MenuRun m(store);
    m.toMenu();
    auto* sound = m.engine().findFirst<SoundManager>();
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(sound->MainBackgroundLoop);
    EXPECT_TRUE(sound->MainBackgroundLoop->isPlaying());
    fc::GameObject* hero = m.engine().findObject("MainMenuPanal");
    ASSERT_TRUE(hero && hero->activeInHierarchy());

    // Events are read from this point on, so whatever the loading scene and the menu logged
    // earlier cannot satisfy the order below.
    const size_t mark = m.trace.size();
    ASSERT_TRUE(m.tap("playBtn")) << m.why;
    // The screens swap about half a second after the tap, behind the fade, so 0.6 s lands just
    // past the swap.
    m.wait(0.6);
    ASSERT_TRUE(m.engine().findObject("ModeSelectionPanal")) << "mode selection not shown";
    EXPECT_FALSE(hero->activeInHierarchy());
    const double tapped = m.now();
    ASSERT_TRUE(m.tap("OpenWorldButton")) << m.why;
    EXPECT_TRUE(GameManager::Instance()->IsFreeMode);
    m.wait(0.55);
    fc::GameObject* loading = m.engine().findObject("loadingPanal");
    EXPECT_TRUE(loading && loading->activeInHierarchy());
    double loaded = -1;
    // Steps frame by frame so that `loaded` holds the time of the very frame in which scene 2
    // became active. If 300 frames pass without it, -1 remains and the check below fails.
    for (int i = 0; i < 300 && loaded < 0; ++i) {
        m.run->stepFrame();
        if (m.engine().scenes().activeIndex() == 2) loaded = m.now();
    }
    EXPECT_NEAR(loaded - tapped, 3.5, 0.05);
    // The first run shows no interstitial before the mode screen.
    EXPECT_TRUE(inOrder(m.events(mark),
                        {"Hero_Selected", "Open_ModeSelection", "Mode_Free_Mode_Start_Level1"}))
        << ::testing::PrintToString(m.events(mark));
}

// The inner block ends the first run before a second one opens the same folder, so the checks
// after it rest on what was saved there.
TEST_F(MenuFlowTest, buying_the_second_hero_pays_once_flushes_once_and_survives_a_restart) {
    {
        // 30000 coins cover the price of 25000 and leave 5000, the balance checked from here to
        // the end.
        MenuRun m(store, {{"FreeCash", 30000}, {"First_Open", 0}, {"FirstLogin", 1}});
        m.toMenu();
        ASSERT_TRUE(m.tap("HeroCard2")) << m.why;
        m.wait(0.2);
        auto* menu = m.engine().findFirst<MainMenuScript>();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->priceText->text, "25000");
        EXPECT_TRUE(menu->buyBtn->activeSelf());
        EXPECT_FALSE(menu->playBtn->activeSelf());

        const size_t mark = m.trace.size();
        ASSERT_TRUE(m.tap("buyBtn")) << m.why;
        EXPECT_EQ(m.engine().store().getInt("FreeCash"), 5000);
        // The default of 1 makes a missing key read as locked, so only a written 0 passes.
        EXPECT_EQ(m.engine().store().getInt("IceHero2_isLocked", 1), 0);
        EXPECT_EQ(m.engine().store().getInt("_UpdatedVehicle"), 1);
        GameManager* gm = GameManager::Instance();
        EXPECT_FALSE(gm->HerosDataList[1]->IsLocked);
        EXPECT_EQ(gm->Currency, 5000);
        EXPECT_EQ(menu->playerCoinsTextMesh->text, "5000");
        EXPECT_TRUE(menu->playBtn->activeSelf());
        // The three saved changes reach the file in one flush, after all of them.
        std::vector<std::string> ops;
        // Collects the kind of each store record since the tap. The whole list is compared, so an
        // extra write or a second flush fails too.
        for (const auto& r : m.ofType("store", mark))
            ops.push_back(r["op"].get<std::string>());
        EXPECT_EQ(ops, (std::vector<std::string>{"set", "set", "set", "flush"}));
        // A second tap on the (now hidden) buy button changes nothing.
        menu->OnClickBuyCharacter();
        EXPECT_EQ(gm->Currency, 5000);
    }
    // No values are seeded this time: the balance, the open hero and the selection have to come
    // from the saved folder.
    MenuRun again(store);
    again.toMenu();
    GameManager* gm = GameManager::Instance();
    EXPECT_EQ(gm->Currency, 5000);
    EXPECT_FALSE(gm->HerosDataList[1]->IsLocked);
    auto* menu = again.engine().findFirst<MainMenuScript>();
    EXPECT_EQ(menu->characterID, 1); // the menu opens on the hero bought last
    EXPECT_EQ(menu->priceText->text, "OWNED");
    EXPECT_TRUE(menu->characterHighlight[1]->activeSelf());
    EXPECT_EQ(menu->statusTexture[1]->text, "UNLOCKED");
}

TEST_F(MenuFlowTest, the_mission_grid_highlights_the_furthest_open_level) {
    struct Case {
        int unlocked; // levels 1..unlocked are open
        // Zero-based index of the card, so 7 open levels give 6, the card of level 7. With 30 open
        // it stays at 20, not 29.
        int highlighted;
        float gridX;
    };
    for (const Case c : {Case{7, 6, 2100}, Case{30, 20, -3465}, Case{1, 0, 5375}}) {
        // Cleared for every case, or the levels opened by the case of 30 would still be open in
        // the case of 1.
        fs::remove_all(store);
        std::vector<std::pair<std::string, nlohmann::json>> sets = {{"FirstLogin", 1}};
        // Starts at 2 because level 1 needs no key to be open; with `unlocked` at 1 the loop adds
        // nothing.
        for (int l = 2; l <= c.unlocked; ++l)
            sets.emplace_back("Level" + std::to_string(l) + "_isLocked", 0);
        MenuRun m(store, sets);
        m.toMenu();
        ASSERT_TRUE(m.tap("playBtn")) << m.why;
        m.wait(0.6);
        ASSERT_TRUE(m.tap("StoryModeButton")) << m.why;
        m.wait(0.6);
        auto* grid = m.engine().findFirst<MissionSelectionScript>();
        ASSERT_NE(grid, nullptr) << c.unlocked;
        EXPECT_EQ(grid->MaxMissionUnlockedIndex, c.highlighted);
        EXPECT_EQ(grid->MissionsGrid->position().x, c.gridX);
        EXPECT_EQ(GameManager::Instance()->SelectedLevel->Id, c.highlighted + 1);
        // Open cards lose their overlay; the first locked one keeps it.
        EXPECT_FALSE(grid->Missions[static_cast<size_t>(c.highlighted)]->child(4)->activeSelf());
        // Index `unlocked` is the first locked card, such as 7 for level 8 when 7 are open. With
        // 30 open this part is skipped.
        if (c.unlocked < 30) {
            fc::GameObject* locked = grid->Missions[static_cast<size_t>(c.unlocked)].get();
            EXPECT_TRUE(locked->child(4)->activeSelf());
            // Its lock badge leaves the "LEVEL N" title readable.
            fc::UiSystem& ui = m.engine().service<fc::UiSystem>();
            // Node rectangles come out of a layout pass, so one is run at a fixed 1920 by 1080
            // before lo and hi are read.
            ui.layout(1920, 1080);
            const fc::UiNode* badge = ui.nodeOf(locked->child("LockOverlay/LockBadge"));
            const fc::UiNode* title = ui.nodeOf(locked->child("Title"));
            ASSERT_TRUE(badge && title);
            // The two vertical spans must not overlap: one has to end where the other begins, or
            // before. Touching edges pass.
            EXPECT_TRUE(badge->hi.y <= title->lo.y || badge->lo.y >= title->hi.y)
                << "badge " << badge->lo.y << ".." << badge->hi.y << ", title " << title->lo.y
                << ".." << title->hi.y;
        }
        EXPECT_EQ(grid->Missions[static_cast<size_t>(c.highlighted)]
                      ->getComponentInChildren<fc::Text>()
                      ->color,
                  grid->highlightedColor);
        m.wait(0.3); // the endless shake is running
        EXPECT_NE(grid->Missions[static_cast<size_t>(c.highlighted)]->transform().localScale(),
                  fc::Vec3(1));
    }
}

// By taps alone, as a touch player: the notice's StartButton, play, story mode, the first card.
TEST_F(MenuFlowTest, first_run_mission_tap_starts_the_tutorial_once_without_an_ad) {
    // The store gets no seeded values, which makes this a first run; the tutorial flag checked
    // below depends on that.
    MenuRun m(store);
    m.toMenu();
    ASSERT_TRUE(m.tap("playBtn")) << m.why;
    m.wait(0.6);
    ASSERT_TRUE(m.tap("StoryModeButton")) << m.why;
    m.wait(0.6);
    const size_t mark = m.trace.size();
    auto* grid = m.engine().findFirst<MissionSelectionScript>();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(m.tap("Mission1")) << m.why;
    grid->OnClickMission(0); // a double tap schedules one load and one event
    GameManager* gm = GameManager::Instance();
    EXPECT_TRUE(gm->IsTutorialMode);
    EXPECT_FALSE(gm->IsFreeMode);
    EXPECT_EQ(gm->selectedMission, 0);
    ASSERT_TRUE(gm->SelectedLevel);
    EXPECT_EQ(gm->SelectedLevel->Id, 1);
    const auto events = m.events(mark);
    EXPECT_EQ(std::count(events.begin(), events.end(), "LevelSelection_Open"), 1);
    int scenesLoaded = 0;
    // Runs all 240 frames instead of stopping at the first load, so a second load scheduled by the
    // double tap would be counted as well.
    for (int i = 0; i < 60 * 4; ++i) {
        m.run->stepFrame();
        scenesLoaded = static_cast<int>(m.ofType("scene", mark).size());
    }
    EXPECT_EQ(scenesLoaded, 1);
    EXPECT_EQ(m.engine().scenes().activeIndex(), 2);
    for (const auto& r : m.ofType("log", mark))
        EXPECT_EQ(r["msg"].get<std::string>().find("Showing interstitial ad."), std::string::npos)
            << r["msg"];
}
