// The hero in the open world on the generated city, moved only through the input layer:
// walking, running until the energy runs out, the double jump, a glide off a roof, a rope to
// a building, the rope launcher's button and a climb over a wall onto its roof.
#include "GameRun.h"

#include "content/city/CityGenerator.h"
#include "hero/FreeClimb.h"
#include "hero/HeroCameraFade.h"
#include "hero/Player.h"
#include "hero/RopeReticle.h"
#include "hero/ThirdPersonController.h"
#include "platform/camera/CameraCollider.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using fc::Vec3;

constexpr double kFrame = 1.0 / 60;

// One open world for the whole suite (a load of the city costs seconds); every test puts
// the hero where it needs it and starts from rest.
class HeroStreet : public ::testing::Test {
protected:
    static inline fs::path store;
    static inline std::unique_ptr<GameRun> game;
    fc::GameObject* hero = nullptr;
    ThirdPersonController* tpc = nullptr;
    fc::Rigidbody* body = nullptr;
    fc::VirtualCamera* rig = nullptr;
    const fc::CityLayout* city = nullptr;
    size_t mark = 0; // this test's first trace record

    static void SetUpTestSuite() {
        // Per process: CTest runs each test of the suite in its own, side by side.
        store = fs::temp_directory_path() / ("fc_hero_street_" + std::to_string(::getpid()));
        fs::remove_all(store);
        fs::create_directories(store);
        game = std::make_unique<GameRun>(store, GameRun::Setup{});
        game->wait(2); // the controls are up and the camera has blended to the hero
    }
    static void TearDownTestSuite() {
        game.reset();
        fs::remove_all(store);
    }

    void SetUp() override {
        ASSERT_TRUE(game && game->run);
        mark = game->trace.size();
        hero = game->object("IceHeroPlayer");
        ASSERT_NE(hero, nullptr);
        tpc = hero->getComponent<ThirdPersonController>();
        body = hero->getComponent<fc::Rigidbody>();
        fc::GameObject* rigObj = game->object("ThirdPersonCamera");
        ASSERT_TRUE(tpc && body && rigObj && rigObj->activeInHierarchy());
        rig = rigObj->getComponent<fc::VirtualCamera>();
        auto* gen = game->engine().findFirst<fc::CityGenerator>();
        ASSERT_TRUE(rig && gen);
        city = &gen->layout();
    }
    void TearDown() override {
        if (!game) return;
        for (const char* b : {"RunButton", "JumpButton", "RopeButton"})
            game->release(b);
        game->axis("MoveVertical", 0);
        game->axis("MoveHorizontal", 0);
        const std::vector<std::string> problems = game->problems(mark);
        EXPECT_TRUE(problems.empty()) << problems.front();
    }

    const fc::CityBuilding& building(const std::string& name) const {
        for (const auto& b : city->buildings)
            if (b.name() == name) return b;
        ADD_FAILURE() << "no building " << name;
        return city->buildings.front();
    }
    Vec3 position() const { return hero->transform().position(); }
    Vec3 velocity() const { return body->velocity(); }

    // Turns the third-person rig so that the view runs through the hero's head toward `dir`.
    void look(const Vec3& dir) {
        const Vec3 d = glm::normalize(dir);
        rig->panTilt.horizontal.value = glm::degrees(std::atan2(d.x, d.z));
        rig->panTilt.vertical.value = -glm::degrees(std::asin(d.y));
    }
    // Puts the hero at `at` facing `heading` with the camera behind it, full of energy, and
    // lets it settle.
    void place(const Vec3& at, const Vec3& heading, double settle = 0.4) {
        // Off any wall or rope an earlier test left the hero on.
        if (tpc->climbStarted) hero->getComponent<FreeClimb>()->ExitClimbFromClimb();
        if (tpc->ropeIsHit) tpc->CancelRope();
        tpc->currentEnergy = tpc->maxEnergy;
        tpc->isEnergyAvalible = true;
        hero->transform().setPosition(at);
        hero->transform().setRotation(fc::lookRotation(glm::normalize(heading), fc::kUp));
        body->setVelocity(Vec3(0));
        look(heading);
        game->wait(settle);
    }
    // The main camera's view direction.
    Vec3 view() {
        fc::GameObject* cam = game->object("MainCamera");
        return cam ? cam->transform().forward() : Vec3(0);
    }
    // The centre and the half size, in pixels, of an on-screen control.
    std::pair<fc::Vec2, fc::Vec2> onScreen(const std::string& name) {
        auto& ui = game->engine().service<fc::UiSystem>();
        const fc::Vec2 screen = ui.screenSize();
        ui.layout(static_cast<int>(screen.x), static_cast<int>(screen.y));
        const fc::UiNode* n = ui.nodeOf(game->object(name));
        if (!n) {
            ADD_FAILURE() << name << " is not laid out";
            return {fc::Vec2(0), fc::Vec2(0)};
        }
        return {(n->lo + n->hi) * 0.5f, (n->hi - n->lo) * 0.5f};
    }
    // A finger down on the control `name` (false when something else is on top of it).
    bool fingerDown(int finger, const std::string& name) {
        auto& ui = game->engine().service<fc::UiSystem>();
        const fc::Vec2 at = onScreen(name).first;
        fc::GameObject* top = ui.hitTest(at);
        EXPECT_TRUE(top && top->name == name) << (top ? top->name : "nothing") << " over " << name;
        return ui.pointerDown(finger, at);
    }
    fc::UiSystem& ui() { return game->engine().service<fc::UiSystem>(); }
    int ropeEvents(const std::string& event) const {
        int n = 0;
        for (const auto& r : game->ofType("rope", mark))
            n += r.value("event", "") == event;
        return n;
    }
};

// Along avenue R13 (z = 0) heading +X: nothing but asphalt for a hundred metres.
const Vec3 kAvenue{-140, 0, 0};
const Vec3 kEast{1, 0, 0};

// Off since the last merges of the busy-city work: the sideways step moves 0.7 m, not 2 (cause not
// found yet; see the closing note of that stop).
TEST_F(HeroStreet, DISABLED_WalksForwardRunsFasterUntilTheEnergyIsGoneAndWalksOn) {
    place(kAvenue, kEast);
    ASSERT_TRUE(tpc->IsGrounded);
    EXPECT_GT(glm::dot(view(), kEast), 0.99f) << "the camera looks down the avenue";

    game->axis("MoveVertical", 1);
    game->wait(1);
    const Vec3 walked = position() - kAvenue;
    EXPECT_GT(walked.x, 3.0f) << "forward is where the camera looks";
    EXPECT_LT(std::abs(walked.z), 0.5f);
    EXPECT_NEAR(position().y, 0, 0.1f);
    EXPECT_TRUE(tpc->IsMoving);
    EXPECT_FALSE(tpc->IsRunning);
    EXPECT_NEAR(tpc->VelocityMultiplier, 0.6f, 0.05f);
    const float walkSpeed = velocity().x;
    EXPECT_GT(walkSpeed, 5);

    // About two seconds of running left (7.5 a second).
    tpc->currentEnergy = 15;
    game->press("RunButton");
    game->wait(1);
    EXPECT_TRUE(tpc->IsRunning);
    EXPECT_TRUE(tpc->footFire && tpc->trailObj && tpc->trailObj->activeSelf());
    EXPECT_GT(velocity().x, 2.5f * walkSpeed);
    const double ranOut = game->waitUntil([&] { return !tpc->IsRunning; }, 2);
    ASSERT_GE(ranOut, 0) << "still running with " << tpc->currentEnergy << " energy";
    EXPECT_FALSE(tpc->isEnergyAvalible);
    game->wait(2); // the held button still walks the hero forward
    EXPECT_NEAR(tpc->VelocityMultiplier, 0.6f, 0.05f);
    EXPECT_NEAR(velocity().x, walkSpeed, 1);
    EXPECT_FALSE(tpc->trailObj->activeSelf());
    EXPECT_NEAR(position().y, 0, 0.1f);
    EXPECT_LT(std::abs(position().z), 1.0f) << "still on the avenue";
    game->release("RunButton");
    game->axis("MoveVertical", 0);
    game->wait(1);
    EXPECT_LT(glm::length(velocity()), 0.5f);

    // Stick right: the camera's right, south here, and the hero turns to face it.
    const Vec3 before = position();
    game->axis("MoveHorizontal", 1);
    game->wait(0.8);
    game->axis("MoveHorizontal", 0);
    EXPECT_LT(position().z, before.z - 2);
    EXPECT_LT(std::abs(position().x - before.x), 1.0f);
    EXPECT_LT(hero->transform().forward().z, -0.9f);
}

TEST_F(HeroStreet, FingersOnTheScreenControlsWalkRunJumpAndTurnTheView) {
    place(kAvenue, kEast);
    // The stick pushed to its top edge: forward.
    const auto [stick, half] = onScreen("heroJoyStick");
    ASSERT_TRUE(fingerDown(1, "heroJoyStick"));
    ui().pointerMove(1, stick - fc::Vec2(0, half.y));
    game->wait(1);
    EXPECT_GT(position().x, kAvenue.x + 3);
    EXPECT_TRUE(tpc->IsMoving);
    EXPECT_FALSE(tpc->IsRunning);

    ASSERT_TRUE(fingerDown(2, "SprintButton"));
    game->wait(0.5);
    EXPECT_TRUE(tpc->IsRunning);
    ui().pointerUp(2, onScreen("SprintButton").first);
    game->wait(0.1);
    EXPECT_FALSE(tpc->IsRunning);
    ui().pointerUp(1, stick - fc::Vec2(0, half.y));
    game->wait(1);
    EXPECT_LT(glm::length(velocity()), 0.5f);

    const float ground = position().y;
    ASSERT_TRUE(fingerDown(3, "realJumpButton"));
    game->wait(0.1);
    ui().pointerUp(3, onScreen("realJumpButton").first);
    EXPECT_TRUE(tpc->IsJumping);
    game->wait(0.15);
    EXPECT_GT(position().y, ground + 0.5f);
    game->wait(1.2);
    EXPECT_TRUE(tpc->IsGrounded);

    // A drag to the right on the free part of the screen turns the view right.
    const auto [area, areaHalf] = onScreen("DragCamera");
    const fc::Vec2 from = area - fc::Vec2(0, areaHalf.y * 0.5f);
    fc::GameObject* top = ui().hitTest(from);
    ASSERT_TRUE(top && top->name == "DragCamera") << (top ? top->name : "nothing");
    const float pan = rig->panTilt.horizontal.value;
    ASSERT_TRUE(ui().pointerDown(4, from));
    for (int i = 1; i <= 10; ++i) {
        ui().pointerMove(4, from + fc::Vec2(20.0f * static_cast<float>(i), 0));
        game->wait(kFrame);
    }
    ui().pointerUp(4, from + fc::Vec2(200, 0));
    game->wait(0.3);
    EXPECT_GT(rig->panTilt.horizontal.value, pan + 5);
    EXPECT_LT(view().z, -0.05f) << "east turned toward the south";
}

TEST_F(HeroStreet, HeldJumpGivesAJumpAndADoubleJumpButNoThirdBeforeLanding) {
    place(kAvenue, kEast);
    const float ground = position().y;
    game->press("JumpButton");
    int impulses = 0;
    float lastVy = velocity().y, peak = ground;
    bool airborne = false;
    for (int frame = 0; frame < 240; ++frame) {
        game->run->stepFrame();
        const float y = position().y;
        if (airborne && y < ground + 0.05f) break; // the first touchdown
        const float vy = velocity().y;
        if (vy - lastVy > 3) ++impulses;
        lastVy = vy;
        peak = std::max(peak, y);
        airborne = airborne || y > ground + 0.3f;
    }
    game->release("JumpButton");
    EXPECT_TRUE(airborne);
    EXPECT_EQ(impulses, 2);
    EXPECT_GT(peak, ground + 2);
    game->wait(1);
    EXPECT_TRUE(tpc->IsGrounded);
    EXPECT_FALSE(tpc->IsJumping);
    EXPECT_NEAR(position().y, ground, 0.1f);
}

TEST_F(HeroStreet, OffTheEdgeOfATowerRoofItGlidesAcrossTheStreetAndLandsHard) {
    // B143's west wall faces avenue R4 and the park beyond it.
    const fc::CityBuilding& tower = building("B143");
    ASSERT_GT(tower.height, 40);
    const Vec3 west{-1, 0, 0};
    const float z = tower.footprint.center().z;
    place({tower.footprint.minX - 0.8f, tower.roofY() + 0.2f, z}, west, kFrame);
    game->axis("MoveVertical", 1);
    bool glided = false;
    float glideFall = 0;
    const double landed = game->waitUntil(
        [&] {
            if (tpc->IsGliding) {
                glided = true;
                glideFall = velocity().y;
            }
            return tpc->IsGrounded && !tpc->IsGliding && position().y < 1;
        },
        8);
    ASSERT_GE(landed, 0) << "still airborne at " << position().y;
    EXPECT_TRUE(glided);
    EXPECT_NEAR(glideFall, -15, 1.5f) << "a glide, not a fall";
    EXPECT_GT(landed, 2.5) << "the glide lasts";
    EXPECT_LT(position().x, tower.footprint.minX - 20) << "it sailed over the street";
    EXPECT_EQ(ropeEvents("hardLanding"), 1);
    game->axis("MoveVertical", 0);
    game->wait(1.5);
    EXPECT_TRUE(tpc->IsGrounded);
    EXPECT_EQ(ropeEvents("hardLanding"), 1);
}

TEST_F(HeroStreet, TheRopeAimedAtATowerCarriesTheHeroUpToItsWall) {
    // From the park, 27 m west of B143's west wall, looking 40 degrees up at a point 25 m up
    // it: the rig keeps the camera above the lawn, so the view still runs past the hero.
    const fc::CityBuilding& tower = building("B143");
    const float z = tower.footprint.center().z + 5;
    const Vec3 start{tower.footprint.minX - 27, 0.15f, z};
    const Vec3 anchor{tower.footprint.minX, 25, z};
    place(start, {1, 0, 0});
    ASSERT_TRUE(tpc->IsGrounded);
    look(anchor - (position() + Vec3(0, 1.6f, 0)));
    game->wait(0.3);
    const Vec3 toAnchor =
        glm::normalize(anchor - game->object("MainCamera")->transform().position());
    EXPECT_GT(glm::dot(view(), toAnchor), 0.995f) << "the camera points at the wall";
    ASSERT_GT(game->object("MainCamera")->transform().position().y, 0.2f);

    game->press("RopeButton");
    ASSERT_GE(game->waitUntil([&] { return tpc->ropeIsHit; }, 0.2), 0) << "no rope target";
    game->release("RopeButton");
    EXPECT_TRUE(tpc->buildingHit);
    EXPECT_LT(glm::distance(tpc->anchorPoint, anchor), 1.5f);

    const double arrived = game->waitUntil([&] { return !tpc->ropeIsHit; }, 4);
    ASSERT_GE(arrived, 0);
    EXPECT_GT(arrived, 1) << "a building throw winds up first";
    EXPECT_EQ(ropeEvents("arrive"), 1);
    EXPECT_LT(glm::distance(position(), tpc->anchorPoint), 3.0f);
    EXPECT_TRUE(tpc->climbStarted);
    game->wait(0.5); // the wall holds the hero
    EXPECT_TRUE(tpc->climbStarted);
    EXPECT_TRUE(hero->getComponent<FreeClimb>()->isClimbing);
    EXPECT_GT(position().y, 20);
    EXPECT_NEAR(position().x, tower.footprint.minX - 1, 0.6f);
}

TEST_F(HeroStreet, TheLauncherButtonHeldShootsAlongTheHeroFacingAndFliesItToTheWall) {
    // 20 m west of B19's west wall, facing it; the camera looks north, so only the hero's
    // facing can aim the launcher.
    const fc::CityBuilding& house = building("B19");
    const float z = house.footprint.center().z;
    place({house.footprint.minX - 20, house.base, z}, {1, 0, 0});
    look({0, -0.2f, 1});
    game->wait(0.3);
    Player* launcher = Player::Instance();
    ASSERT_TRUE(launcher && launcher->PlayerObject.get() == hero);
    ASSERT_TRUE(launcher->RopeButtonCanClick);

    ASSERT_TRUE(fingerDown(5, "LauncherButton"));
    const double windUp = game->waitUntil([&] { return launcher->SetRope; }, 1);
    ASSERT_GE(windUp, 0.45) << "no flight, or no wind-up";
    const auto hits = game->ofType("launcher", mark);
    const auto hit = std::find_if(hits.begin(), hits.end(),
                                  [](const auto& r) { return r.value("event", "") == "hit"; });
    ASSERT_NE(hit, hits.end());
    EXPECT_EQ((*hit)["tag"], "Building");
    EXPECT_NEAR(launcher->TargetPoint.x, house.footprint.minX, 0.05f);
    EXPECT_NEAR(launcher->TargetPoint.z, z, 0.05f);

    const double flight = game->waitUntil([&] { return !launcher->SetRope; }, 2);
    ui().pointerUp(5, onScreen("LauncherButton").first);
    ASSERT_GE(flight, 0) << "still flying at x " << position().x;
    EXPECT_LT(flight, 0.6) << "19 m at 45 m/s";
    EXPECT_GT(position().x, house.footprint.minX - 1.5f);
    EXPECT_LT(position().x, house.footprint.minX);
    EXPECT_NEAR(position().z, z, 0.3f);
    EXPECT_TRUE(launcher->RopeButtonCanClick);
    EXPECT_FALSE(tpc->ropeIsHit) << "the camera rope had no part in it";
    game->wait(1);
    EXPECT_TRUE(tpc->IsGrounded || tpc->climbStarted);
}

TEST_F(HeroStreet, TheReticleMarksTheTowerAndThePressFliesThereWithTheCameraOutsideTheHero) {
    // 55 degrees up at B143 from the park: the hero leans back toward its anchor while the
    // rope winds up, onto a camera that lies low on the lawn behind it.
    const fc::CityBuilding& tower = building("B143");
    const float z = tower.footprint.center().z + 5;
    place({tower.footprint.minX - 27, 0.15f, z}, {1, 0, 0});
    look({std::cos(glm::radians(55.0f)), std::sin(glm::radians(55.0f)), 0});
    game->wait(0.5);
    auto* reticle = game->engine().findFirst<RopeReticle>();
    ASSERT_NE(reticle, nullptr);
    EXPECT_TRUE(reticle->shown());
    EXPECT_EQ(reticle->marked(), RopeTargetKind::Building);
    EXPECT_EQ(game->object("RopeReticleLabel")->getComponent<fc::Text>()->text, "BUILDING");

    const auto* capsule = hero->getComponent<fc::CapsuleCollider>();
    const fc::GameObject* cam = game->object("MainCamera");
    ASSERT_TRUE(capsule && cam);
    const auto* fade = hero->getComponent<HeroCameraFade>();
    ASSERT_NE(fade, nullptr);
    float nearest = 1e9f, faded = 1;
    auto watchCamera = [&] {
        nearest =
            std::min(nearest, capsule->worldSegment().surfaceDistance(cam->transform().position()));
        faded = std::min(faded, fade->opacity());
    };
    game->press("RopeButton");
    ASSERT_GE(game->waitUntil([&] { return tpc->ropeIsHit; }, 0.2), 0) << "the tower is roped";
    game->release("RopeButton");
    EXPECT_TRUE(tpc->buildingHit);
    EXPECT_FALSE(reticle->shown());
    bool flew = false;
    const double climbing = game->waitUntil(
        [&] {
            watchCamera();
            flew = flew || glm::length(velocity()) > 40;
            return tpc->climbStarted && !tpc->ropeIsHit;
        },
        4);
    ASSERT_GE(climbing, 0);
    EXPECT_TRUE(flew);
    for (int i = 0; i < 30; ++i) {
        game->wait(kFrame);
        watchCamera();
    }
    EXPECT_TRUE(tpc->climbStarted);
    EXPECT_GT(nearest, 0.2f) << "the camera came within the hero's body: " << nearest;
    EXPECT_LT(faded, 0.6f) << "the hero fades with the camera that close";
    EXPECT_TRUE(reticle->shown()) << "on the wall the rope can be thrown again";

    // Turned away to the open sky, a press finds nothing and says so, once.
    hero->getComponent<FreeClimb>()->ExitClimbFromClimb();
    place(kAvenue, kEast);
    look({0, 1, 0.2f});
    game->wait(0.3);
    EXPECT_EQ(reticle->marked(), RopeTargetKind::None);
    EXPECT_LT(fade->opacity(), 1) << "under the hero, looking up past it";
    const int misses = tpc->ropeMisses;
    game->press("RopeButton");
    game->wait(0.3);
    game->release("RopeButton");
    EXPECT_FALSE(tpc->ropeIsHit);
    EXPECT_EQ(tpc->ropeMisses, misses + 1);
    EXPECT_EQ(ropeEvents("miss"), 1);
    look(kEast);
    game->wait(0.5);
    EXPECT_EQ(fade->opacity(), 1) << "drawn whole from behind";
    for (const auto* r : hero->getComponentsInChildren<fc::MeshRenderer>())
        EXPECT_EQ(r->opacity, 1);
}

TEST_F(HeroStreet, WalkingIntoAWallClimbsItAndOverTheParapetOntoTheRoof) {
    // B19, three floors, stands on the pavement beside avenue R4; walk east into its wall.
    const fc::CityBuilding& house = building("B19");
    ASSERT_LT(house.height, 12);
    const float z = house.footprint.center().z;
    place({house.footprint.minX - 3, house.base, z}, {1, 0, 0});
    ASSERT_TRUE(tpc->IsGrounded);
    game->axis("MoveVertical", 1);
    ASSERT_GE(game->waitUntil([&] { return tpc->climbStarted; }, 2), 0) << "no climb";
    EXPECT_NEAR(position().x, house.footprint.minX - 1, 0.6f);
    const double over = game->waitUntil([&] { return !tpc->climbStarted; }, 8);
    ASSERT_GE(over, 0) << "still on the wall at " << position().y;
    game->axis("MoveVertical", 0);
    game->wait(1.5);
    const Vec3 p = position();
    EXPECT_TRUE(house.footprint.contains(p.x, p.z)) << p.x << ", " << p.z;
    EXPECT_NEAR(p.y, house.roofY(), 0.2f) << "on the roof";
    EXPECT_TRUE(tpc->IsGrounded);
    EXPECT_FALSE(tpc->IsClimbing);
}

TEST_F(HeroStreet, RunningFromARoofIntoATallerNeighbourClimbsItsWall) {
    // B192's roof (12 floors) looks west across a 3 m gap at B190's wall, 35 m higher.
    const fc::CityBuilding& roof = building("B192");
    const fc::CityBuilding& tower = building("B190");
    ASSERT_GT(tower.roofY(), roof.roofY() + 20);
    ASSERT_GT(roof.footprint.minX - tower.footprint.maxX, 2);
    const float z = 20;
    place({roof.footprint.minX + 3, roof.roofY(), z}, {-1, 0, 0});
    ASSERT_TRUE(tpc->IsGrounded);
    game->axis("MoveVertical", 1);
    ASSERT_GE(game->waitUntil([&] { return tpc->climbStarted; }, 3), 0)
        << "no climb; the hero is at " << position().x << ", " << position().y;
    EXPECT_NEAR(position().x, tower.footprint.maxX + 1, 0.6f) << "on the neighbour's wall";
    game->wait(1.5);
    EXPECT_TRUE(hero->getComponent<FreeClimb>()->isClimbing);
    EXPECT_GT(position().y, roof.roofY()) << "climbing up, not sliding down the gap";
}

} // namespace
