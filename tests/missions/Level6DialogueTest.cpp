// Level 6 in the real gameplay scene: the briefcase dialogue opens, six taps on "NextDailogue"
// show lines 2 to 7 in alternating bubbles, the seventh ends it 1.7 s later with the music
// back at its volume; the music is down only while the dialogue plays.
#include "GameRun.h"
#include "TempFolder.h"

#include "audio/SoundManager.h"
#include "missions/CutSceneManager.h"
#include "missions/CutSceneObj.h"
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

namespace {

TEST(Level6Dialogue, NextTapsWalkTheLinesAndTheEndGivesTheMusicBack) {
    TempFolder store("fc_level6_dialogue");
    GameRun game(store.path, GameRun::Setup{"career", 6, 0, {}});
    game.wait(0.5);
    fc::GameObject* panel = game.engine().findObject("BriefcaseCutScene", true);
    ASSERT_TRUE(panel);
    auto* scene = panel->getComponent<CutSceneObj>();
    CutSceneManager* manager = scene->cutSceneManager.get();
    SoundManager* sound = SoundManager::Instance();
    ASSERT_TRUE(manager && sound && sound->GamePlayLoop);
    fc::AudioSource* music = sound->GamePlayLoop.get();
    const float before = music->volume;
    EXPECT_GT(before, CutSceneManager::kDuckedVolume);

    ASSERT_GT(game.waitUntil([&] { return !manager->friendTxt->text.empty(); }, 12), 0);
    EXPECT_TRUE(game.shown("BriefcaseDialogueShot"));
    const auto lines = CutSceneManager::splitLines(scene->s);
    ASSERT_EQ(lines.size(), 7u);
    for (size_t line = 1; line < lines.size(); ++line) {
        game.wait(2.5); // the line before is typed
        ASSERT_TRUE(game.tap("NextDailogue")) << game.why;
        game.wait(2.5);
        fc::Text* text = line % 2 ? manager->heroTxt.get() : manager->friendTxt.get();
        EXPECT_EQ(text->text, lines[line]) << "line " << line;
        EXPECT_TRUE(manager->heroChat->activeSelf() == (line % 2 == 1)) << "line " << line;
    }
    ASSERT_TRUE(game.tap("NextDailogue")) << game.why;
    game.wait(1.5);
    EXPECT_FLOAT_EQ(music->volume, CutSceneManager::kDuckedVolume);
    game.wait(0.4);
    EXPECT_FLOAT_EQ(music->volume, before);
    EXPECT_FALSE(game.shown("BriefcaseCutScene"));
    EXPECT_FALSE(game.shown("BriefcaseDialogueShot"));
    int ended = 0;
    for (const auto& r : game.ofType("cutscene"))
        ended += r.value("state", "") == "ended";
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(game.problems().empty()) << game.problems().front();
}

} // namespace
