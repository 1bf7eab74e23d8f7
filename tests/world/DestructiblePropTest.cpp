// Destructible props in a small scene: the burn's two halves, the replacements at once, the
// break sound and events by kind, the pick-up drops from the pools, and the pool's ring.
#include "WorldFixture.h"

#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "world/BriefcasePop.h"
#include "world/CarDamage.h"
#include "world/CarHealthManager.h"
#include "world/DestructibleObject.h"
#include "world/DestructibleProp.h"
#include "world/IDestructable.h"

#include <functional>

namespace {

// Adds a prop builder to the shared fixture. The three copies have different names, so a test
// learns which replacement happened by counting Burnt(Clone), Frozen(Clone) or Broken(Clone).
struct Props : WorldFixture {
    // A whole prop with a burnt, a frozen and a broken copy; the broken copy is a loose box.
    DestructibleProp* prop(const char* name = "Bench", fc::Vec3 at = {0, 0, 0}) {
        fc::GameObject* o = engine.createObject(name);
        o->transform().setPosition(at);
        // A scale other than 1, so the burn test can see that the copy takes its scale from the
        // prop.
        o->transform().setLocalScale({2, 2, 2});
        auto* p = o->addComponent<DestructibleProp>();
        p->wood = true;
        p->fireEffect = codeTemplate({"Burnt"});
        p->iceEffect = codeTemplate({"Frozen"});
        // Pushes are read back as the velocity of this copy's rigid body. The burnt and frozen
        // templates have none, so a push test on a burn must swap the template first.
        p->objectToInstantiate = codeTemplate(
            {"Broken", {codeComponent<fc::BoxCollider>(), codeComponent<fc::Rigidbody>()}});
        return p;
    }
};

TEST_F(Props, EyeFireHeldForTwoSecondsBurnsOnceAndRaisesTheEventsTwice) {
    DestructibleProp* p = prop();
    p->fireObj = engine.createObject("Fire", &p->transform())->handle();
    // Called only to empty the clip list, so the check after the burn sees this burn's sound
    // alone.
    takeBreakClips();
    p->InstantiateFireProp();
    EXPECT_EQ(events["PropDestroyed"], 1) << "raised at the hit";
    EXPECT_TRUE(p->isBurned);
    // Together with the 0.06 s below this brackets the 0.7 s delay: nothing at 0.66 s, the copy at
    // 0.72 s. Hits that restarted the delay would push the copy to about 1.36 s.
    run(0.66f);
    for (int i = 0; i < 3; ++i)
        p->InstantiateFireProp(); // the beam keeps hitting while the burn is pending
    EXPECT_EQ(objectsNamed("Burnt(Clone)"), 0);
    run(0.06f);
    ASSERT_EQ(objectsNamed("Burnt(Clone)"), 1) << "the burnt copy 0.7 s after the first hit";
    EXPECT_FALSE(p->gameObject().activeSelf());
    EXPECT_FALSE(p->fireObj.get()) << "the fire on the prop is removed";
    EXPECT_FALSE(p->isBurned);
    EXPECT_EQ(p->replacement()->transform().localScale(), fc::Vec3(2));
    EXPECT_EQ(takeBreakClips(), std::vector<std::string>{"WoodBreakEffect"});
    // Runs to about 2.02 s after the first hit. Had the late hits at 0.66 s started burns of their
    // own, those would have ended near 1.36 s and shown here as extra copies or events.
    run(1.3f);
    EXPECT_EQ(objectsNamed("Burnt(Clone)"), 1);
    EXPECT_EQ(events["PropDestroyed"], 2);
    EXPECT_EQ(dropsShown(), 0) << "a burn never drops a pick-up";
}

TEST_F(Props, IceTutorialPropsIgnoreEyeFire) {
    DestructibleProp* p = prop();
    p->iceTutorial = true;
    p->InstantiateFireProp();
    // Longer than the 0.7 s burn delay, so a burn that was only postponed would be caught too.
    run(1);
    EXPECT_TRUE(p->gameObject().activeSelf());
    EXPECT_EQ(events["PropDestroyed"], 0);
}

TEST_F(Props, FreezeReplacesWithTheFrozenCopyAfterAPause) {
    DestructibleProp* p = prop();
    p->InstantiateIceProp();
    // A second hit while the freeze is pending must add neither a copy nor an event. Unlike a
    // burn, a freeze raises nothing at the hit; its one event comes later.
    p->InstantiateIceProp();
    EXPECT_EQ(events["PropDestroyed"], 0);
    run(0.72f);
    EXPECT_EQ(objectsNamed("Frozen(Clone)"), 1);
    EXPECT_EQ(events["PropDestroyed"], 1);
    EXPECT_FALSE(p->gameObject().activeSelf());
    EXPECT_TRUE(takeBreakClips().empty()) << "a freeze plays no break sound";
}

// A prop is replaced once: whatever comes second (a vehicle, a pending burn) does nothing.
TEST_F(Props, APropIsReplacedOnlyOnce) {
    // The two actions run back to back with no frame between them. A pending burn followed by a
    // car gives two events, one at the fire hit and one from the car, but a single copy.
    struct Case {
        const char* name;
        std::function<void(DestructibleProp&)> first, second;
        int copies, propEvents;
    } cases[] = {
        {"two cars", [](auto& p) { p.InstantiatePrefabWithoutForce(); },
         [](auto& p) { p.InstantiatePrefabWithoutForce(); }, 1, 1},
        {"run over, then a car", [](auto& p) { p.InstantiatePrefab(); },
         [](auto& p) { p.InstantiatePrefabWithoutForce(); }, 1, 1},
        {"burn pending, then a car", [](auto& p) { p.InstantiateFireProp(); },
         [](auto& p) { p.InstantiatePrefabWithoutForce(); }, 1, 2},
        {"rope, then a car",
         [](auto& p) {
             // The rope raises no event itself, and the car that follows finds the prop already
             // replaced, so this case expects none at all.
             p.InstabtiateWithForce({0, 0, -1});
         },
         [](auto& p) { p.InstantiatePrefabWithoutForce(); }, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Events add up over the life of the fixture, so each case has to start from an empty map.
        events.clear();
        DestructibleProp* p = prop();
        c.first(*p);
        c.second(*p);
        // Outlasts the burn delay, so a pending burn that the car failed to cancel would appear as
        // a second copy.
        run(1);
        EXPECT_EQ(objectsNamed("Broken(Clone)") + objectsNamed("Burnt(Clone)"), c.copies);
        EXPECT_EQ(events["PropDestroyed"], c.propEvents);
        // Leftover copies would be counted in the next case. Only clones without a parent are
        // removed, and the walk relies on destroy leaving the object list unchanged until later.
        for (const auto& o : engine.objects())
            if (o->name.ends_with("(Clone)") && o->transform().parent() == nullptr)
                engine.destroy(o.get());
        engine.destroy(&p->gameObject());
        // Gives the destroyed objects a frame to go before the next case counts by name.
        run(kFrame);
    }
}

TEST_F(Props, ACarWithoutABrokenCopyOnlyHidesTheProp) {
    DestructibleProp* p = prop();
    p->objectToInstantiate = {};
    // Capturing starts before the call, so an error logged for the empty template would be
    // counted.
    fc::LogCapture log;
    p->InstantiatePrefabWithoutForce();
    EXPECT_FALSE(p->gameObject().activeSelf());
    EXPECT_EQ(events["PropDestroyed"], 1);
    EXPECT_EQ(log.errorCount(), 0);
}

// The break sound is the first kind set; the events are every kind set.
TEST_F(Props, SoundAndEventsFollowTheKind) {
    // For example, car, isPoliceCar and steel together play only SteelBreakEffect but raise three
    // different events. Barrel and wood together share a single PropDestroyed, so two kinds do not
    // mean two events.
    struct Case {
        std::vector<bool DestructibleProp::*> flags;
        const char* clip; // "" for none
        std::map<std::string, int> raised;
    } cases[] = {
        {{&DestructibleProp::steel}, "SteelBreakEffect", {{"PropDestroyed", 1}}},
        {{&DestructibleProp::barrel, &DestructibleProp::wood},
         "WoodBreakEffect",
         {{"PropDestroyed", 1}}},
        {{&DestructibleProp::person, &DestructibleProp::isEnemy},
         "Scream",
         {{"CivilianKilled", 1}, {"EnemyKilled", 1}}},
        {{&DestructibleProp::car, &DestructibleProp::isPoliceCar, &DestructibleProp::steel},
         "SteelBreakEffect",
         {{"PropDestroyed", 1}, {"CarDestroyed", 1}, {"PoliceCarDestroyed", 1}}},
        {{&DestructibleProp::isPoliceMan, &DestructibleProp::person},
         "Scream",
         {{"CivilianKilled", 1}, {"PoliceManKilled", 1}}},
        {{}, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        DestructibleProp* p = prop();
        // The builder makes every prop wooden; left set, this flag would add its own sound and
        // event to the cases without wood.
        p->wood = false;
        for (auto flag : c.flags)
            p->*flag = true;
        events.clear();
        takeBreakClips();
        p->InstantiatePrefabWithoutForce();
        const std::vector<std::string> clips = takeBreakClips();
        EXPECT_EQ(clips, *c.clip ? std::vector<std::string>{c.clip} : std::vector<std::string>{});
        // Compares whole maps, so an unexpected event fails as well. Reading an event with []
        // beforehand would insert a zero entry and break the equality.
        EXPECT_EQ(events, c.raised);
    }
}

// With a chance of 1 every replacement but a burn drops a pick-up four times in five; a
// chance of 0 or less drops nothing.
TEST_F(Props, PickUpDropsByReplacementAndChance) {
    // The bounds surround the expected share: 0.8 for a chance of 1, and 0.8 / 4 = 0.2 for a
    // chance of 4.
    struct Case {
        const char* name;
        int32_t chance;
        std::function<void(DestructibleProp&)> replace;
        float lo, hi; // share of props that dropped one
    } cases[] = {
        {"run over", 1, [](auto& p) { p.InstantiatePrefab(); }, 0.72f, 0.88f},
        {"frozen", 1, [](auto& p) { p.InstantiateIceProp(); }, 0.72f, 0.88f},
        {"burnt", 1, [](auto& p) { p.InstantiateFireProp(); }, 0, 0},
        {"chance 4", 4, [](auto& p) { p.InstantiatePrefab(); }, 0.14f, 0.26f},
        {"chance 0", 0, [](auto& p) { p.InstantiatePrefab(); }, 0, 0},
        {"chance -3", -3, [](auto& p) { p.InstantiatePrefab(); }, 0, 0},
    };
    // For independent draws with a share of 0.8 or 0.2, the standard deviation over 400 props is
    // sqrt(0.8 * 0.2 / 400) = 0.02. The bounds lie three to four deviations out; fewer props would
    // need wider ones.
    constexpr int kProps = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen->PickupRandomChance = c.chance;
        int dropped = 0;
        for (int i = 0; i < kProps; ++i) {
            DestructibleProp* p = prop("Prop", {3, 0, 4});
            // Drops from earlier rounds stay active in the pools, so they are hidden first and
            // dropsShown counts this prop's drop alone.
            for (const auto& [tag, queue] : pooler->poolDictionary)
                for (const auto& o : queue.objects)
                    o->setActive(false);
            c.replace(*p);
            // Long enough for the delayed burn and freeze, so one loop serves the instant and the
            // delayed replacements.
            run(0.74f);
            ASSERT_FALSE(p->gameObject().activeSelf());
            dropped += dropsShown();
            if (dropsShown() == 1)
                for (const auto& [tag, queue] : pooler->poolDictionary)
                    for (const auto& o : queue.objects)
                        if (o->activeSelf()) {
                            // The drop appears one unit above the prop, which stands at (3, 0, 4).
                            EXPECT_EQ(o->transform().position(), fc::Vec3(3, 1, 4));
                        }
            // Removes the prop and its copy each round so 400 of them do not pile up. The
            // component is still read on the next line, so this order needs destroy to take effect
            // later.
            engine.destroy(&p->gameObject());
            if (fc::GameObject* copy = p->replacement()) engine.destroy(copy);
        }
        const float share = static_cast<float>(dropped) / kProps;
        EXPECT_GE(share, c.lo);
        EXPECT_LE(share, c.hi);
    }
}

TEST_F(Props, PushesGoOnTheCopysBody) {
    // A burnt car is thrown up and toward the hero (who stands at -z).
    DestructibleProp* car = prop("Car");
    // With wood cleared the car raises only CarDestroyed, which keeps PropDestroyed at zero for
    // the last check.
    car->wood = false;
    car->car = true;
    // The default burnt template has no rigid body to push, so the broken one stands in for it.
    car->fireEffect = car->objectToInstantiate;
    car->InstantiateFirePropInstantly();
    run(kFrame);
    const fc::Vec3 v = car->replacement()->getComponent<fc::Rigidbody>()->velocity();
    EXPECT_GT(v.y, 0);
    EXPECT_LT(v.z, 0);
    EXPECT_NEAR(v.x, 0, 1e-3f);

    // The rope's pull throws the broken copy along the pull's direction.
    DestructibleProp* crate = prop("Crate", {10, 0, 0});
    crate->InstabtiateWithForce({1, 0, 0});
    run(kFrame);
    EXPECT_GT(crate->replacement()->getComponent<fc::Rigidbody>()->velocity().x, 1);
    // One event from the instant burn, where a delayed burn raises its events twice.
    EXPECT_EQ(events["CarDestroyed"], 1);
    EXPECT_EQ(events["PropDestroyed"], 0) << "a rope pull raises no events";
}

TEST_F(Props, ABurntCopyWithABriefcaseShowsItAboveTheBody) {
    DestructibleProp* p = prop("Gangster", {4, 0, 6});
    // Undoes the builder's scale of 2, which would double the body's offset. At scale 1 the body
    // stands at (4 + 1, 0, 6), and the briefcase is expected 8 above it, at (5, 8, 6).
    p->transform().setLocalScale(fc::Vec3(1));
    p->fireEffect = codeTemplate({"BurntGangster",
                                  {codeComponent<BriefcasePop>()},
                                  {CodeObject("Body", {}, {}, {1, 0, 0}), CodeObject("Case")}});
    p->InstantiateFireProp();
    // Stops just after the copy appears and before its briefcase is due; the fields have to be
    // wired in that gap.
    run(0.72f);
    fc::GameObject* copy = p->replacement();
    ASSERT_NE(copy, nullptr);
    // Code templates carry no ids: the copy's fields are wired before the briefcase shows.
    auto* pop = copy->getComponent<BriefcasePop>();
    fc::GameObject* body = copy->child("Body");
    fc::GameObject* bag = copy->child("Case");
    pop->body = body->handle();
    pop->briefCase = bag->handle();
    // Hidden by hand, so finding it active later proves that the component showed it.
    bag->setActive(false);
    run(0.22f);
    EXPECT_TRUE(bag->activeSelf());
    EXPECT_EQ(bag->transform().parent(), nullptr);
    EXPECT_EQ(bag->transform().position(), fc::Vec3(5, 8, 6));
    EXPECT_TRUE(body->activeSelf());
    run(0.8f);
    EXPECT_FALSE(body->activeSelf()) << "the body is hidden 0.75 s later";
}

TEST_F(Props, ThePoolIsARingAndAnUnknownTagGivesNothing) {
    std::vector<fc::GameObject*> got;
    // One spawn more than the pool holds, so the last one has to reuse an object even though none
    // was given back.
    for (int i = 0; i < kPoolSize + 1; ++i)
        got.push_back(pooler->SpawnFromPool("Health", {1, 2, 3}, fc::Quat{1, 0, 0, 0}));
    EXPECT_EQ(got[kPoolSize], got[0]) << "the eleventh spawn is the first object";
    EXPECT_NE(got[1], got[0]);
    EXPECT_EQ(got[0]->transform().parent(), &pooler->transform());
    EXPECT_FALSE(got[0]->activeSelf()) << "the caller activates it";
    EXPECT_EQ(got[0]->transform().position(), fc::Vec3(1, 2, 3));

    fc::LogCapture log;
    EXPECT_EQ(pooler->SpawnFromPool("Shell", {}, fc::Quat{1, 0, 0, 0}), nullptr);
    EXPECT_TRUE(log.has(fc::LogLevel::Info, "Key Not Avalible"));
    // Looking up an unknown tag must not add an empty queue for it.
    EXPECT_EQ(pooler->poolDictionary.size(), 4u);
}

// The city carries thousands of these; none of them may cost a hook call a frame.
TEST(IdleCost, TheCitysDestructionComponentsHaveNoFrameHook) {
    // The class descriptions are read directly, so no engine or instance is needed.
    for (const fc::ClassInfo* c :
         {&DestructibleProp::staticClass(), &CarHealthManager::staticClass(),
          &CarDamage::staticClass(), &DestructibleObject::staticClass(),
          &IDestructable::staticClass()})
        EXPECT_EQ(c->hooks, 0u) << c->name;
}

} // namespace
