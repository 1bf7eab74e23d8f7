// The freeze components on a headless engine: an object with a main mesh (two material
// slots), child meshes and its two effects as children, frozen by name as the ice throw
// does, then followed frame by frame to its shatter and its end.
#include "level/LevelManager.h"
#include "level/RopeCatchArg.h"
#include "level/RopeLauncher.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "state/GameManager.h"
#include "state/LevelsData.h"
#include "world/BigSignboardsIce.h"
#include "world/CarIce.h"
#include "world/CharacterIce.h"
#include "world/HelicopterIce.h"
#include "world/HelicopterMoving.h"
#include "world/PropsIce.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using fc::Vec3;

namespace {

constexpr float kFrame = 1.0f / 60;
// The expected times below are worked out from this value, so changing it moves the checks along
// with it.
constexpr float kWait = 1.5f; // frozenWaitTime of every test object

fc::Material material(const fc::Color& color, const char* texture) {
    fc::Material m;
    m.color = color;
    m.texture = texture;
    return m;
}
// Differs from the paint in both colour and texture, so comparing a slot tells clearly whether it
// was turned to ice.
const fc::Material kIce = material({0.6f, 0.85f, 1, 0.8f}, "noise");
const fc::Material kPaint = material({0.8f, 0.1f, 0.1f, 1}, "");

// Everything a frozen object's test looks at.
struct Frozen {
    // The plain pointers are valid only while the object lives. Tests that follow it to its end
    // take a handle first and ask that instead.
    fc::GameObject* object = nullptr;
    IceFreeze* ice = nullptr;
    fc::MeshRenderer* mesh = nullptr;
    fc::MeshRenderer* child = nullptr;
    // Handles, because the effects may be destroyed early or outlive the object, and the tests ask
    // which of the two happened.
    fc::Handle<fc::GameObject> freezeFX, shatterFX;
};

class Freeze : public ::testing::Test {
public:
    fc::Engine engine;
    // Captures from the start of the test, so a check for zero errors covers the set-up as well.
    // Tests that loop over cases clear it when an old message could satisfy a new check.
    fc::LogCapture log;

    // A gameplay state holder and level manager whose set-up never runs: they only carry
    // the selected mission and the counters.
    GameManager* game = nullptr;
    LevelManager* level = nullptr;
    // Call it before building the object under test. The mission number goes into both the level
    // manager and the selected level, and the two must agree.
    void levelState(int mission) {
        game = engine.createObject("GameManager")->addComponent<GameManager>();
        game->setEnabled(false);
        level = engine.createObject("LevelManager")->addComponent<LevelManager>();
        level->setEnabled(false);
        level->SelectedMission = mission;
        game->SelectedLevel = std::make_shared<LevelItem>();
        game->SelectedLevel->Id = mission;
    }

    // `make` adds the component (disabled when `dormant`) before the first frame.
    template <class T>
    Frozen build(const std::string& name, fc::Handle<fc::MeshRenderer> T::*mainMesh,
                 bool dormant = false, const std::function<void(T&)>& setUp = {}) {
        Frozen f;
        f.object = engine.createObject(name);
        f.object->setActive(false); // built whole before its creation hooks, as a copy is
        f.object->transform().setPosition({3, 0, 4});
        // Both slots start with paint, which lets a test tell a component that ices every slot
        // from one that ices only the first.
        const auto part = [&](const char* partName) {
            fc::GameObject* o = engine.createObject(partName, &f.object->transform());
            o->transform().setLocalPosition({0, 1, 0});
            auto* m = o->addComponent<fc::MeshRenderer>();
            m->materials = {kPaint, kPaint};
            return m;
        };
        f.mesh = part("Body");
        f.child = part("Door");
        f.freezeFX = engine.createObject("freezeFX", &f.object->transform())->handle();
        f.shatterFX = engine.createObject("shatterFX", &f.object->transform())->handle();
        T* ice = f.object->addComponent<T>();
        // Must come before the object is activated, or the component could freeze itself at its
        // first frame.
        if (dormant) ice->setEnabled(false);
        // Each component names its main mesh field differently, so the caller passes a pointer to
        // that member.
        ice->*mainMesh = f.mesh->template handleAs<fc::MeshRenderer>();
        ice->childMeshes = {f.child->template handleAs<fc::MeshRenderer>()};
        ice->freezeMaterial = kIce;
        ice->freezeFX = f.freezeFX;
        ice->shatterFX = f.shatterFX;
        ice->frozenWaitTime = kWait;
        // Runs after the default wiring, so a test can clear or override any field set above, and
        // before activation, so the component starts with the changed values.
        if (setUp) setUp(*ice);
        f.ice = ice;
        f.object->setActive(true);
        return f;
    }

    // Runs whole frames and rounds a part frame up. The small tolerance keeps rounding in the
    // running sum from adding a frame: 0.1 s is meant to be 6 frames, not 7.
    void run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame)
            engine.frame(kFrame);
    }
    // An empty handle, a hidden parent and an object already marked for destruction all count as
    // not shown.
    static bool shown(const fc::Handle<fc::GameObject>& o) {
        return o && o->activeInHierarchy() && !o->isBeingDestroyed();
    }
};

// The five share one sequence; they differ in what turns to ice, how long the shattered
// object lingers and whether its end is logged.
struct Kind {
    // Holds the expectations that differ between the components, so one test body can check them
    // all.
    const char* name;
    std::function<Frozen(Freeze&)> make;
    bool paintsChildren; // child meshes get the ice too
    bool allSlots;       // every slot of the main mesh, not the first only
    float fadeOutDelay;  // shatter to destruction
    bool logsDestroy;
};

// The parameter is an index into kinds(), so the table can hold functions and still be picked by a
// plain number.
class FreezeKinds : public Freeze, public ::testing::WithParamInterface<int> {
public:
    // Static because the test names are generated from it without a fixture. It builds a fresh
    // table on each call.
    static std::vector<Kind> kinds() {
        return {
            {"CarIce", [](Freeze& t) { return t.build<CarIce>("Car", &CarIce::carMesh, true); },
             true, false, 0.25f, false},
            {"CharacterIce",
             [](Freeze& t) {
                 return t.build<CharacterIce>("Gangster", &CharacterIce::bodySkinMesh, true);
             },
             true, false, 0.35f, true},
            {"PropsIce", [](Freeze& t) { return t.build<PropsIce>("Bench", &PropsIce::propMesh); },
             false, true, 0.25f, true},
            {"HelicopterIce",
             [](Freeze& t) {
                 return t.build<HelicopterIce>("Helicopter", &HelicopterIce::heliMesh);
             },
             true, false, 0.25f, true},
            {"BigSignboardsIce",
             [](Freeze& t) {
                 return t.build<BigSignboardsIce>("Billboard", &BigSignboardsIce::propMesh);
             },
             true, false, 0.25f, true},
        };
    }
};

} // namespace

TEST_P(FreezeKinds, FreezeTurnsToIceShattersAfterTheWaitAndIsGoneAfterTheFade) {
    const Kind kind = kinds()[GetParam()];
    SCOPED_TRACE(kind.name);
    Frozen f = kind.make(*this);
    // Taken while the object is alive; the plain pointer in f must not be used once the object is
    // gone.
    const fc::Handle<fc::GameObject> object = f.object->handle();
    EXPECT_EQ(f.ice->classInfo().hooks, 0u) << "an idle freeze component costs nothing a frame";
    run(0.5f); // first frames: effects hidden, nothing frozen (the dormant ones stay asleep)
    EXPECT_FALSE(shown(f.freezeFX));
    EXPECT_FALSE(shown(f.shatterFX));
    EXPECT_EQ(f.mesh->materials[0], kPaint);

    // One receiver is expected for the dormant kinds too, so the message has to reach a disabled
    // component.
    EXPECT_EQ(f.object->sendMessage("FreezeThis"), 1);
    EXPECT_TRUE(f.ice->canFreezeNow);
    EXPECT_TRUE(f.ice->startFade);
    EXPECT_TRUE(shown(f.freezeFX));
    EXPECT_EQ(f.freezeFX->transform().parent(), nullptr); // detached: outlives the object
    EXPECT_EQ(f.shatterFX->transform().parent(), nullptr);
    // The effects sat at the object's origin, so detaching them must keep their world position.
    EXPECT_EQ(f.freezeFX->transform().position(), Vec3(3, 0, 4));
    EXPECT_EQ(f.mesh->materials[0], kIce);
    EXPECT_EQ(f.mesh->materials[1], kind.allSlots ? kIce : kPaint);
    EXPECT_EQ(f.child->materials[0], kind.paintsChildren ? kIce : kPaint);

    run(kWait - 0.05f);
    EXPECT_TRUE(shown(f.freezeFX)) << "a later first-frame step must not hide it";
    EXPECT_FALSE(shown(f.shatterFX));
    // Despite its name this flag turns true when the wait is over, not while it lasts.
    EXPECT_FALSE(f.ice->freezeWait);
    run(0.1f);
    EXPECT_TRUE(f.ice->freezeWait);
    EXPECT_TRUE(shown(f.shatterFX));

    // Leaves 0.05 s before the destruction is due, since the previous check already stood 0.05 s
    // past the shatter.
    run(kind.fadeOutDelay - 0.1f);
    EXPECT_TRUE(object);
    EXPECT_FALSE(log.has(fc::LogLevel::Info, "Destroy"));
    run(0.1f);
    EXPECT_FALSE(object);
    EXPECT_EQ(log.has(fc::LogLevel::Info, "Destroy"), kind.logsDestroy);
    // Both effects were detached at the freeze, so they remain after the object is destroyed.
    EXPECT_TRUE(shown(f.freezeFX));
    EXPECT_TRUE(shown(f.shatterFX));
    EXPECT_EQ(log.errorCount(), 0);
}

// The range must match the number of entries in kinds(): a kind added there is not tested until
// the range grows. The names become test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(All, FreezeKinds, ::testing::Range(0, 5),
                         [](const auto& param) { return FreezeKinds::kinds()[param.param].name; });

TEST_F(Freeze, ASecondFreezeWithinTheWaitDoesNothing) {
    Frozen car = build<CarIce>("Car", &CarIce::carMesh, true);
    const fc::Handle<fc::GameObject> object = car.object->handle();
    run(0.1f);
    car.object->sendMessage("FreezeThis");
    run(1.0f);
    car.mesh->materials[0] = kPaint; // a second freeze would paint it again
    car.object->sendMessage("FreezeThis");
    EXPECT_EQ(car.mesh->materials[0], kPaint);
    // Brings the time since the first freeze to 1.70 s, just short of its end at 1.75 s. Had the
    // second freeze restarted the sequence, the object would last until 2.75 s and fail the final
    // check.
    run(kWait + 0.25f - 1.0f - 0.05f);
    EXPECT_TRUE(object);
    run(0.1f);
    EXPECT_FALSE(object) << "destroyed on the first freeze's schedule";
}

// Cars and people freeze themselves before their first frame, so only the frozen copies
// carry theirs enabled; a prop's frozen copy asks for it with freezeOnStart.
TEST_F(Freeze, FrozenCopiesFreezeThemselvesAtTheirFirstFrame) {
    struct Case {
        const char* name;
        std::function<Frozen()> make;
        bool freezes;
    };
    const Case cases[] = {
        {"CarIce enabled", [&] { return build<CarIce>("Car", &CarIce::carMesh); }, true},
        {"CharacterIce enabled",
         [&] { return build<CharacterIce>("Gangster", &CharacterIce::bodySkinMesh); }, true},
        {"PropsIce freezeOnStart",
         [&] {
             // The function type is spelled out because T cannot be deduced from a bare lambda
             // passed as a std::function parameter.
             return build<PropsIce>(
                 "Bench", &PropsIce::propMesh, false,
                 std::function<void(PropsIce&)>([](PropsIce& p) { p.freezeOnStart = true; }));
         },
         true},
        {"PropsIce", [&] { return build<PropsIce>("Bench", &PropsIce::propMesh); }, false},
        {"CarIce disabled", [&] { return build<CarIce>("Car", &CarIce::carMesh, true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frozen f = c.make();
        // A single frame is enough, as a frozen copy must already be ice at its first frame.
        run(kFrame);
        EXPECT_EQ(f.ice->canFreezeNow, c.freezes);
        EXPECT_EQ(shown(f.freezeFX), c.freezes);
        EXPECT_EQ(f.mesh->materials[0], c.freezes ? kIce : kPaint);
        engine.destroy(f.object);
        // After a freeze the effect is no longer a child, so it does not go with the object and is
        // removed separately.
        engine.destroy(f.freezeFX.get());
        run(kFrame);
    }
}

TEST_F(Freeze, MissingMeshOrEffectsAreLoggedNamingTheObjectAndSkipped) {
    Frozen f = build<PropsIce>("Bench", &PropsIce::propMesh, false,
                               std::function<void(PropsIce&)>([](PropsIce& p) {
                                   // Only one of the two effects is cleared, so the test can also
                                   // show that the other still appears.
                                   p.freezeFX = {};
                                   p.propMesh = {};
                               }));
    const fc::Handle<fc::GameObject> object = f.object->handle();
    run(kFrame);
    EXPECT_TRUE(log.has(fc::LogLevel::Error, "PropsIce on \"Bench\": freezeFX or shatterFX"));
    f.object->sendMessage("FreezeThis");
    EXPECT_TRUE(log.has(fc::LogLevel::Error, "PropsIce on \"Bench\": no main mesh"));
    // Runs to 1.8 s, past the end at 1.75 s: the errors are logged, but the sequence still
    // finishes and the object is destroyed.
    run(kWait + 0.3f);
    EXPECT_TRUE(shown(f.shatterFX));
    EXPECT_FALSE(object);
}

TEST_F(Freeze, AFrozenHelicopterStopsItsRopeReactionSoundAndAnimation) {
    Frozen heli = build<HelicopterIce>("Helicopter", &HelicopterIce::heliMesh);
    auto* moving = heli.object->addComponent<HelicopterMoving>();
    auto* audio = heli.object->addComponent<fc::AudioSource>();
    auto* animator = heli.object->addComponent<fc::Animator>();
    run(kFrame);
    heli.object->sendMessage("FreezeThis");
    // No frame runs after the message, so all three must be switched off by the message itself.
    EXPECT_FALSE(moving->enabled());
    EXPECT_FALSE(audio->enabled());
    EXPECT_FALSE(animator->enabled());
}

// In the helicopter levels the ice leaves no effects behind; elsewhere the shatter shows
// unless the game has ended.
TEST_F(Freeze, HelicopterEffectsFollowTheLevelAndTheGameEnd) {
    struct Case {
        int mission;
        bool gameEnded;
        bool effectsKept;
        bool shatterShown;
    };
    // Missions 8, 14 and 28 lose both effects. Mission 5 keeps them, and there an ended game holds
    // back only the shatter, so that effect exists but is not shown.
    for (const Case c :
         {Case{14, false, false, false}, Case{8, false, false, false},
          Case{28, false, false, false}, Case{5, false, true, true}, Case{5, true, true, false}}) {
        SCOPED_TRACE("mission " + std::to_string(c.mission) + (c.gameEnded ? ", ended" : ""));
        // A DestroyFreeze line from an earlier case would otherwise satisfy, or break, the check
        // in this one.
        log.clear();
        levelState(c.mission);
        game->IsGameEnded = c.gameEnded;
        Frozen heli = build<HelicopterIce>("Helicopter", &HelicopterIce::heliMesh);
        run(kFrame);
        heli.object->sendMessage("FreezeThis");
        // An effect's handle becomes empty only once its destruction has gone through, so a frame
        // runs before it is tested.
        run(kFrame);
        EXPECT_EQ(static_cast<bool>(heli.freezeFX), c.effectsKept);
        EXPECT_EQ(log.has(fc::LogLevel::Info, "DestroyFreeze"), !c.effectsKept);
        run(kWait);
        EXPECT_EQ(shown(heli.shatterFX), c.shatterShown);
        run(0.3f);
        EXPECT_EQ(log.errorCount(), 0);
        // The helicopter is not in the list because it has already destroyed itself, about 1.8 s
        // after the freeze. Effects removed by the level give null here and are skipped.
        for (fc::GameObject* o :
             {heli.freezeFX.get(), heli.shatterFX.get(), &game->gameObject(), &level->gameObject()})
            if (o) engine.destroy(o);
        run(kFrame);
    }
}

// The launcher's CheckLevel on a catch, before any freeze: the effects go, and a later
// freeze runs its course without them.
TEST_F(Freeze, CaughtHelicopterInAHelicopterLevelFreezesWithoutEffects) {
    levelState(14);
    Frozen heli = build<HelicopterIce>("Helicopter", &HelicopterIce::heliMesh);
    const fc::Handle<fc::GameObject> object = heli.object->handle();
    run(kFrame);
    // Sent before any freeze, so the effects are still children of the helicopter when they are
    // removed.
    EXPECT_EQ(heli.object->sendMessage("CheckLevel", std::string(ropeCatchArg({}, {}))), 1);
    run(kFrame);
    EXPECT_FALSE(heli.freezeFX);
    EXPECT_FALSE(heli.shatterFX);
    heli.object->sendMessage("FreezeThis");
    EXPECT_EQ(heli.mesh->materials[0], kIce);
    run(kWait + 0.3f);
    EXPECT_FALSE(object);
    // Effects removed by the level are no error at the freeze, unlike effects that were missing at
    // the first frame.
    EXPECT_EQ(log.errorCount(), 0);
}

// Uncalled so far, but kept working: which missions count a frozen car, and the effects
// going once the level's count is reached.
TEST_F(Freeze, CarCountsFollowTheMissionAndTheCarsName) {
    // Both mission and name are varied: "Car" counts in mission 3 but not in 9, and "GangsterCar"
    // counts in 4 and 17 but not in 5.
    struct Case {
        int mission;
        const char* name;
        bool counts;
    };
    for (const Case c :
         {Case{3, "Car", true}, Case{4, "GangsterCar", true}, Case{17, "GangsterCar", true},
          Case{9, "Car", false}, Case{5, "GangsterCar", false}}) {
        SCOPED_TRACE(std::to_string(c.mission) + " " + c.name);
        levelState(c.mission);
        // A target of two separates the steps: the first call counts and keeps the effects, and
        // the second reaches the target and removes them.
        game->SelectedLevel->TotalCarsToHit = 2;
        Frozen car = build<CarIce>(c.name, &CarIce::carMesh, true);
        // The shared record holds the base type, so the cast is valid only because this object was
        // built as a CarIce just above.
        auto* ice = static_cast<CarIce*>(car.ice);
        ice->CheckLevel();
        EXPECT_EQ(level->TotalCarsHitted, c.counts ? 1 : 0);
        EXPECT_TRUE(car.freezeFX);
        ice->CheckLevel();
        run(kFrame);
        EXPECT_EQ(static_cast<bool>(car.freezeFX), !c.counts) << "the second car ends the count";
        // No freeze ran, so the effects are still children of the car and need no destroy of their
        // own.
        for (fc::GameObject* o : {car.object, &game->gameObject(), &level->gameObject()})
            engine.destroy(o);
        run(kFrame);
    }
}

TEST_F(Freeze, PeopleCountTowardTheLevelsPeopleInEveryMission) {
    levelState(21);
    // With a target of one, a single call both counts the person and reaches the level's total, so
    // the effects go at once.
    game->SelectedLevel->TotalPeopleToHit = 1;
    Frozen person = build<CharacterIce>("Gangster", &CharacterIce::bodySkinMesh, true);
    static_cast<CharacterIce*>(person.ice)->CheckLevel();
    run(kFrame);
    EXPECT_EQ(level->TotalEnemiesKilled, 1);
    EXPECT_FALSE(person.freezeFX);
}

namespace {

// Takes the launcher's place in the scene and counts the resets. The test never hands it to the
// helicopter, whose code has to find it through the RopeLauncher interface.
class LauncherProbe : public fc::Component, public RopeLauncher {
    FC_COMPONENT(LauncherProbe, fc::Component)
public:
    int resets = 0;
    void ResetRope() override { ++resets; }
};
void LauncherProbe::describe(fc::ClassBuilder<LauncherProbe>&) {}

} // namespace

TEST_F(Freeze, RopeTearsTheHelicopterTowardTheHeroAndHidesTheRopeHalfASecondLater) {
    auto& physics = engine.service<fc::PhysicsWorld>();
    (void)physics;
    levelState(8);
    auto* path = engine.createObject("HelicopterPath");
    auto* levelData = engine.createObject("Level8")->addComponent<LevelsData>();
    levelData->setEnabled(false);
    levelData->HelicopterPath = path->handle();
    auto* launcher = engine.createObject("RopeLauncher")->addComponent<LauncherProbe>();

    fc::GameObject* heli = engine.createObject("Helicopter");
    heli->transform().setPosition({0, 20, 30});
    heli->addComponent<fc::BoxCollider>()->size = {4, 2, 8};
    auto* body = heli->addComponent<fc::Rigidbody>();
    // Starts kinematic, so forces would not move it; the catch has to release the body before the
    // pull can show as velocity.
    body->isKinematic = true;
    body->useGravity = false;
    // With the helicopter at (0, 20, 30) and the hero at the origin, the pull gives (0, -20, -30)
    // * 500 / 100 = (0, -100, -150). Changing the mass or the position shifts the velocity limits
    // below.
    body->mass = 100;
    auto* animator = heli->addComponent<fc::Animator>();
    auto* moving = heli->addComponent<HelicopterMoving>();
    run(kFrame);

    const Vec3 hero{0, 0, 0};
    const Vec3 hit{0, 19, 26}; // below and in front: the push lifts it away from the hero
    EXPECT_EQ(heli->sendMessage("MoveTowardsPlayer", ropeCatchArg(hero, hit)), 1);
    EXPECT_FALSE(animator->enabled());
    EXPECT_FALSE(path->activeSelf());
    EXPECT_EQ(moving->TargetPosition, hero);
    EXPECT_TRUE(moving->CanMoveToPlayer);
    EXPECT_FALSE(body->isKinematic);
    // Forces become velocity only when physics steps, so a few frames have to pass before it is
    // read.
    run(2 * kFrame);
    // The pull alone would give (target - position) * 500 / mass = (0, -100, -150).
    const Vec3 v = body->velocity();
    EXPECT_LT(v.z, -100) << "pulled toward the hero";
    // The pull alone would leave y at -100, so a value above -50 proves that the push added lift.
    // The limit on z leaves room for the push to take back up to 50 of the 150.
    EXPECT_GT(v.y, -50) << "lifted by the push";

    // With the two frames above, this is about 0.48 s after the catch and the rope must still be
    // there; the next 0.1 s crosses the half second.
    run(0.45f);
    EXPECT_EQ(launcher->resets, 0);
    run(0.1f);
    EXPECT_EQ(launcher->resets, 1);
}

TEST_F(Freeze, TutorialKeepsTheHelicopterPathAndABadArgumentPullsNothing) {
    levelState(8);
    game->IsTutorialMode = true;
    auto* path = engine.createObject("HelicopterPath");
    auto* levelData = engine.createObject("Level8")->addComponent<LevelsData>();
    levelData->setEnabled(false);
    levelData->HelicopterPath = path->handle();
    fc::GameObject* heli = engine.createObject("Helicopter");
    // No rigid body is added, so the direct call further down meets that error.
    auto* moving = heli->addComponent<HelicopterMoving>();
    // Two numbers cannot make a position, so the message must be rejected before any pull starts.
    heli->sendMessage("MoveTowardsPlayer", std::string("{\"targetPosition\": [1, 2]}"));
    EXPECT_TRUE(log.has(fc::LogLevel::Error, "HelicopterMoving on \"Helicopter\""));
    EXPECT_FALSE(moving->CanMoveToPlayer);
    // Drops the error of the bad argument, so the last check can only be met by the direct call.
    log.clear();
    // Skips the argument parsing, so the path staying visible is due to tutorial mode and not to a
    // rejected message.
    moving->MoveTowardsPlayer({}, {});
    EXPECT_TRUE(path->activeSelf());
    EXPECT_TRUE(log.has(fc::LogLevel::Error, "no rigid body"));
}
