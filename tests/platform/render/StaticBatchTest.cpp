// Merged static meshes: grouping by cell and look, baked colours and uvs, culling per chunk,
// and the particle quads that share one mesh.
#include "platform/render/StaticBatch.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MergedMesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>

namespace fc {
namespace {

// The scale acts first and the move second, so the position is not stretched by the scale.
Mat4 at(Vec3 p, Vec3 scale = Vec3(1)) {
    return glm::scale(glm::translate(Mat4(1), p), scale);
}

Material look(Color c, const char* texture = "windows") {
    Material m;
    m.color = c;
    m.texture = texture;
    return m;
}

TEST(StaticBatch, OneChunkPerCellAndLook) {
    // Cells are 64 wide, so x 10 and x 50 both fall in cell 0.
    StaticBatch batch(64);
    batch.add(Primitive::Box, at({10, 0, 10}), look({1, 0, 0, 1}));
    batch.add(Primitive::Box, at({50, 0, 20}), look({0, 1, 0, 1}));            // same cell and look
    batch.add(Primitive::Box, at({10, 0, 12}), look({1, 1, 1, 1}, "asphalt")); // other texture
    // Cells round down: -10 / 64 gives -1. Rounding towards zero would merge this box with those
    // on the other side of the origin.
    batch.add(Primitive::Box, at({-10, 0, 10}), look({1, 0, 0, 1}));           // cell -1
    batch.add(Primitive::Box, at({12, 0, 12}), look({1, 0, 0, 0.5f}));         // see-through
    EXPECT_EQ(batch.pieceCount(), 5u);
    // Hands over the finished chunks and leaves the batch empty, which is why the pieces are
    // counted beforehand. Four chunks come from five pieces, as two share cell, texture and
    // opacity.
    const std::vector<MergedChunk> chunks = batch.take();
    EXPECT_EQ(batch.chunkCount(), 0u);
    ASSERT_EQ(chunks.size(), 4u);

    const auto both = std::find_if(chunks.begin(), chunks.end(), [](const MergedChunk& c) {
        return c.texture == "windows" && !c.transparent && c.cellX == 0;
    });
    ASSERT_NE(both, chunks.end());
    const MeshData& m = *both->mesh;
    // Two boxes of 12 triangles.
    EXPECT_EQ(m.triangleCount(), 24u);
    // Each piece keeps its own colour in the vertices.
    EXPECT_EQ(m.vertices.front().color, (Color{1, 0, 0, 1}));
    // Pieces are appended in the order they were added, so the first vertex is red and the last
    // green although both sit in one mesh.
    EXPECT_EQ(m.vertices.back().color, (Color{0, 1, 0, 1}));
    // From the first box's low corner, 10 - 0.5, to the second one's high corner, 50 + 0.5 in x
    // and 20 + 0.5 in z.
    EXPECT_EQ(m.boundsMin, Vec3(9.5f, -0.5f, 9.5f));
    EXPECT_EQ(m.boundsMax, Vec3(50.5f, 0.5f, 20.5f));

    const auto clear = std::find_if(chunks.begin(), chunks.end(),
                                    [](const MergedChunk& c) { return c.transparent; });
    ASSERT_NE(clear, chunks.end());
    // See-through chunks are left out of the shadows.
    EXPECT_FALSE(clear->castShadows);
    EXPECT_EQ(std::count_if(chunks.begin(), chunks.end(),
                            [](const MergedChunk& c) { return c.cellX == -1; }),
              1);
}

TEST(StaticBatch, BakesTextureScaleOffsetAndKeepsNormalsUnit) {
    StaticBatch batch;
    Material m = look({1, 1, 1, 1});
    m.textureScale = {2, 3};
    m.textureOffset = {0.5f, 0};
    // Stretched along x alone, so the normals have to come out at unit length in spite of an
    // uneven scale.
    batch.add(Primitive::Box, at({0, 0, 0}, {4, 1, 1}), m);
    const auto chunks = batch.take();
    ASSERT_EQ(chunks.size(), 1u);
    float maxU = 0, maxV = 0;
    for (const Vertex& v : chunks[0].mesh->vertices) {
        maxU = std::max(maxU, v.uv.x), maxV = std::max(maxV, v.uv.y);
        EXPECT_NEAR(glm::length(v.normal), 1, 1e-4f);
    }
    // The largest u of 1 becomes 1 * 2 + 0.5, and v becomes 1 * 3 + 0. Scale and offset are
    // already in the vertices.
    EXPECT_FLOAT_EQ(maxU, 2.5f);
    EXPECT_FLOAT_EQ(maxV, 3);
    EXPECT_FLOAT_EQ(chunks[0].mesh->boundsMax.x, 2);
}

struct Merged : ::testing::Test {
    Engine engine;
    Camera* cam = nullptr;
    void SetUp() override {
        GameObject* c = engine.createObject("Cam");
        cam = c->addComponent<Camera>();
        // Beyond the farthest box of the grid below, about 279 away at its corner, so chunks there
        // are culled for direction and not for distance.
        cam->farClip = 300;
    }
    RenderView view() { return engine.service<Renderer>().buildView(*cam, 1280, 720, {}); }
};

TEST_F(Merged, ACityGridCostsOneDrawPerVisibleChunk) {
    // 40 x 40 boxes 10 m apart around the camera: 25 cells of 64 m, one look.
    StaticBatch batch(64);
    // Centres run from -195 to 195. Rounded down, -195 / 64 is -4 and 195 / 64 is 3, which makes
    // eight cells along an axis.
    for (int x = 0; x < 40; ++x)
        for (int z = 0; z < 40; ++z)
            batch.add(Primitive::Box,
                      at({static_cast<float>(x * 10 - 195), 5, static_cast<float>(z * 10 - 195)},
                         {4, 10, 4}),
                      look({0.8f, 0.8f, 0.8f, 1}));
    auto* city = engine.createObject("City")->addComponent<MergedMesh>();
    // Chunk vertices are local to the object that draws them. The city stands at the origin, so
    // here they equal world positions.
    city->addChunks(batch.take());
    ASSERT_EQ(city->chunks().size(), 64u); // -195..195 spans cells -4..3 on each axis
    const RenderView v = view();
    EXPECT_EQ(v.stats.drawCalls, static_cast<int>(v.batches.size()));
    // A merged chunk is a batch of its own with a single instance, so the two counts agree.
    EXPECT_EQ(v.stats.instances, v.stats.drawCalls);
    EXPECT_GT(v.stats.culled, 10); // the chunks behind the camera
    EXPECT_LT(v.stats.drawCalls, 64 - 10);
    for (const Batch& b : v.batches)
        ASSERT_TRUE(b.merged);

    // Turned around, it sees the other half.
    cam->transform().setEulerAngles({0, 180, 0});
    const RenderView back = view();
    EXPECT_GT(back.stats.drawCalls, 10);
    // Compares mesh pointers: the first chunk drawn is a different one after the turn.
    EXPECT_NE(back.batches.front().merged, v.batches.front().merged);
    // A masked layer draws none of it.
    city->gameObject().setLayer(4);
    cam->cullingMask = ~(1 << 4);
    EXPECT_EQ(view().stats.drawCalls, 0);
}

TEST_F(Merged, ChildRenderersMergeIntoTheirRootsSpace) {
    GameObject* root = engine.createObject("Block");
    root->transform().setPosition({0, 0, 30});
    for (int i = 0; i < 3; ++i) {
        GameObject* o = engine.createObject("Tower");
        o->transform().setParent(&root->transform());
        o->transform().setLocalPosition({static_cast<float>(i * 3), 0, 0});
        o->addComponent<MeshRenderer>()->setColor({0.2f * static_cast<float>(i), 0, 0, 1});
    }
    auto* mm = root->addComponent<MergedMesh>();
    // Set before the first frame, because the merge happens on start.
    mm->mergeChildren = true;
    engine.frame(1.0f / 60); // merges on start
    // The three colours differ, but texture, opacity and cell are shared, so one chunk holds them.
    ASSERT_EQ(mm->chunks().size(), 1u);
    // The source renderers are switched off after the merge; left on, the towers would be drawn
    // twice.
    for (MeshRenderer* r : root->getComponentsInChildren<MeshRenderer>(true))
        EXPECT_FALSE(r->enabled());
    // Stored local to the root, drawn at the root's pose.
    EXPECT_FLOAT_EQ(mm->chunks()[0].mesh->boundsMin.z, -0.5f);
    RenderView v = view();
    ASSERT_EQ(v.batches.size(), 1u);
    // Three boxes of 12 triangles.
    EXPECT_EQ(v.stats.triangles, 36);
    // The last column of the matrix is the translation, here the root's own position.
    EXPECT_FLOAT_EQ(v.batches[0].instances[0].model[3].z, 30);
    // The chunk follows its root with no new merge, and it is culled by where it stands now.
    root->transform().setPosition({0, 0, -30}); // moved behind the camera
    v = view();
    EXPECT_EQ(v.stats.drawCalls, 0);
    EXPECT_EQ(v.stats.culled, 1);
}

TEST_F(Merged, ParticleSystemsShareAMeshPerLookAndCullOffScreen) {
    auto emitter = [this](Vec3 p, const char* texture) {
        GameObject* o = engine.createObject("Fx");
        o->transform().setPosition(p);
        auto* ps = o->addComponent<ParticleSystem>();
        ps->texture = texture;
        ps->simulate(0.5f);
        return ps;
    };
    emitter({0, 0, 10}, "soft");
    emitter({5, 0, 20}, "soft");
    emitter({-5, 0, 15}, "dots");
    emitter({0, 0, -30}, "soft"); // behind
    const RenderView v = view();
    // One mesh for each texture in view: the two soft systems ahead share theirs, and the one
    // behind is culled before it can add quads.
    ASSERT_EQ(v.fx.size(), 2u);
    EXPECT_EQ(v.stats.drawCalls, 2);
    EXPECT_EQ(v.stats.culled, 1);
    const auto soft =
        std::find_if(v.fx.begin(), v.fx.end(), [](const FxMesh& m) { return m.texture == "soft"; });
    ASSERT_NE(soft, v.fx.end());
    // Five particles from each system, with six indices to a quad, make 60.
    EXPECT_EQ(soft->indices.size(), 2 * 5 * 6u); // two systems, rate 10 for 0.5 s
}

} // namespace
} // namespace fc
