// The hero's cape as cloth on a real hero body: it hangs down the back at rest, trails
// behind the running body, stays out of the torso and legs, and stays under the main
// camera's line of sight to the head.
#include "CharacterTestRig.h"

#include "content/characters/CapeCloth.h"
#include "platform/render/Camera.h"
#include "platform/render/DynamicMeshRenderer.h"

namespace fc::test {
namespace {

struct CapeRig : CharacterRig {
    GameObject* hero = createCharacter(engine, "hero1");
    CapeCloth* cape = hero->getComponentInChildren<CapeCloth>();

    // Moves the hero by `velocity` (m/s) for `seconds`, turning it `turn` degrees a second;
    // `each` looks at every frame.
    template <class F>
    void carry(Vec3 velocity, float seconds, float turn, F each) {
        for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i) {
            Transform& t = hero->transform();
            t.setPosition(t.position() + velocity / 60.0f);
            t.setRotation(t.rotation() * fromEuler({0, turn / 60, 0}));
            engine.frame(1.0f / 60);
            each();
        }
    }
    void carry(Vec3 velocity, float seconds) {
        carry(velocity, seconds, 0, [] {});
    }
    // The hem's centre from the middle anchor, in the hero's frame (+z ahead).
    Vec3 hem() const {
        const ClothStrip& s = cape->strip();
        return glm::inverse(hero->transform().rotation()) *
               (s.point(s.settings().rows - 1, 1) - s.point(0, 1));
    }
};

TEST(CapeCloth, HangsDownTheBackAtRestAndTrailsWhenTheHeroRuns) {
    CapeRig rig;
    ASSERT_NE(rig.cape, nullptr);
    rig.run(1.5f);
    const float length = rig.cape->strip().settings().length;
    EXPECT_LT(rig.hem().y, -0.9f * length);
    EXPECT_NEAR(rig.hem().z, 0, 0.15f);
    // Drawn as a two-sided sheet in the look's cape colour.
    auto* sheet = rig.cape->gameObject().getComponent<DynamicMeshRenderer>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->mesh().vertices.size(), 2 * rig.cape->strip().points().size());
    EXPECT_GT(sheet->version(), 0u);
    EXPECT_NEAR(sheet->material.color.b, heroLook(1).cape.b, 1e-4f);

    rig.carry({0, 0, 8}, 1.5f); // a run ahead (+z)
    EXPECT_LT(rig.hem().z, -0.3f * length) << "it trails behind";
    EXPECT_LT(rig.hem().y, -0.3f * length) << "and still hangs";
}

TEST(CapeCloth, StaysOutOfTheTorsoAndLegsWhileRunningAndTurning) {
    CapeRig rig;
    rig.run(0.5f);
    float deepest = 1;
    auto check = [&] {
        const auto& pts = rig.cape->strip().points();
        for (size_t i = 3; i < pts.size(); ++i) // below the pinned row
            for (const ClothCapsule& k : rig.cape->colliders()) {
                const Vec3 ab = k.b - k.a;
                const float t =
                    std::clamp(glm::dot(pts[i] - k.a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
                deepest = std::min(deepest, glm::distance(pts[i], k.a + ab * t) / k.radius);
            }
    };
    // Backward into its own cape, then a sharp turn and a sprint.
    rig.carry({0, 0, -6}, 1, 0, check);
    rig.carry({3, 0, 3}, 1, 180, check);
    rig.carry({0, 0, 12}, 1, -90, check);
    EXPECT_GT(deepest, 0.98f);
}

// Falling fast, the air blows the cape up past the shoulders, into the view of a camera
// behind and above; it must stay under the camera's line of sight to the head.
TEST(CapeCloth, StaysUnderTheCameraLineOfSightToTheHead) {
    for (bool keepOut : {false, true}) {
        CapeRig rig;
        rig.cape->keepOutOfView = keepOut;
        GameObject* cam = rig.engine.createObject("Camera");
        cam->tag = "MainCamera";
        cam->addComponent<Camera>();
        rig.run(0.5f);
        float highest = -1;
        rig.carry({0, -15, 3}, 1.5f, 0, [&] {
            Vec3 head;
            ASSERT_TRUE(rig.cape->headCentre(head));
            // Follows 3 m behind and 1.5 m above, looking at the head.
            cam->transform().setPosition(head + Vec3(0, 1.5f, -3));
            cam->transform().lookAt(head);
            const Vec3 eye = cam->transform().position(), toEye = glm::normalize(eye - head);
            const Vec3 up = glm::normalize(cam->transform().up());
            for (const Vec3& p : rig.cape->strip().points())
                if (glm::dot(p - head, toEye) > 0)
                    highest = std::max(highest, glm::dot(p - head, up));
        });
        if (keepOut)
            EXPECT_LT(highest, 0.0f) << "nothing of the cape above the head's centre on screen";
        else
            EXPECT_GT(highest, 0.1f) << "the fall does blow the cape into view";
    }
}

} // namespace
} // namespace fc::test
