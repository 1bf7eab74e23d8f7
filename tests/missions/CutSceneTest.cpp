// The dialogue cut scene: typing, next, skip, the alternating bubbles, the music turned down
// and given back (also when the manager goes early), bad data, and the small cut-scene parts.
#include "ChainMission.h"
#include "CutSceneRig.h"

#include "missions/CutSceneHero.h"
#include "missions/DollyTrackAnimator.h"
#include "missions/M_SimpleCutScene.h"
#include "platform/camera/DollyTrack.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace {

struct CutScenes : ::testing::Test, CutSceneRig {};

const std::vector<std::string> kDefaultLines = CutSceneManager::splitLines(CutSceneObj().s);

std::string typed(const CutSceneRig& r) {
    return r.bubble() == "hero" ? r.heroTxt->text : r.friendTxt->text;
}

TEST_F(CutScenes, TheDefaultDialogueAlternatesBubblesAndGivesTheMusicBack) {
    ASSERT_EQ(kDefaultLines.size(), 7u);
    start(scene->s);
    EXPECT_TRUE(camera->activeSelf());
    EXPECT_TRUE(friendBody->activeSelf());
    EXPECT_FLOAT_EQ(music->volume, CutSceneManager::kDuckedVolume);
    EXPECT_EQ(bubble(), "friend"); // the opening line goes with the even ones
    run(4);
    EXPECT_EQ(friendTxt->text, kDefaultLines[0]);
    EXPECT_EQ(heroAnim->getInteger("Conversation"), 4);
    for (size_t line = 1; line < 7; ++line) {
        next();
        EXPECT_EQ(bubble(), line % 2 ? "hero" : "friend") << "line " << line;
        EXPECT_EQ(friendAnim->getBool("Conversation"), line % 2 == 1) << "line " << line;
        run(4);
        EXPECT_EQ(typed(*this), kDefaultLines[line]);
    }
    next(); // the seventh press ends it 1.7 s later
    EXPECT_EQ(bubble(), "none");
    run(CutSceneManager::kEndDelay - 0.05f);
    EXPECT_FLOAT_EQ(music->volume, CutSceneManager::kDuckedVolume);
    EXPECT_TRUE(scene->CutScenePlaying());
    run(0.1f);
    EXPECT_FLOAT_EQ(music->volume, 0.8f);
    EXPECT_FALSE(camera->activeSelf());
    EXPECT_FALSE(friendBody->activeSelf());
    EXPECT_FALSE(scene->gameObject().activeSelf());
    EXPECT_EQ(cutSceneStates, (std::vector<std::string>{"dialogue", "ended"}));
    EXPECT_EQ(log.errorCount(), 0);
}

TEST_F(CutScenes, LinesTypeALetterEvery22msAndNextRestartsFromTheNextLine) {
    const std::string fifty(50, 'x');
    start(fifty + "*Don\u2019t go*z");
    run(1.0f);
    EXPECT_LT(friendTxt->text.size(), 50u);
    EXPECT_GT(friendTxt->text.size(), 40u);
    run(0.15f);
    EXPECT_EQ(friendTxt->text, fifty);
    next();
    run(0.05f); // two letters in: a typographic apostrophe is typed whole, never split
    EXPECT_EQ(heroTxt->text, "Do");
    run(0.04f);
    EXPECT_EQ(heroTxt->text, "Don\u2019");
    next(); // during typing: the typing stops and the next line starts from its beginning
    run(0.5f);
    EXPECT_EQ(heroTxt->text, "");
    EXPECT_EQ(friendTxt->text, "z");
}

TEST_F(CutScenes, ABlankLineIsPassedOverOneFrameLater) {
    start("first* *third");
    next();
    EXPECT_EQ(manager->dailogueIndex, 1);
    run(kFrame);
    EXPECT_EQ(manager->dailogueIndex, 2);
    EXPECT_EQ(bubble(), "friend");
    run(0.5f);
    EXPECT_EQ(friendTxt->text, "third");
}

TEST_F(CutScenes, SkipEndsItOnceAndTheMissionHearsOnce) {
    int ended = 0;
    scene->PlayCutScene([&] { ++ended; });
    run(CutSceneObj::kStartDelay + 0.5f);
    manager->SkipCutScene();
    run(0.5f);
    manager->SkipCutScene(); // late presses change nothing
    manager->NextDailogue();
    run(CutSceneManager::kEndDelay + 0.5f);
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(music->volume, 0.8f);
    EXPECT_FALSE(scene->CutScenePlaying());
    EXPECT_EQ(cutSceneStates, (std::vector<std::string>{"dialogue", "ended"}));
}

// A dialogue inside a mission's timed cut scene ends it when skipped; the timed end is dropped,
// so the mission hears once.
TEST_F(CutScenes, ADialogueInsideAMissionCutSceneEndsItOnce) {
    auto* mission = scene->gameObject().addComponent<ChainMission>();
    auto* timed = scene->gameObject().addComponent<M_SimpleCutScene>();
    timed->cam = camera->handle();
    timed->time = 20;
    timed->Init();
    scene->PlayCutScene({});
    run(CutSceneObj::kStartDelay + 0.5f);
    manager->SkipCutScene();
    run(CutSceneManager::kEndDelay + M_SimpleCutScene::kReportDelay + 0.5f);
    EXPECT_EQ(mission->reports, 1);
    run(20);
    EXPECT_EQ(mission->reports, 1);
}

// A second dialogue on the same manager, shorter than the first, opens with its own line 0.
TEST_F(CutScenes, ASecondShorterDialogueStartsAtItsFirstLine) {
    start(scene->s);
    for (int i = 0; i < 7; ++i)
        next();
    run(CutSceneManager::kEndDelay + 0.1f);
    scene->gameObject().setActive(true);
    start("one*two");
    EXPECT_EQ(manager->dailogueIndex, 0);
    run(0.5f);
    EXPECT_EQ(friendTxt->text, "one");
    next();
    run(0.5f);
    EXPECT_EQ(heroTxt->text, "two");
    EXPECT_EQ(log.errorCount(), 0);
}

TEST_F(CutScenes, AManagerDestroyedMidDialogueGivesTheMusicBack) {
    start(scene->s);
    ASSERT_FLOAT_EQ(music->volume, CutSceneManager::kDuckedVolume);
    engine.destroy(&manager->gameObject());
    run(kFrame);
    EXPECT_FLOAT_EQ(music->volume, 0.8f);
}

// One fresh scene a case (a scene holds one sound manager).
TEST(CutSceneData, BadDataIsSkippedWithAnErrorLine) {
    struct Case {
        const char* what;
        std::function<void(CutSceneRig&)> spoil;
        const char* error;
    };
    const Case cases[] = {
        {"no camera", [](CutSceneRig& r) { r.scene->cutSceneCamera = {}; }, "cutSceneCamera"},
        {"unknown clip",
         [](CutSceneRig& r) { r.scene->dailogsSounds = {fc::AudioClipRef("nosuchclip")}; },
         "nosuchclip"},
        {"no text", [](CutSceneRig& r) { r.manager->friendTxt = {}; }, "no text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CutSceneRig r;
        c.spoil(r);
        int ended = 0;
        r.scene->PlayCutScene([&] { ++ended; });
        r.run(CutSceneObj::kStartDelay + 0.2f);
        EXPECT_TRUE(r.log.has(fc::LogLevel::Error, c.error));
        for (int i = 0; i < 7; ++i) // the dialogue still plays to its end
            r.next();
        r.run(CutSceneManager::kEndDelay + 0.1f);
        EXPECT_EQ(ended, 1);
        EXPECT_FLOAT_EQ(r.music->volume, 0.8f);
    }
    // No manager at all: the mission hears at once that there is nothing to wait for.
    CutSceneRig r;
    int ended = 0;
    r.scene->cutSceneManager = {};
    r.scene->PlayCutScene([&] { ++ended; });
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(r.log.has(fc::LogLevel::Error, "no cutSceneManager"));
}

TEST_F(CutScenes, TheDollyCameraTravelsToTheEndOfItsTrackAndStops) {
    fc::GameObject* track = engine.createObject("Track");
    auto* path = track->addComponent<fc::DollyTrack>();
    path->waypoints = {{0, 2, 0}, {0, 2, 10}, {10, 2, 10}};
    fc::GameObject* rigObject = engine.createObject("DollyCam");
    auto* cam = rigObject->addComponent<fc::VirtualCamera>();
    cam->body = fc::CameraBody::Dolly;
    cam->dolly.path = path->handleAs<fc::DollyTrack>();
    rigObject->addComponent<DollyTrackAnimator>()->animateVal = 0.05f;
    run(0.2f);
    const float early = cam->dolly.pathPosition;
    EXPECT_GT(early, 0.f);
    run(0.2f);
    EXPECT_GT(cam->dolly.pathPosition, early);
    run(5);
    EXPECT_FLOAT_EQ(cam->dolly.pathPosition, path->maxPosition(fc::PathUnits::Waypoints));
    cam->updateState(kFrame);
    EXPECT_NEAR(glm::distance(rigObject->transform().position(), fc::Vec3(10, 2, 10)), 0, 1e-3f);
}

TEST_F(CutScenes, TheCutSceneHeroPlaysItsDeathPose) {
    auto* body = heroAnim->gameObject().addComponent<CutSceneHero>();
    body->HeroDead();
    EXPECT_TRUE(heroAnim->getBool("Dead"));
}

} // namespace
