// The five hero templates load, carry everything the controller needs, and walk.
#include "CoreFixture.h"

#include "app/Classes.h"
#include "content/characters/CharacterBody.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneFile.h"
#include "platform/kits/Ragdoll.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"

#include <string>

namespace herotest {
namespace {

// Runs the same load-and-walk check once for each integer parameter, which becomes the template
// name, so 3 loads "heroes/hero3". The constructor registers all classes first, so they are known
// by the time the test body instantiates a template.
class HeroTemplates : public HeroWorld, public ::testing::WithParamInterface<int> {
protected:
    HeroTemplates() { registerAllClasses(); }
};

TEST_P(HeroTemplates, LoadsWithItsCompanionsAndWalks) {
    const std::string look = "hero" + std::to_string(GetParam());
    ground();
    fc::TemplateRef ref = engine.templates().ref("heroes/" + look);
    fc::GameObject* o = engine.instantiate(ref, {0, 0, 0}, fc::Quat{1, 0, 0, 0});
    // An ASSERT, because each later step dereferences the loaded object.
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->tag, "Player");
    auto* tpc = o->getComponent<ThirdPersonController>();
    ASSERT_NE(tpc, nullptr);
    ASSERT_NE(o->getComponent<PlayerHealth>(), nullptr);
    EXPECT_EQ(o->getComponent<fc::CharacterBody>()->look, look);
    EXPECT_TRUE(tpc->footFire && tpc->trailObj && tpc->energy && tpc->health);
    EXPECT_TRUE(tpc->Rope && tpc->LineStartPoint && tpc->groundAttack);
    EXPECT_EQ(tpc->FootstepAudioClips.size(), 4u);
    EXPECT_FALSE(tpc->trailObj->activeSelf());
    FreeClimb* climb = o->getComponent<FreeClimb>();
    ASSERT_NE(climb, nullptr);
    EXPECT_TRUE(climb->headHitReff && climb->backRotationPoint && climb->headDownForward);

    // The links above are checked straight after loading; the ones below are checked after some
    // frames have run.
    run(0.3f);
    EXPECT_TRUE(tpc->anim && tpc->rb && tpc->AudioS && tpc->fClimb);
    EXPECT_TRUE(tpc->advancedRagdollController && tpc->advancedRagdollController->built());
    EXPECT_TRUE(tpc->HumanoidSpine);
    EXPECT_TRUE(tpc->IsGrounded);
    stick(1);
    run(1);
    // Settled walking covers about 7.8 units a second, so 3 leaves room for the speed to build up.
    EXPECT_GT(o->transform().position().z, 3.0f);
    EXPECT_NEAR(o->transform().position().y, 0, 0.1f);
}

// Range leaves out its end value, so this gives 1 to 5.
INSTANTIATE_TEST_SUITE_P(FiveLooks, HeroTemplates, ::testing::Range(1, 6));

} // namespace
} // namespace herotest
