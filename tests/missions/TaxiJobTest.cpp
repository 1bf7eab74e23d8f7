// Taxi jobs in the real open world, driven through the engine: the hero takes a taxi, parks
// it at the pick-up stop, the fare walks to the nearer rear door and sits, the drop-off pays
// 1000 coins (saved) and the next job starts 7 s later; leaving mid-job fails it and clears
// both stops; scene data that runs short skips the step with an error line.
#include "GameRun.h"
#include "TempFolder.h"

#include "level/GamePlayUI.h"
#include "missions/DrawLineRenderer.h"
#include "missions/OpenWorldMissionManager.h"
#include "missions/Passenger.h"
#include "missions/TaxiBusStop.h"
#include "missions/TaxiHelper.h"
#include "missions/TaxiMission.h"
#include "missions/TaxiMissionDrop.h"
#include "missions/TaxiMissionManager.h"
#include "missions/TaxiMissionPick.h"
#include "missions/TaxiMissionPickUpCutScene.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace {

using S = TaxiMissionStatus;

// Plays taxi jobs through a full game run and checks the status, stops, money and notices that
// come out. TaxiRun starts the game and finds the taxi and the job manager; the tests then place
// the taxi by setting its transform and let game time pass with wait or waitUntil. The job's
// status ties the steps together: Pick, PickUpCutScene, Drop, DropCutScene. The third test instead
// calls the stop, the cut scene and the manager directly, with their lists cut short.
struct TaxiRun {
    TempFolder store{"fc_taxi_job"};
    // Has to stay below store: members are built in the order they are declared, so the folder
    // exists when its path is passed on, and it outlives the game that saves into it.
    GameRun g{store.path, {}};
    TaxiHelper* taxi = nullptr;
    OpenWorldMissionManager* world = nullptr;
    TaxiMissionManager* jobs = nullptr;

    // Leaves a pointer null where the taxi, the world manager or the job manager is not found, so
    // a test has to assert them before using them.
    TaxiRun() {
        g.wait(2.5); // the taxis show 2 s after the start
        fc::GameObject* car = g.object("Taxi1");
        taxi = car ? car->getComponent<TaxiHelper>() : nullptr;
        world = OpenWorldMissionManager::Instance();
        jobs = world ? world->taxiManager.get() : nullptr;
    }
    TaxiMission* job() const { return jobs ? jobs->currentMission.get() : nullptr; }
    // Also false without a current job, so a start that failed shows as a wrong status and not as
    // a null access.
    bool at(S s) const { return job() && job()->status == static_cast<int32_t>(s); }
    std::string notice() const {
        GamePlayUI* ui = GamePlayUI::Instance();
        return ui->openWorldStartTitle->text + " / " + ui->openWorldStartHint->text;
    }
    // Puts the taxi on a stop's route target, facing along the road (the trigger's local x).
    void parkAt(const fc::GameObject& nav) {
        const fc::GameObject* trigger = nullptr;
        // The trigger is a sibling of the route target, known by its tag. If several carry the tag
        // the last one counts; with none, the identity rotation is used below.
        for (fc::Transform* c : nav.transform().parent()->children())
            if (c->gameObject().compareTag("BusStop")) trigger = &c->gameObject();
        // The 90 degree turn applies first, in the trigger's own frame, so the taxi's forward z
        // lands on the trigger's local x whichever way the stop faces.
        const fc::Quat along = (trigger ? trigger->transform().rotation() : fc::Quat(1, 0, 0, 0)) *
                               fc::fromEuler(fc::Vec3(0, 90, 0));
        taxi->transform().setPositionAndRotation(nav.transform().position() + fc::Vec3(0, 0.05f, 0),
                                                 along);
    }
    void driveAway() {
        taxi->transform().setPosition(taxi->transform().position() + fc::Vec3(0, 0, 40));
    }
    bool anyPassenger() { return g.engine().findFirst<Passenger>() != nullptr; }
    bool loggedPart(const std::string& part) {
        for (const auto& rec : g.ofType("log"))
            if (rec.value("msg", "").find(part) != std::string::npos) return true;
        return false;
    }
};

TEST(TaxiJob, a_fare_is_picked_up_dropped_off_and_paid_and_the_next_job_follows) {
    TaxiRun r;
    ASSERT_TRUE(r.taxi && r.world && r.jobs) << "no taxi or taxi manager in the open world";
    ASSERT_TRUE(r.g.shown("missionVehicals") && r.g.shown("missionIcons"));
    const int32_t coins = r.g.engine().store().getInt("FreeCash", 0);

    r.taxi->GetIn();
    r.g.wait(1.5);
    ASSERT_TRUE(r.world->isMissionStarted);
    ASSERT_TRUE(r.at(S::Pick)) << "the start step reports at once";
    EXPECT_EQ(r.notice(), "TAXI MISSION STARTED / PICK THE PASSANGER...");
    TaxiMission* job = r.job();
    TaxiBusStop* pickStop = job->pick->busStop.get();
    fc::GameObject* pickNav = job->pick->navPoint.get();
    ASSERT_TRUE(pickStop && pickNav);
    ASSERT_EQ(pickStop->allPassangers.size(), static_cast<size_t>(pickStop->numberOfPassanger));
    auto* route = r.g.engine().findFirst<DrawLineRenderer>();
    ASSERT_TRUE(route && route->line);
    EXPECT_EQ(route->destination.get(), pickNav);
    EXPECT_GE(route->line->positionCount(), 2u) << "the route line leads to the stop";

    // 1.9 s at the stop, off and back: the count starts again and needs its full 2 s.
    r.parkAt(*pickNav);
    r.g.wait(1.9);
    r.driveAway();
    r.g.wait(0.2);
    EXPECT_TRUE(r.at(S::Pick));
    r.parkAt(*pickNav);
    // 1.7 s is short of the full 2 s, but 1.9 + 1.7 = 3.6 s is well over it, so a count that had
    // kept running would already have left Pick.
    r.g.wait(1.7);
    EXPECT_TRUE(r.at(S::Pick)) << "1.9 s before the leave counted on";
    ASSERT_GE(r.g.waitUntil([&] { return r.at(S::PickUpCutScene); }, 1), 0);
    EXPECT_FALSE(r.g.shown("CarControls")) << "the taxi is held while the fare gets in";

    Passenger* fare = pickStop->allPassangers.front().get();
    ASSERT_TRUE(fare && fare->move);
    // Read as soon as the cut scene starts, because the walk to the door moves the fare away from
    // the place the choice was made from.
    const fc::Vec3 from = fare->transform().position();
    const bool rightNearer = glm::distance(from, r.taxi->taxiPointRight->transform().position()) <=
                             glm::distance(from, r.taxi->taxiPointLeft->transform().position());
    EXPECT_EQ(fare->targetRight, rightNearer);
    EXPECT_EQ(fare->targetLeft, !rightNearer);
    ASSERT_GE(r.g.waitUntil([&] { return r.at(S::Drop); }, 20), 0) << "the fare never sat";
    EXPECT_TRUE(fare->isSit);
    EXPECT_LT(
        glm::distance(fare->transform().position(), r.taxi->backSitPos->transform().position()),
        0.2f);
    TaxiBusStop* dropStop = job->drop->busStop.get();
    fc::GameObject* dropNav = job->drop->navPoint.get();
    ASSERT_TRUE(dropStop && dropNav);
    EXPECT_EQ(route->destination.get(), dropNav);
    ASSERT_GE(r.g.waitUntil([&] { return r.g.shown("CarControls"); }, 6), 0)
        << "the taxi is released 6 s after stopping";

    // Straight on to the drop-off: the pick-up's 2 s do not count there.
    r.parkAt(*dropNav);
    r.g.wait(1.5);
    EXPECT_TRUE(r.at(S::Drop));
    // With the 1.5 s already spent, the stop has to accept the taxi between 1.5 and 2.5 s after it
    // was parked.
    ASSERT_GE(r.g.waitUntil([&] { return r.at(S::DropCutScene); }, 1), 0);
    // A raw pointer cannot tell that the fare was destroyed. The handle turns false then, which is
    // what the wait for the fare to walk off looks for.
    fc::Handle<Passenger> rider = fare->handleAs<Passenger>();
    // The conditional in the message is needed: this wait can time out while the problem list is
    // empty, and front() on an empty list is undefined.
    ASSERT_GE(r.g.waitUntil([&] { return !job->gameObject().activeSelf(); }, 3.5), 0)
        << "status " << job->status << "; "
        << (r.g.problems().empty() ? "" : r.g.problems().front());
    EXPECT_EQ(r.g.engine().store().getInt("FreeCash", 0), coins + 1000);
    // A second store reads the file from disk, so a balance changed only in the engine's memory
    // would not pass.
    fc::SettingsStore saved(r.g.engine().store().file());
    saved.load();
    EXPECT_EQ(saved.getInt("FreeCash", 0), coins + 1000) << "the earning is flushed";
    EXPECT_TRUE(r.g.shown("openWorldCompleteNotification"));
    EXPECT_GE(r.g.waitUntil([&] { return !rider; }, 10), 0) << "the fare never walked off";

    const double paid = r.g.now();
    ASSERT_GE(r.g.waitUntil([&] { return r.job() && r.job()->gameObject().activeSelf(); }, 8), 0);
    // Accepts 6.7 to 7.3 s. The wait above allows 8 s, so a start that is slightly late is
    // reported here with its time.
    EXPECT_NEAR(r.g.now() - paid, 7, 0.3) << "the next job starts 7 s after the pay";
    EXPECT_TRUE(r.at(S::Pick));
    // A second start while this job runs (a re-entry within the 7 s) changes nothing.
    TaxiMission* next = r.job();
    GamePlayUI::Instance()->StartTaxiMission();
    EXPECT_EQ(r.job(), next);
    EXPECT_TRUE(r.at(S::Pick));
    // gtest evaluates the streamed message only on failure, so front() is not reached while the
    // list is empty.
    EXPECT_TRUE(r.g.problems().empty()) << r.g.problems().front();
}

TEST(TaxiJob, leaving_the_taxi_mid_job_fails_it_and_clears_both_stops) {
    TaxiRun r;
    ASSERT_TRUE(r.taxi && r.world && r.jobs);
    r.taxi->GetIn();
    r.g.wait(1.5);
    TaxiMission* job = r.job();
    ASSERT_TRUE(job && r.at(S::Pick));
    EXPECT_TRUE(r.jobs->IsTaxiJobRunning()) << "the challenge markers ask this";
    // A second taxi while the job runs starts nothing.
    auto* other = r.g.object("Taxi2")->getComponent<TaxiHelper>();
    r.world->InitiateTaxiMission(other->carController.get());
    EXPECT_EQ(r.job(), job);
    // A restart that reused the same mission object would pass the check above; the car it is tied
    // to would give it away.
    EXPECT_EQ(job->taxiCarController.get(), r.taxi->carController.get());

    r.parkAt(*job->pick->navPoint);
    ASSERT_GE(r.g.waitUntil([&] { return r.at(S::Drop); }, 25), 0);
    // parkAt writes the transform directly, so this works even while the controls are still held
    // from the pick-up.
    r.parkAt(*job->drop->navPoint);
    ASSERT_GE(r.g.waitUntil([&] { return r.at(S::DropCutScene); }, 3), 0);
    // Shows there is a passenger to clear; otherwise the check after GetOut could pass on a scene
    // that had none.
    EXPECT_TRUE(r.anyPassenger());
    r.taxi->GetOut();
    r.g.wait(0.1);
    // notice() joins title and hint with a slash between spaces, so this text means the title
    // "TAXI MISSION Failed" and a hint of one space.
    EXPECT_EQ(r.notice(), "TAXI MISSION Failed /  ");
    EXPECT_FALSE(r.world->isMissionStarted);
    EXPECT_FALSE(job->gameObject().activeSelf());
    EXPECT_FALSE(r.jobs->IsTaxiJobRunning());
    EXPECT_FALSE(r.anyPassenger()) << "a passenger of either stop was left";
    // Longer than the 7 s between a paid job and the next, so a start left pending would show up.
    r.g.wait(8);
    EXPECT_FALSE(r.job()->gameObject().activeSelf()) << "no job starts on foot";
    EXPECT_TRUE(r.g.problems().empty()) << r.g.problems().front();
}

// Short scene data: a missing spot, template or mission skips its step with an error line;
// a fare as far from both doors takes the right one.
TEST(TaxiJob, short_scene_data_skips_the_step_and_a_tie_takes_the_right_door) {
    TaxiRun r;
    ASSERT_TRUE(r.taxi && r.jobs);
    TaxiMission* job = r.jobs->allMissions.at(0).get();
    ASSERT_TRUE(job);
    TaxiBusStop* stop = job->pick->busStop.get();
    stop->gameObject().setActive(true);
    // Three passengers are asked for but one point is left, so one is made and index 1 is
    // reported.
    stop->numberOfPassanger = 3;
    stop->allPoints.resize(1);
    stop->Init(true, false);
    EXPECT_EQ(stop->allPassangers.size(), 1u);
    EXPECT_TRUE(r.loggedPart("allPoints[1] is missing"));

    // A tie between the doors: the right one.
    Passenger* fare = stop->allPassangers.front().get();
    const fc::Vec3 l = r.taxi->taxiPointLeft->transform().position();
    const fc::Vec3 rt = r.taxi->taxiPointRight->transform().position();
    // If the doors sit mirrored about the taxi's forward axis, a point ahead of their middle is
    // equally far from both: with doors at x = -1 and 1, (0, 0, 6) is sqrt(37) from each.
    const fc::Vec3 mid = (l + rt) * 0.5f + r.taxi->transform().forward() * 6.0f;
    fare->transform().setPosition(mid);
    job->pickCutScene->gameObject().setActive(true);
    // No frame runs between this call and the checks, so the door has to be chosen inside Init.
    job->pickCutScene->Init(r.taxi->carController.get(), stop);
    EXPECT_TRUE(fare->targetRight);
    EXPECT_FALSE(fare->targetLeft);
    stop->EndBusStop();

    // Without a template there is nothing to make a passenger from, and firstPassenger() has to
    // give null instead of reaching into an empty list.
    stop->allPrefabs.clear();
    stop->Init(true, false);
    EXPECT_TRUE(stop->allPassangers.empty());
    EXPECT_EQ(stop->firstPassenger(), nullptr);
    EXPECT_TRUE(r.loggedPart("allPrefabs is empty"));

    // A list holding one null handle and a list with no entries are separate cases. Their error
    // texts differ, so neither check can pass on the other's line.
    r.jobs->allMissions = {fc::Handle<TaxiMission>()};
    r.jobs->StartTaxiMission(r.taxi->carController.get());
    EXPECT_TRUE(r.loggedPart("allMissions[0] is missing"));
    r.jobs->allMissions.clear();
    r.jobs->StartTaxiMission(r.taxi->carController.get());
    EXPECT_TRUE(r.loggedPart("allMissions is empty"));
}

} // namespace
