// Procedural bodies: every look gets a complete humanoid that stands on the ground at its
// height; heroes differ and wear a cape or an emblem; reskins keep the skeleton.
#include "CharacterTestRig.h"

#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"

#include <set>

namespace fc::test {
namespace {

// Lowest and highest world height reached by the body's meshes (their unit shapes scaled).
std::pair<float, float> verticalExtent(GameObject& root) {
    // The limits start inverted, so the first corner replaces both.
    float lo = 1e9f, hi = -1e9f;
    for (MeshRenderer* r : root.getComponentsInChildren<MeshRenderer>()) {
        const Mat4 m = r->transform().localToWorld();
        // Capsule and cylinder meshes are taken as two units tall, from -1 to 1, and other shapes
        // as one unit. Treating them alike would misjudge limbs by half their length.
        const float half = r->mesh == "capsule" || r->mesh == "cylinder" ? 1.0f : 0.5f;
        // All eight corners of the unit box go through the world matrix, because a rotated part
        // can have any of them as its lowest or highest point.
        for (float sx : {-0.5f, 0.5f})
            for (float sy : {-half, half})
                for (float sz : {-0.5f, 0.5f}) {
                    const float y = Vec3(m * Vec4(sx, sy, sz, 1)).y;
                    lo = std::min(lo, y), hi = std::max(hi, y);
                }
    }
    return {lo, hi};
}

// Returns the colour of the first renderer whose object has this name, or transparent black when
// there is none, so a missing part does not stop the test here.
Color colorOf(GameObject& root, const char* part) {
    for (MeshRenderer* r : root.getComponentsInChildren<MeshRenderer>(true))
        if (r->gameObject().name == part) return r->material().color;
    return {0, 0, 0, 0};
}

TEST(CharacterBody, EveryLookIsACompleteHumanoidStandingAtItsHeight) {
    CharacterRig rig;
    for (const CharacterLook& look : characterLooks()) {
        SCOPED_TRACE(look.name);
        GameObject* o = createCharacter(rig.engine, look.name);
        auto* animator = o->getComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        // Runs over the enum up to Count, so a newly added bone is demanded of each look without
        // touching this test.
        for (int b = 0; b < static_cast<int>(HumanBone::Count); ++b) {
            Transform* t = animator->boneTransform(static_cast<HumanBone>(b));
            ASSERT_NE(t, nullptr) << humanBoneName(static_cast<HumanBone>(b));
            EXPECT_TRUE(t->isChildOf(o->transform()));
        }
        // Bounds of unit shapes overestimate rotated parts a little; the feet sit on the
        // ground and the crown is within a few centimetres of the look's height.
        const auto [lo, hi] = verticalExtent(*o);
        EXPECT_NEAR(lo, 0.0f, 0.03f);
        EXPECT_NEAR(hi, look.height, 0.07f);
        EXPECT_GT(o->getComponentsInChildren<MeshRenderer>().size(), 20u);
    }
}

TEST(CharacterBody, HeroesWearDistinctSuitsWithACapeOrEmblem) {
    CharacterRig rig;
    std::set<std::tuple<int, int, int>> suits;
    for (int id = 1; id <= 5; ++id) {
        const CharacterLook& look = heroLook(id);
        GameObject* o = createCharacter(rig.engine, look.name);
        const Color c = colorOf(*o, "Torso");
        // Colours are compared in steps of 0.05 per channel, so suits must differ by more than a
        // rounding error: 0.52 and 0.54 both become 10, while 0.56 becomes 11.
        suits.insert(
            {static_cast<int>(c.r * 20), static_cast<int>(c.g * 20), static_cast<int>(c.b * 20)});
        // The cloth object must exist on a hero without a cape too; whether it is worn shows only
        // in its active flag, read below.
        GameObject* cloth = o->transform().find("Body/Hips/Spine/Chest/UpperChest/Cape/CapeCloth")
                                ? &o->transform()
                                       .find("Body/Hips/Spine/Chest/UpperChest/Cape/CapeCloth")
                                       ->gameObject()
                                : nullptr;
        ASSERT_NE(cloth, nullptr);
        const bool cape = cloth->activeSelf();
        EXPECT_EQ(cape, look.hasCape()) << look.name;
        // The emblem is demanded only where the cape is off; a hero with both also passes.
        EXPECT_TRUE(cape || o->transform().find("Body/Hips/Spine/Chest/UpperChest/Emblem"))
            << look.name;
    }
    EXPECT_EQ(suits.size(), 5u);
}

TEST(CharacterBody, ChildrenAreSmallerThanAdultsWithLargerHeads) {
    CharacterRig rig;
    GameObject* man = createCharacter(rig.engine, "man1");
    GameObject* girl = createCharacter(rig.engine, "Girl");
    GameObject* boy = createCharacter(rig.engine, "Man");
    for (GameObject* child : {girl, boy}) {
        // Against a man of 1.8 m a child must stay under 1.26 m.
        EXPECT_LT(verticalExtent(*child).second, 0.7f * verticalExtent(*man).second);
        // The head bone's height as a share of the whole figure. A bone at 0.96 m on a 1.2 m child
        // gives 0.80, against 0.85 for one at 1.53 m on a 1.8 m man: the lower share leaves more
        // height for the head. World height serves directly because the bodies stand on y = 0.
        const float headShare = child->getComponentInChildren<Animator>()
                                    ->boneTransform(HumanBone::Head)
                                    ->position()
                                    .y /
                                verticalExtent(*child).second;
        const float adultShare =
            man->getComponent<Animator>()->boneTransform(HumanBone::Head)->position().y /
            verticalExtent(*man).second;
        EXPECT_LT(headShare, adultShare); // the head takes more of a child's height
    }
}

TEST(CharacterBody, HeroSkinRepaintsAndOtherLooksRebuildOnTheSameBones) {
    CharacterRig rig;
    GameObject* o = createCharacter(rig.engine, "hero1");
    auto* body = o->getComponent<CharacterBody>();
    auto* animator = o->getComponent<Animator>();
    // Held across both changes of look. Finding the same pointer afterwards shows that the bone
    // was kept and not replaced by a new one of the same name, so references to it stay good.
    Transform* hand = animator->boneTransform(HumanBone::RightHand);
    const Color before = colorOf(*o, "Torso");

    // The number selects the look by name: 2 becomes "hero2".
    body->SetHeroSkin(2);
    rig.run(0.1f);
    EXPECT_EQ(body->look, "hero2");
    EXPECT_NE(colorOf(*o, "Torso"), before);
    EXPECT_EQ(animator->boneTransform(HumanBone::RightHand), hand);

    body->SetLook("police1");
    rig.run(0.1f);
    EXPECT_EQ(animator->boneTransform(HumanBone::RightHand), hand);
    EXPECT_TRUE(o->transform().find("Body/Hips/Spine/Chest/UpperChest/Neck/Head/Cap"));
    EXPECT_FALSE(o->transform().find("Body/Hips/Spine/Chest/UpperChest/Emblem"));
    // The old parts are gone: one torso.
    int torsos = 0;
    // Each match adds 1, so a torso left behind by the previous look would make the count 2.
    for (MeshRenderer* r : o->getComponentsInChildren<MeshRenderer>(true))
        torsos += r->gameObject().name == "Torso";
    EXPECT_EQ(torsos, 1);

    // An unknown name must be reported and change nothing, so the look set before it stays.
    LogCapture log;
    body->SetLook("nobody");
    EXPECT_TRUE(log.has(LogLevel::Error, "nobody"));
    EXPECT_EQ(body->look, "police1");
}

TEST(CharacterBody, SceneComponentBuildsItsLookAtCreation) {
    CharacterRig rig;
    GameObject* o = rig.engine.createObject("walker");
    // Switched off before the component is added, so that look can be set first; activation then
    // builds the body from it. Added to an active object, the component could build before its
    // look was chosen.
    o->setActive(false);
    auto* body = o->addComponent<CharacterBody>();
    body->look = "woman1";
    o->setActive(true);
    // Checked without running a frame: activation alone must have built the body.
    ASSERT_TRUE(body->built());
    EXPECT_TRUE(o->transform().find("Body/Hips/Skirt"));

    LogCapture log;
    GameObject* bad = rig.engine.createObject("bad");
    bad->setActive(false);
    bad->addComponent<CharacterBody>()->look = "ghost";
    bad->setActive(true);
    EXPECT_TRUE(log.has(LogLevel::Error, "ghost"));
    // With no earlier look to keep, an unknown name falls back to man1 here, unlike SetLook, which
    // keeps the current one.
    EXPECT_EQ(bad->getComponent<CharacterBody>()->look, "man1");
}

} // namespace
} // namespace fc::test
