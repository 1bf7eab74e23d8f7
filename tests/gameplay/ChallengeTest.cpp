// The open world's challenges in the real gameplay scene: a marker entered on foot offers the
// drawn level with its briefing; declining removes it; each of the twelve, accepted, is won
// against its own goal (trail, targets, cash), pays 1000 once through the open world's notice
// and raises no career completion; a marker stays quiet while an offer or a challenge is open,
// a taxi job runs or the hero sits in a vehicle.
#include "GameRun.h"
#include "TempFolder.h"

#include "combat/EnemyScript.h"
#include "combat/WayPointsMovement.h"
#include "hero/ThirdPersonController.h"
#include "level/EventManager.h"
#include "level/LevelManager.h"
#include "level/TaxiJobState.h"
#include "missions/ChallengeGoal.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"
#include "state/GameManager.h"
#include "state/LevelItem.h"
#include "state/LevelsData.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Stands in for the taxi manager's running job.
class TaxiJobProbe : public fc::Component, public TaxiJobState {
    FC_COMPONENT(TaxiJobProbe, fc::Component)
public:
    bool running = false;
    bool IsTaxiJobRunning() const override { return running; }
};
void TaxiJobProbe::describe(fc::ClassBuilder<TaxiJobProbe>&) {}

struct Challenges : ::testing::Test {
    TempFolder store{"fc_challenges"};
    GameRun game{store.path, GameRun::Setup{}};
    LevelManager* lm = nullptr;
    fc::GameObject* hero = nullptr;

    void SetUp() override {
        ASSERT_GE(game.waitUntil(
                      [&] { return LevelManager::Instance() && game.shown("PlayerControls"); }, 15),
                  0);
        lm = LevelManager::Instance();
        hero = game.object("IceHeroPlayer");
        ASSERT_TRUE(hero);
    }
    // Walks the hero off and back onto marker `i`: the trigger's enter is what offers.
    void enterMarker(int i) {
        fc::GameObject* marker = game.object("ChallengeMarker" + std::to_string(i));
        ASSERT_TRUE(marker);
        const fc::Vec3 at = marker->transform().position();
        hero->transform().setPosition(at + fc::Vec3(0, 0.2f, 12));
        game.wait(0.2);
        hero->transform().setPosition(at + fc::Vec3(0, 0.2f, 0));
        game.wait(0.3);
    }
    void touch(const fc::GameObject& o) {
        const fc::Vec3 at = o.transform().position();
        hero->transform().setPosition(at + fc::Vec3(0, 0.3f, 0));
        game.wait(0.25);
        hero->transform().setPosition(at + fc::Vec3(0, 0.3f, 8));
        game.wait(0.15);
    }
    std::string description() {
        const fc::GameObject* o = game.object("challengeDescription");
        const auto* t = o ? o->getComponent<fc::Text>() : nullptr;
        return t ? t->text : std::string();
    }
};

// How each challenge is played here: what the player's actions come to, done to the level's
// own objects (checkpoints touched, targets struck down, coins walked over).
struct Row {
    int index;   // into missionPrefabs
    int levelId; // its catalog level
    bool trail;
    int targets;
    bool cash;
};
constexpr Row kRows[] = {
    {0, 1, true, 0, false},   {1, 2, true, 1, false},    {2, 3, false, 2, false},
    {3, 4, false, 1, false},  {4, 5, false, 0, true},    {5, 6, true, 1, false},
    {6, 9, false, 1, false},  {7, 10, false, 0, true},   {8, 11, true, 4, false},
    {9, 13, false, 1, false}, {10, 15, false, 1, false}, {11, 19, false, 0, true},
};

struct EachChallenge : Challenges, ::testing::WithParamInterface<Row> {};

TEST_P(EachChallenge, is_won_against_its_own_goal_and_pays_once) {
    const Row row = GetParam();
    GameManager* gm = GameManager::Instance();
    ASSERT_TRUE(gm);
    int careerCompletions = 0;
    const EventManager::ActionEvent completion{&careerCompletions, "count", nullptr,
                                               [&] { ++careerCompletions; }};
    EventManager::Subscribe(GameEvent::MissionIsComplete, completion);
    {
        lm->fixedChallenge = row.index;
        enterMarker(0);
        fc::GameObject* level = lm->currentLevelObj.get();
        ASSERT_TRUE(level) << "no offer";
        ASSERT_TRUE(game.shown("ChallengeOffer"));
        EXPECT_EQ(lm->SelectedMission, row.levelId);
        EXPECT_EQ(description(),
                  gm->LevelsDataList[static_cast<size_t>(row.levelId - 1)]->Description);
        auto* goal = level->getComponent<ChallengeGoal>();
        ASSERT_TRUE(goal);
        EXPECT_EQ(goal->needsTrail, row.trail);
        EXPECT_EQ(static_cast<int>(goal->targets.size()), row.cash ? 0 : row.targets);
        EXPECT_EQ(goal->needsCash, row.cash);

        const int64_t cash = gm->Currency;
        ASSERT_TRUE(game.tap("AcceptChallenge")) << game.why;
        game.wait(0.1);
        EXPECT_FALSE(game.shown("ChallengeOffer"));
        EXPECT_TRUE(level->activeSelf());
        const double accepted = game.now();
        // The challenge sequence hands the level its trail after 5.5 s, the arrow its first
        // target a second later.
        game.wait(7);
        ASSERT_TRUE(lm->currentLevelObj) << "won before anything was done";

        const LevelsData* data = level->getComponent<LevelsData>();
        ASSERT_TRUE(data);
        // A level whose sequence hides the hero starts on its ready hover ride (level 10 has
        // no hover flag of its own; the challenge gives it one).
        const bool hidden = row.levelId == 4 || row.levelId == 9 || row.levelId == 10 ||
                            row.levelId == 13 || row.levelId == 15;
        EXPECT_EQ(data->UseHoverCar || data->UseHoverBike, hidden);
        if (hidden) {
            const char* ride = data->UseHoverCar ? "carReady" : "bikeReady";
            EXPECT_GE(game.waitUntil([&] { return game.shown(ride); }, 4), 0) << ride;
        }
        // A hover level's hero is hidden: its goal is played from the ready vehicle, whose
        // collector the hero's walk stands in for here.
        hero->setActive(true);
        // Copies: the won level goes at once, with its lists.
        const std::vector<fc::Handle<fc::GameObject>> trail = data->CheckPoints,
                                                      targets = goal->targets;
        if (row.trail) {
            for (size_t i = 0; i < trail.size(); ++i) {
                if (trail[i]) touch(*trail[i]);
                const bool more = i + 1 < trail.size() || !targets.empty();
                if (more) {
                    ASSERT_TRUE(lm->currentLevelObj) << "won with checkpoint " << i + 1 << " of "
                                                     << trail.size() << " and targets up";
                }
            }
        }
        for (const auto& t : targets) {
            fc::GameObject* o = t.get();
            if (!o) continue;
            if (auto* enemy = o->getComponent<EnemyScript>()) {
                // The last of its strikes, as the hero's punch lands it.
                enemy->isBlocking = false;
                enemy->health = 1;
                enemy->OnPlayerHit(enemy);
            } else if (auto* car = o->getComponent<WayPointsMovement>())
                car->DestroyCar();
        }
        if (row.cash) {
            const int32_t need = goal->cashToCollect();
            ASSERT_GT(need, 0);
            // The coins' own pick-up, as far as a short walk goes; the rest as collected.
            int walked = 0;
            if (fc::GameObject* coins = level->child("Coins"))
                for (fc::Transform* c : coins->transform().children())
                    if (walked++ < 6) touch(c->gameObject());
            EXPECT_GT(goal->cashSoFar, 0) << "walking over coins collected nothing";
            lm->CashCollected += need - goal->cashSoFar;
        }
        const double won = game.waitUntil([&] { return !lm->currentLevelObj; }, 5);
        ASSERT_GE(won, 0) << "not won: trail " << goal->trailDone() << ", targets down "
                          << goal->targetsDown << "/" << goal->targets.size() << ", cash "
                          << goal->cashSoFar;
        std::printf("challenge %2d (level %2d): won %.1f s after the acceptance\n", row.index + 1,
                    row.levelId, game.now() - accepted);
        EXPECT_TRUE(game.shown("openWorldCompleteNotification"));
        EXPECT_EQ(gm->Currency, cash + 1000);
        EXPECT_TRUE(hero->activeSelf());
        game.wait(4.1);
        EXPECT_FALSE(game.shown("openWorldCompleteNotification"));
        EXPECT_EQ(gm->Currency, cash + 1000) << "paid twice";
    }
    EventManager::Unsubscribe(GameEvent::MissionIsComplete, completion);
    EXPECT_EQ(careerCompletions, 0) << "a challenge raised the career's completion";
    for (const auto& p : game.problems())
        ADD_FAILURE() << p;
}

INSTANTIATE_TEST_SUITE_P(Twelve, EachChallenge, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& p) {
                             return "Challenge" + std::to_string(p.param.index + 1) + "_level" +
                                    std::to_string(p.param.levelId);
                         });

TEST_F(Challenges, a_marker_offers_one_at_a_time_and_only_to_a_hero_on_foot_with_no_taxi_job) {
    lm->fixedChallenge = 2;
    enterMarker(0);
    const fc::Handle<fc::GameObject> first = lm->currentLevelObj;
    ASSERT_TRUE(first);
    EXPECT_TRUE(game.shown("ChallengeOffer"));
    EXPECT_FALSE(first->activeSelf()) << "the copy waits for the acceptance";
    EXPECT_EQ(description().substr(0, 10), "MISSION 03");

    // Another marker during the offer: the same offer stays.
    lm->fixedChallenge = 0;
    enterMarker(1);
    EXPECT_EQ(lm->currentLevelObj.get(), first.get());

    // Declined: the copy goes with the panel; the next entry offers again.
    ASSERT_TRUE(game.tap("DeclineChallenge")) << game.why;
    game.wait(0.1);
    EXPECT_FALSE(first);
    EXPECT_FALSE(lm->currentLevelObj);
    EXPECT_FALSE(game.shown("ChallengeOffer"));
    enterMarker(1);
    ASSERT_TRUE(lm->currentLevelObj);
    EXPECT_EQ(lm->SelectedMission, 1);

    // Accepted: no marker offers while the challenge runs.
    ASSERT_TRUE(game.tap("AcceptChallenge")) << game.why;
    game.wait(6);
    const fc::Handle<fc::GameObject> running = lm->currentLevelObj;
    enterMarker(2);
    EXPECT_EQ(lm->currentLevelObj.get(), running.get());
    EXPECT_FALSE(game.shown("ChallengeOffer"));
    game.call("LevelManager.DestroyOnDecline");
    game.wait(0.1);

    // In a vehicle, or during a taxi job, nothing is offered.
    auto* tpc = hero->getComponent<ThirdPersonController>();
    ASSERT_TRUE(tpc);
    tpc->isInVehical = true;
    enterMarker(3);
    EXPECT_FALSE(lm->currentLevelObj) << "offered to a hero in a vehicle";
    tpc->isInVehical = false;
    fc::registerClass<TaxiJobProbe>();
    fc::GameObject* manager = game.object("openWorldMissionManager");
    ASSERT_TRUE(manager);
    auto* taxi = manager->addComponent<TaxiJobProbe>();
    taxi->running = true;
    enterMarker(3);
    EXPECT_FALSE(lm->currentLevelObj) << "offered during a taxi job";
    taxi->running = false;
    enterMarker(3);
    EXPECT_TRUE(lm->currentLevelObj);
    for (const auto& p : game.problems())
        ADD_FAILURE() << p;
}

} // namespace
