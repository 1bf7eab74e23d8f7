// Level 6 in the real gameplay scene: its story chain opens the briefing's cut scene with the
// briefcase dialogue; six taps on "NextDailogue" show lines 2 to 7 in alternating bubbles, the
// seventh ends it 1.7 s later with the music back at its volume, and the mission goes on to
// its first fight; "SkipCutScene" ends it the same way. The music is down only while the
// dialogue plays.
#include "GameRun.h"
#include "TempFolder.h"

#include "audio/SoundManager.h"
#include "level/GamePlayUI.h"
#include "missions/CutSceneManager.h"
#include "missions/CutSceneObj.h"
#include "missions/M_Mission_6.h"
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

namespace {

struct Level6 {
    TempFolder store{"fc_level6_dialogue"};
    GameRun game{store.path, GameRun::Setup{"career", 6, 0, {}}};
    CutSceneObj* scene = nullptr;
    CutSceneManager* manager = nullptr;
    fc::AudioSource* music = nullptr;
    M_Mission_6* script = nullptr;
    float before = 0;

    // Runs until the dialogue's first line is typed.
    void open() {
        game.wait(0.5);
        fc::GameObject* panel = game.engine().findObject("BriefcaseCutScene", true);
        ASSERT_TRUE(panel);
        scene = panel->getComponent<CutSceneObj>();
        manager = scene->cutSceneManager.get();
        SoundManager* sound = SoundManager::Instance();
        ASSERT_TRUE(manager && sound && sound->GamePlayLoop);
        music = sound->GamePlayLoop.get();
        before = music->volume;
        EXPECT_GT(before, CutSceneManager::kDuckedVolume);
        GamePlayUI* ui = GamePlayUI::Instance();
        script =
            ui && ui->currentMission ? ui->currentMission->getComponent<M_Mission_6>() : nullptr;
        ASSERT_TRUE(script) << "level 6 runs M_Mission_6";
        ASSERT_GT(game.waitUntil([&] { return !manager->friendTxt->text.empty(); }, 12), 0);
        EXPECT_TRUE(game.shown("BriefcaseDialogueShot"));
        EXPECT_EQ(script->mission6Status, 1) << "the dialogue plays in the briefing's cut scene";
    }

    // The tap that ends the dialogue was just made: 1.7 s later it is over, the music back and
    // the chain on at its first fight, once.
    void endsAndGoesOn() {
        game.wait(1.5);
        EXPECT_FLOAT_EQ(music->volume, CutSceneManager::kDuckedVolume);
        game.wait(0.4);
        EXPECT_FLOAT_EQ(music->volume, before);
        EXPECT_FALSE(game.shown("BriefcaseCutScene"));
        EXPECT_FALSE(game.shown("BriefcaseDialogueShot"));
        ASSERT_GE(game.waitUntil([&] { return script->mission6Status == 2; }, 2), 0)
            << "the cut scene never ended";
        EXPECT_TRUE(script->killEnemy->gameObject().activeSelf());
        game.wait(1);
        EXPECT_EQ(script->mission6Status, 2) << "the chain moved once";
        int ended = 0;
        for (const auto& r : game.ofType("cutscene"))
            ended += r.value("state", "") == "ended";
        EXPECT_EQ(ended, 1);
        EXPECT_TRUE(game.problems().empty()) << game.problems().front();
    }
};

TEST(Level6Dialogue, NextTapsWalkTheLinesAndTheEndGivesTheMusicBack) {
    Level6 l;
    ASSERT_NO_FATAL_FAILURE(l.open());
    const auto lines = CutSceneManager::splitLines(l.scene->s);
    ASSERT_EQ(lines.size(), 7u);
    for (size_t line = 1; line < lines.size(); ++line) {
        l.game.wait(2.5); // the line before is typed
        ASSERT_TRUE(l.game.tap("NextDailogue")) << l.game.why;
        l.game.wait(2.5);
        fc::Text* text = line % 2 ? l.manager->heroTxt.get() : l.manager->friendTxt.get();
        EXPECT_EQ(text->text, lines[line]) << "line " << line;
        EXPECT_TRUE(l.manager->heroChat->activeSelf() == (line % 2 == 1)) << "line " << line;
    }
    ASSERT_TRUE(l.game.tap("NextDailogue")) << l.game.why;
    l.endsAndGoesOn();
}

TEST(Level6Dialogue, SkipEndsItTheSameWay) {
    Level6 l;
    ASSERT_NO_FATAL_FAILURE(l.open());
    l.game.wait(1);
    ASSERT_TRUE(l.game.tap("SkipCutScene")) << l.game.why;
    l.endsAndGoesOn();
}

} // namespace
