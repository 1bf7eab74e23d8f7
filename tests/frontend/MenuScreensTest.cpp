// The menu screens on the real main-menu scene: transitions behind the fade, the stat bars,
// the settings switches and graphics level, the privacy screen and its link, rate us.
#include "MenuRun.h"

#include "frontend/MainMenuInstance.h"
#include "frontend/MainMenuScript.h"
#include "frontend/ModeSelectionScript.h"
#include "frontend/PrivacyPanal.h"
#include "frontend/SettingScript.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/RemoteControl.h"
#include "state/GameManager.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Starts each test in the main menu on a new store. `menu` points into the running scene, so it is
// valid only while `m` lives.
struct MenuScreensTest : ::testing::Test {
    fs::path store = fs::temp_directory_path() /
                     ("fc_screens_" +
                      std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::unique_ptr<MenuRun> m;
    MainMenuScript* menu = nullptr;
    void SetUp() override {
        fs::remove_all(store);
        m = std::make_unique<MenuRun>(store);
        m->toMenu();
        menu = m->engine().findFirst<MainMenuScript>();
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override {
        m.reset();
        fs::remove_all(store);
    }
    bool shown(const char* name) {
        // The second argument lets the search find inactive objects too. A missing object and a
        // hidden one both give false.
        fc::GameObject* o = m->engine().findObject(name, true);
        return o && o->activeInHierarchy();
    }
};

} // namespace

TEST_F(MenuScreensTest, next_swaps_once_at_the_black_moment_and_waits_while_paused) {
    fc::Image* black = m->engine().findObject("blackPanal")->getComponent<fc::Image>();
    menu->OnClickNext();
    menu->OnClickNext(); // ignored: the transition is running
    // The swap comes about 0.5 s after the first click. This stops at 0.45 s, with the screen
    // nearly black and the old panel still up; the next 0.1 s crosses the swap.
    m->wait(0.45);
    EXPECT_TRUE(shown("MainMenuPanal"));
    EXPECT_GT(black->color.a, 0.8f);
    m->wait(0.1);
    EXPECT_FALSE(shown("MainMenuPanal"));
    EXPECT_TRUE(shown("ModeSelectionPanal"));
    EXPECT_FALSE(menu->isNextClicked);
    const auto events = m->events();
    // The events are read from the start of the trace, so a second Hero_Selected from the ignored
    // click would be counted.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Hero_Selected"), 1);
    m->wait(0.6);
    EXPECT_LT(black->color.a, 0.05f);

    // At time scale 0 the swap never comes.
    auto* mode = m->engine().findFirst<ModeSelectionScript>();
    m->engine().time().timeScale = 0;
    mode->OnClickBack();
    // Twice as long as the swap takes at normal speed, so a delay that ignored the time scale
    // would have ended by now.
    m->wait(1);
    EXPECT_TRUE(shown("ModeSelectionPanal"));
    m->engine().time().timeScale = 1;
    // Nothing is clicked again: the Back from before is still waiting and completes once time
    // runs.
    m->wait(0.6);
    EXPECT_TRUE(shown("MainMenuPanal"));
}

// Two transitions overlap here. Settings is clicked at 0 s and swaps at about 0.5 s; privacy is
// clicked at 0.3 s and swaps at about 0.8 s. The checks stand at 0.3, 0.55 and 0.85 s.
TEST_F(MenuScreensTest, settings_and_privacy_open_over_the_hero_and_hide_its_models) {
    const size_t mark = m->trace.size();
    menu->OnClickSettings();
    m->wait(0.3);
    menu->OnClickPrivacyPolicy(); // both run, each to its own swap
    // Privacy logs its event on the click, settings only at its swap, so privacy comes first
    // although it was clicked second.
    EXPECT_EQ(m->events(mark), (std::vector<std::string>{"Privacy_Open"}));
    m->wait(0.25);
    EXPECT_TRUE(shown("settingPanal"));
    EXPECT_FALSE(shown("privacyPanal"));
    EXPECT_EQ(m->events(mark), (std::vector<std::string>{"Privacy_Open", "Setting_Open"}));
    EXPECT_TRUE(shown("MainMenuPanal")); // opened over it
    EXPECT_FALSE(shown("characterModelParent"));
    m->wait(0.3);
    EXPECT_TRUE(shown("privacyPanal"));

    auto* privacy = m->engine().findFirst<PrivacyPanal>();
    auto* settings = m->engine().findFirst<SettingScript>();
    // Because privacy found the models hidden, its Back leaves them so. The Back of settings,
    // which opened while they were still on show, brings them back.
    EXPECT_FALSE(privacy->isCharcterOn); // the models were hidden already
    privacy->OnClickBack();
    m->wait(0.6);
    EXPECT_FALSE(shown("characterModelParent"));
    settings->OnClickBack();
    m->wait(0.6);
    EXPECT_FALSE(shown("settingPanal"));
    EXPECT_TRUE(shown("characterModelParent"));
}

TEST_F(MenuScreensTest, stat_bars_follow_the_hero_index_and_clip) {
    struct Case {
        int hero;
        const char* power;
        const char* health;
        const char* stamina;
        const char* agility;
    };
    // The values fit a fixed step per hero index, cut off at 100: health is 30 at index 1, and at
    // index 4 the 4 times 30 = 120 reads 100. Zero is written with two digits.
    const Case cases[] = {
        {0, "00", "00", "00", "00"}, {1, "25", "30", "35", "27"}, {4, "100", "100", "100", "100"}};
    for (const auto& c : cases) {
        menu->OnClickHero(c.hero);
        m->wait(0.3);
        EXPECT_EQ(menu->powerText->text, c.power) << c.hero;
        EXPECT_EQ(menu->healthText->text, c.health) << c.hero;
        EXPECT_EQ(menu->staminaText->text, c.stamina) << c.hero;
        EXPECT_EQ(menu->agilityText->text, c.agility) << c.hero;
    }
    EXPECT_FLOAT_EQ(menu->powerSlider->value(), 1.0f);
    menu->OnClickRight(); // no wrap past the fifth hero
    EXPECT_EQ(menu->characterID, 4);
    menu->OnClickHero(0);
    menu->OnClickLeft();
    EXPECT_EQ(menu->characterID, 0);
    EXPECT_TRUE(menu->characters[0]->activeSelf());
    EXPECT_FALSE(menu->characters[1]->activeSelf());
    // A locked hero with too few coins: the buy button does nothing.
    menu->OnClickHero(2);
    menu->OnClickBuyCharacter();
    EXPECT_TRUE(GameManager::Instance()->HerosDataList[2]->IsLocked);
    EXPECT_EQ(menu->priceText->text, "50000");
}

TEST_F(MenuScreensTest, sound_switches_pick_the_snapshot_and_graphics_steps_stop_at_the_ends) {
    // Written before the screen opens, so the slider has to take its 0.2 from the store.
    m->engine().store().setFloat("SelectedSensitivity", 0.2f);
    menu->OnClickSettings();
    m->wait(0.6);
    auto* settings = m->engine().findFirst<SettingScript>();
    ASSERT_NE(settings, nullptr);
    EXPECT_FLOAT_EQ(settings->controlSensitivity->value(), 0.2f) << "the stored value, as paused";
    const auto& mixer = m->engine().service<fc::AudioSystem>().mixer();
    // The handlers are named for the state that is clicked away: OnclickOnBGM switches the music
    // off, OnclickOffBGM switches it back on.
    settings->OnclickOnBGM();     // music off
    settings->OnclickOnSoundFx(); // effects off: silence
    const std::string silent = mixer.currentSnapshot();
    settings->OnclickOffBGM(); // music back, effects still off
    const std::string musicOnly = mixer.currentSnapshot();
    EXPECT_FALSE(settings->bgmOf->activeSelf());
    EXPECT_TRUE(settings->soundFxOf->activeSelf());
    EXPECT_NE(silent, musicOnly);
    EXPECT_STREQ(SettingScript::snapshotFor(false, false), "allPauseSnap");
    EXPECT_STREQ(SettingScript::snapshotFor(true, false), "bgSnap");

    // Each pair is a direction and the level expected after it. The third step right stays at 2
    // and the third step left at 0, where the range ends.
    const int steps[][2] = {{1, 1}, {1, 2}, {1, 2}, {-1, 1}, {-1, 0}, {-1, 0}};
    for (const auto& [dir, want] : steps) {
        dir > 0 ? settings->OnClickRightGraphics() : settings->OnClickLeftGraphics();
        EXPECT_EQ(settings->currentGraphics, want);
        // With -1 as the default, a key that was never written cannot pass for level 0.
        EXPECT_EQ(m->engine().store().getInt("SelectedQuality", -1), want);
        // The app counts the other way round: level 0 here is its quality 2, and level 2 is its
        // quality 0.
        EXPECT_EQ(m->engine().app().qualityLevel, 2 - want);
        EXPECT_TRUE(settings->graphics[static_cast<size_t>(want)]->activeSelf());
    }
    settings->controlSensitivity->setValue(0.8f);
    EXPECT_FLOAT_EQ(m->engine().store().getFloat("SelectedSensitivity"), 0.8f);
    settings->OnClickHardDifficulty();
    EXPECT_TRUE(settings->hardFill->activeSelf());
    settings->OnClickEasyDifficulty();
    EXPECT_FALSE(settings->mediumFill->activeSelf());
}

TEST_F(MenuScreensTest, only_web_addresses_are_opened_from_the_privacy_link) {
    // The search includes inactive objects, since the privacy screen is closed in this test and
    // its handler is called directly.
    auto* privacy = m->engine().findFirst<PrivacyPanal>(true);
    RemoteControl* rc = RemoteControl::Instance();
    ASSERT_TRUE(privacy && rc);
    struct Case {
        const char* address;
        bool opens;
    };
    for (const Case c : {Case{"https://x/p", true}, Case{"http://frost.example/privacy", true},
                         Case{"", false}, Case{"intent://x#Intent;end", false},
                         Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false}}) {
        // Cleared per case, so that an address opened by the case before cannot be taken for this
        // one; a refused address must leave it empty.
        m->engine().app().lastOpenedAddress.clear();
        rc->privacyPolicy = c.address;
        privacy->OnPrivacyLinkClicked();
        EXPECT_EQ(m->engine().app().lastOpenedAddress, c.opens ? c.address : "") << c.address;
    }
}

TEST_F(MenuScreensTest, rate_us_opens_the_scenes_store_page_address) {
    const size_t mark = m->trace.size();
    ASSERT_TRUE(m->tap("RateUsButton")) << m->why;
    const std::string opened = m->engine().app().lastOpenedAddress;
    EXPECT_EQ(opened.rfind("https://", 0), 0u) << opened;
    EXPECT_EQ(opened, GameManager::Instance()->RateUSString);
    EXPECT_TRUE(m->problems(mark).empty()) << ::testing::PrintToString(m->problems(mark));
    EXPECT_EQ(m->events(mark), (std::vector<std::string>{"RateUs_Open"}));
}

TEST_F(MenuScreensTest, the_flying_hero_drops_in_on_its_rope_lands_and_flies_off) {
    fc::GameObject* flyer = m->engine().findObject("FlyingHero", true);
    fc::GameObject* spot = m->engine().findObject("HeroDisplayPosition", true);
    ASSERT_TRUE(flyer && spot);
    // Noted before the flight, whose end moves it on by one, with 3 going back to 0.
    const int turn = GameManager::Instance()->SelectionPlayerCurrentPosition;
    // On the way down the rope hangs above the figure's hands, never through or below it.
    fc::GameObject* rope = m->engine().findObject("Rope");
    ASSERT_NE(rope, nullptr);
    const auto* look = rope->getComponent<fc::MeshRenderer>();
    const fc::MeshData mesh = fc::makePrimitive(*fc::primitiveFromName(look->mesh));
    const fc::Mat4& toWorld = rope->transform().localToWorld();
    float lowest = 1e9f;
    // Each vertex goes from the rope's own space to the world, the w of 1 letting the rope's
    // position count. The lowest y must clear the flyer's position by more than 1.2. No frame is
    // stepped in between, so both belong to the same moment.
    for (const fc::Vertex& v : mesh.vertices)
        lowest = std::min(lowest, fc::Vec3(toWorld * fc::Vec4(v.position, 1)).y);
    EXPECT_GT(lowest, flyer->transform().position().y + 1.2f);
    // The landing trigger (tagged "MainCamera") puts it on the spot and takes the rope away.
    for (int i = 0; i < 60 && shown("Rope"); ++i)
        m->wait(0.1);
    EXPECT_FALSE(shown("Rope"));
    m->wait(0.5); // the last stretch of the drop ends on the spot too
    EXPECT_LT(glm::distance(flyer->transform().position(), spot->transform().position()), 0.01f);
    m->wait(8.0); // "FlyUp", then "Fly" and "HideThis" switch the whole figure off
    EXPECT_FALSE(shown("MenuFlyer"));
    EXPECT_EQ(GameManager::Instance()->SelectionPlayerCurrentPosition, (turn + 1) % 4);
}
