// Frame building without a device: culling, instancing, cameras and materials.
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/DynamicMeshRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

namespace fc {
namespace {

// Gives each test its own engine with one camera at the origin looking along +Z, so an object's z
// is its distance. No window or device is needed, because the tests inspect the RenderView that is
// built.
struct City : ::testing::Test {
    Engine engine;
    Camera* cam = nullptr;
    void SetUp() override {
        GameObject* c = engine.createObject("Cam");
        // Camera::main() finds cameras by this tag.
        c->tag = "MainCamera";
        cam = c->addComponent<Camera>();
    }
    MeshRenderer* box(Vec3 at, const char* mesh = "box", int layer = 0) {
        GameObject* o = engine.createObject("Box");
        o->transform().setPosition(at);
        o->setLayer(layer);
        auto* r = o->addComponent<MeshRenderer>();
        r->mesh = mesh;
        return r;
    }
    // Builds anew on each call, so a test can change the scene and compare the views before and
    // after.
    RenderView view() { return engine.service<Renderer>().buildView(*cam, 1280, 720, {}); }
};

TEST_F(City, RepeatedMeshesShareOneInstancedBatch) {
    // Twenty columns by ten rows, from x -10 to 9 and z 20 to 29, well inside the view so that
    // culling removes none. The ten different colours must not split the batch: colour belongs to
    // the instance.
    for (int i = 0; i < 200; ++i)
        box({static_cast<float>(i % 20) - 10, 0, 20 + static_cast<float>(i / 20)})
            ->setColor({0.1f * static_cast<float>(i % 10), 0, 0, 1});
    box({0, 0, 10}, "sphere");
    const RenderView v = view();
    // One draw for the 200 boxes and one for the sphere.
    EXPECT_EQ(v.stats.drawCalls, 2);
    EXPECT_EQ(v.stats.instances, 201);
    ASSERT_EQ(v.batches.size(), 2u);
    EXPECT_EQ(v.stats.triangles,
              200 * 12 + static_cast<int>(Renderer::meshData(Primitive::Sphere).triangleCount()));
}

TEST_F(City, CullsBehindBeyondFarMaskedAndLayerDistance) {
    cam->farClip = 100;
    cam->cullingMask = ~(1 << 3);
    // One entry per layer. Zero sets no limit of its own, as the drawn box on layer 0 shows.
    cam->layerCullDistances.assign(32, 0);
    cam->layerCullDistances[5] = 30;
    struct Case {
        Vec3 at;
        int layer;
        bool drawn;
    } cases[] = {
        {{0, 0, 10}, 0, true},    {{0, 0, -10}, 0, false}, // behind the camera
        {{0, 0, 150}, 0, false},  {{0, 0, 10}, 3, false},  // beyond the far plane; masked layer
        {{0, 0, 20}, 5, true},    {{0, 0, 50}, 5, false},  // within / beyond its layer distance
        {{200, 0, 10}, 0, false},                          // far off to the side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.z << " layer " << c.layer);
        GameObject* o = &box(c.at, "box", c.layer)->gameObject();
        EXPECT_EQ(view().stats.instances, c.drawn ? 1 : 0);
        // Switched off so that the next case counts its own box alone.
        o->setActive(false);
    }
}

// A unit box spans about 540 / distance pixels of radius on a 720-row, 60-degree view, so
// it drops out between 200 and 400 units while a big one at the same place stays.
TEST_F(City, PropsTooSmallOnScreenAreNotDrawn) {
    // Far enough that the far plane plays no part in the cases at 400.
    cam->farClip = 5000;
    // A unit box has a radius of 0.87, which makes 540 / 200 = 2.7 pixels at 200 and 1.35 at 400,
    // against a minimum of 2. An orthographic size of 200 gives 1.8 pixels a unit, so 1.56, which
    // passes the halved minimum of 1; a size of 1000 gives 0.31 and fails.
    struct Case {
        float distance, scale, minPixels;
        bool orthographic;
        float orthoSize;
        bool drawn;
    } cases[] = {
        {200, 1, 2, false, 0, true},  {400, 1, 2, false, 0, false},
        {400, 20, 2, false, 0, true}, {400, 1, 0, false, 0, true},    // the rule off
        {1, 50, 2, false, 0, true},   {1, 50, 1e6f, false, 0, true},  // the eye inside it
        {400, 1, 2, true, 200, true}, {400, 1, 2, true, 1000, false}, // maps: half the size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " scale " << c.scale << " min "
                                        << c.minPixels << " ortho " << c.orthoSize);
        engine.service<Renderer>().minPixelRadius = c.minPixels;
        cam->orthographic = c.orthographic;
        cam->orthographicSize = c.orthoSize;
        MeshRenderer* r = box({0, 0, c.distance});
        r->transform().setLocalScale(Vec3(c.scale));
        const RenderView v = view();
        EXPECT_EQ(v.stats.instances, c.drawn ? 1 : 0);
        // A box dropped for its size is counted as culled, just like one outside the view.
        EXPECT_EQ(v.stats.culled, c.drawn ? 0 : 1);
        r->gameObject().setActive(false);
    }
}

TEST_F(City, TransparentMaterialsDrawAfterOpaqueFarFirst) {
    box({0, 0, 5})->setColor({1, 0, 0, 0.5f});
    box({0, 0, 15})->setColor({0, 1, 0, 0.5f});
    box({0, 0, 10});
    const RenderView v = view();
    // Both see-through boxes share the second batch, so far before near is the order of the
    // instances inside it.
    ASSERT_EQ(v.batches.size(), 2u);
    EXPECT_FALSE(v.batches[0].transparent);
    ASSERT_TRUE(v.batches[1].transparent);
    EXPECT_EQ(v.batches[1].instances[0].color.g, 1); // the far one first
}

TEST_F(City, AFadedMeshDrawsSeeThroughAndKeepsItsMaterial) {
    MeshRenderer* r = box({0, 0, 10});
    r->setColor({0.2f, 0.4f, 0.6f, 1});
    // Scales the alpha that is drawn, 1 * 0.25, and leaves the other channels as they are.
    // Anything below 1 also moves the mesh to the transparent batches.
    r->opacity = 0.25f;
    const RenderView v = view();
    ASSERT_EQ(v.batches.size(), 1u);
    EXPECT_TRUE(v.batches[0].transparent);
    EXPECT_FLOAT_EQ(v.batches[0].instances[0].color.a, 0.25f);
    EXPECT_FLOAT_EQ(v.batches[0].instances[0].color.b, 0.6f);
    EXPECT_FLOAT_EQ(r->material().color.a, 1) << "the fade is not written into the material";
    r->opacity = 1;
    EXPECT_FALSE(view().batches[0].transparent);
}

TEST_F(City, MaterialSwapsChangeWhatIsDrawn) {
    MeshRenderer* r = box({0, 0, 10});
    r->setAllMaterials(Material{{0.6f, 0.8f, 1, 1}, "noise", {1, 1}, {0.5f, 0}, {0, 0, 0, 1}});
    // Replaces the offset of 0.5 that came with the material. The two are not added, hence 0.25 in
    // the instance and not 0.75.
    r->setTextureOffset({0.25f, 0});
    const RenderView v = view();
    ASSERT_EQ(v.batches.size(), 1u);
    EXPECT_EQ(v.batches[0].texture, "noise");
    EXPECT_FLOAT_EQ(v.batches[0].instances[0].uvTransform.z, 0.25f);
}

TEST_F(City, MainCameraIsFirstEnabledTaggedOne) {
    // A disabled camera is passed over even with the tag, and the enabled one has no tag yet, so
    // there is no main camera.
    cam->setEnabled(false);
    GameObject* other = engine.createObject("Other");
    auto* untagged = other->addComponent<Camera>();
    EXPECT_EQ(Camera::main(engine), nullptr);
    other->tag = "MainCamera";
    EXPECT_EQ(Camera::main(engine), untagged);
    cam->setEnabled(true);
    // Both cameras are now enabled and tagged; the one created first wins.
    EXPECT_EQ(Camera::main(engine), cam);
}

TEST_F(City, NegativeOrthographicSizeTurnsThePicture) {
    cam->orthographic = true;
    cam->transform().setPosition({0, 50, 0});
    // Looks straight down from a height of 50, as a map camera does.
    cam->transform().setEulerAngles({90, 0, 0});
    cam->orthographicSize = 10;
    const Vec3 a = cam->worldToScreen({5, 0, 5}, 100, 100);
    cam->orthographicSize = -10;
    const Vec3 b = cam->worldToScreen({5, 0, 5}, 100, 100);
    // The two points mirror each other about the picture's centre at 50. Five units at size 10 are
    // 25 pixels, so x is 75 and then 25. Both axes flip, which is a half turn and not a mirror
    // image.
    EXPECT_NEAR(a.x + b.x, 100, 1e-3);
    EXPECT_NEAR(a.y + b.y, 100, 1e-3);
    EXPECT_GT(a.x, 50); // +X is right on the normal map
}

TEST_F(City, TextureCamerasComeFirstAndHeadlessNothingIsDrawn) {
    GameObject* m = engine.createObject("MiniMap");
    auto* mini = m->addComponent<Camera>();
    mini->targetTexture = "minimap";
    mini->depth = -5;
    const RenderFrame f = engine.service<Renderer>().buildFrame(1280, 720);
    ASSERT_EQ(f.views.size(), 2u);
    EXPECT_EQ(f.views[0].target, "minimap");
    // The texture view has its own size and does not take the 1280 passed to buildFrame().
    EXPECT_EQ(f.views[0].width, 512);
    EXPECT_EQ(engine.service<Renderer>().device(), nullptr);
    engine.frame(1.0f / 60); // no device: a frame draws nothing and creates nothing
    EXPECT_EQ(engine.service<Renderer>().stats().drawCalls, 0);
}

// A mesh rewritten while playing draws as its own batch, tinted, with the version of its
// last change (so the device re-uploads it), and is culled like any other.
TEST_F(City, RewrittenMeshesDrawWithTheirVersionAndAreCulled) {
    GameObject* o = engine.createObject("Sheet");
    auto* d = o->addComponent<DynamicMeshRenderer>();
    d->material.color = {0.2f, 0.4f, 0.6f, 1};
    EXPECT_TRUE(view().batches.empty()) << "nothing drawn before it has a mesh";
    // Rewrites the same mesh in place and then calls changed(), which must come after the write so
    // that the new version stands for the finished data.
    auto sheetAt = [d](float z) {
        std::vector<Vec3> grid;
        // Points go in row by row, two to a row, matching the 2 columns and 3 rows passed to
        // buildSheet().
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c)
                grid.push_back({static_cast<float>(c), -static_cast<float>(r), z});
        buildSheet(d->mesh(), grid, 2, 3);
        d->changed();
    };
    sheetAt(10);
    RenderView v = view();
    ASSERT_EQ(v.batches.size(), 1u);
    // The batch points at the renderer's own mesh and not at a copy.
    EXPECT_EQ(v.batches[0].merged.get(), d->shared().get());
    EXPECT_EQ(v.batches[0].version, d->version());
    EXPECT_EQ(v.batches[0].instances[0].color.b, 0.6f);
    // Two quads of two triangles make 4, doubled for the back faces.
    EXPECT_EQ(v.stats.triangles, 8); // two quads, both sides
    sheetAt(-10);                    // behind the camera
    v = view();
    EXPECT_TRUE(v.batches.empty());
    EXPECT_EQ(v.stats.culled, 1);
}

TEST(Mesh, PrimitivesAreClosedAndBounded) {
    // Runs up to Count, so a primitive added before it is checked here without further work.
    for (int i = 0; i < static_cast<int>(Primitive::Count); ++i) {
        const auto p = static_cast<Primitive>(i);
        SCOPED_TRACE(primitiveName(p));
        const MeshData& m = Renderer::meshData(p);
        EXPECT_GT(m.triangleCount(), 0u);
        // An index past the vertices would make the device read outside the buffer.
        for (uint32_t idx : m.indices)
            ASSERT_LT(idx, m.vertices.size());
        for (const auto& v : m.vertices)
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
        EXPECT_EQ(primitiveFromName(primitiveName(p)), p);
    }
    // The capsule is 2 high and the sphere 1 across, both centred on the origin.
    EXPECT_NEAR(Renderer::meshData(Primitive::Capsule).boundsMax.y, 1.0f, 1e-4f);
    EXPECT_NEAR(Renderer::meshData(Primitive::Sphere).boundsMax.x, 0.5f, 1e-4f);
    // An unknown name gives an empty result and not some default shape.
    EXPECT_FALSE(primitiveFromName("teapot"));
}

} // namespace
} // namespace fc

TEST(RenderList, KeepsTheOrderOfAddingAcrossRemovalsAndIgnoresRepeats) {
    struct Item : fc::RenderListEntry {};
    Item a, b, c, d;
    fc::RenderList<Item> list;
    // The second add of b changes nothing: the list stays a, b, c and b keeps its place.
    for (Item* p : {&a, &b, &c, &b})
        list.add(p);
    list.remove(&b);
    list.remove(&b); // not in the list any more: nothing happens
    list.add(&d);
    EXPECT_EQ(list.items(), (std::vector<Item*>{&a, &c, &d}));
    list.remove(&a);
    // Once removed, an item has lost its old place, so a goes to the end behind d.
    list.add(&a);
    EXPECT_EQ(list.items(), (std::vector<Item*>{&c, &d, &a}));
    EXPECT_EQ(list.size(), 3u);
}
