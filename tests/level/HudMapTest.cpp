// The mini-map and the big map: the icon and the top-down camera following the hero, the
// map's turn with the view, the picture drawn into the HUD panel, the big-map switch with
// its drag, and the zoom limits. Headless, through the real renderer and UI system.
#include "level/GameUI.h"
#include "level/MoveMap.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RecordingDevice.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMapLayer = 20;
constexpr float kFrame = 1.0f / 60;

bool sameRotation(const fc::Quat& a, const fc::Quat& b) {
    return std::abs(glm::dot(a, b)) > 0.9999f;
}

bool drawsTexture(const fc::UiDrawList& list, const char* texture) {
    return std::any_of(list.cmds.begin(), list.cmds.end(),
                       [&](const fc::UiDrawCmd& c) { return c.texture == texture; });
}

struct MapFixture : ::testing::Test {
    fc::Engine engine;
    GameUI* map = nullptr;
    fc::GameObject* hero = nullptr;
    fc::GameObject* view = nullptr;
    fc::GameObject* plane = nullptr;
    fc::GameObject* icon = nullptr;
    fc::Camera* mini = nullptr;
    fc::Camera* big = nullptr;
    MoveMap* drag = nullptr;
    fc::GameObject* miniPanel = nullptr;
    fc::GameObject* bigPanel = nullptr;
    const fc::Vec3 bigStart{10, 300, -5};

    fc::Camera* mapCamera(const char* name, float size, const char* texture) {
        auto* cam = engine.createObject(name)->addComponent<fc::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = size;
        cam->targetTexture = texture;
        cam->cullingMask = 1 << kMapLayer;
        cam->farClip = 500;
        return cam;
    }
    fc::GameObject* panel(const char* name, const char* texture, fc::GameObject* canvas) {
        fc::GameObject* o = engine.createObject(name, &canvas->transform());
        auto* r = o->addComponent<fc::UiRect>();
        r->anchorMin = r->anchorMax = r->pivot = {1, 1};
        r->size = {400, 400};
        o->addComponent<fc::Image>()->texture = texture;
        return o;
    }

    void SetUp() override {
        engine.input().declareAxis("Mouse X");
        engine.input().declareAxis("Mouse Y");
        hero = engine.createObject("Hero");
        hero->transform().setPosition({40, 2, 25});
        hero->transform().setEulerAngles({0, 30, 0});
        view = engine.createObject("GameplayCamera");
        auto* main = view->addComponent<fc::Camera>();
        main->cullingMask = ~(1 << kMapLayer); // the world view never shows map markers
        view->tag = "MainCamera";
        plane = engine.createObject("MapPlane");
        plane->transform().setPosition({0, -20, 0});
        icon = engine.createObject("PlayerIcon");
        icon->setLayer(kMapLayer);
        icon->addComponent<fc::MeshRenderer>();
        mini = mapCamera("MiniMapView", -150, "minimap");
        big = mapCamera("BigMapView", 400, "bigmap");
        big->transform().setPosition(bigStart);
        big->transform().setEulerAngles({90, 0, 0});
        drag = plane->addComponent<MoveMap>();
        drag->mapCamera = big->handleAs<fc::Camera>();
        drag->setEnabled(false);

        fc::GameObject* canvas = engine.createObject("Canvas");
        canvas->addComponent<fc::Canvas>();
        miniPanel = panel("MiniMap", "minimap", canvas);
        bigPanel = panel("BigMap", "bigmap", canvas);
        bigPanel->setActive(false);

        map = engine.createObject("GameUI")->addComponent<GameUI>();
        map->panels.miniMap = miniPanel->handle();
        map->panels.bigMap = bigPanel->handle();
        map->mapUI.playerIcon = icon->handle();
        map->mapUI.miniMapView = mini->handleAs<fc::Camera>();
        map->mapUI.bigMapView = big->handleAs<fc::Camera>();
        map->mapUI.mapPlane = plane->handle();
        map->player = hero->handle();
        map->camera = view->handle();
        engine.frame(kFrame);
    }
};

TEST_F(MapFixture, IconAndMiniMapCameraFollowTheHeroEachFrame) {
    EXPECT_EQ(GameUI::instPlayerIcon.get(), icon);
    for (const fc::Vec3& at : {fc::Vec3(40, 2, 25), fc::Vec3(-300, 60, 12)}) {
        hero->transform().setPosition(at);
        view->transform().setEulerAngles({15, 70, 0}); // pitch and roll of the view don't tilt it
        engine.frame(kFrame);
        EXPECT_EQ(icon->transform().position(), fc::Vec3(at.x, -15, at.z));
        EXPECT_TRUE(sameRotation(icon->transform().rotation(), fc::fromEuler({90, 30, 0})));
        EXPECT_EQ(mini->transform().position(), fc::Vec3(at.x, -10, at.z));
        EXPECT_TRUE(sameRotation(mini->transform().rotation(), fc::fromEuler({90, 250, 0})));
    }
}

// The map turns with the view: whatever lies ahead of the gameplay camera is at the top of
// the mini-map and what lies to its right is on the right, whichever way the camera faces.
TEST_F(MapFixture, TheMiniMapShowsWhatIsAheadOfTheViewAtTheTop) {
    for (float yaw : {0.0f, 90.0f, 225.0f, -40.0f}) {
        SCOPED_TRACE(yaw);
        view->transform().setEulerAngles({10, yaw, 0});
        engine.frame(kFrame);
        const fc::Vec3 at = hero->transform().position();
        const fc::Quat turn = fc::fromEuler({0, yaw, 0});
        const fc::Vec3 ahead = at + turn * fc::Vec3(0, 0, 50),
                       right = at + turn * fc::Vec3(50, 0, 0);
        const fc::Vec3 centre = mini->worldToScreen(at, 512, 512);
        const fc::Vec3 a = mini->worldToScreen(ahead, 512, 512);
        const fc::Vec3 r = mini->worldToScreen(right, 512, 512);
        EXPECT_NEAR(centre.x, 256, 0.5f);
        EXPECT_NEAR(centre.y, 256, 0.5f);
        EXPECT_NEAR(a.x, 256, 0.5f);
        EXPECT_LT(a.y, 256 - 40);
        EXPECT_GT(r.x, 256 + 40);
        EXPECT_NEAR(r.y, 256, 0.5f);
    }
}

// The mini-map's picture really is made: a view into its texture that contains the icon
// (and not the world view), and an image of that texture in the HUD panel.
TEST_F(MapFixture, TheMiniMapIsRenderedIntoTheHudPanel) {
    fc::Renderer& renderer = engine.service<fc::Renderer>();
    const fc::RenderFrame f = renderer.buildFrame(1280, 720);
    const auto miniView = std::find_if(f.views.begin(), f.views.end(), [](const fc::RenderView& v) {
        return v.target == "minimap";
    });
    ASSERT_NE(miniView, f.views.end());
    EXPECT_EQ(miniView->stats.instances, 1); // the icon under the map camera
    EXPECT_EQ(f.views.back().target, "");
    EXPECT_EQ(f.views.back().stats.instances, 0); // the world view culls the map layer

    const fc::UiDrawList& ui = engine.service<fc::UiSystem>().buildDrawList(1280, 720);
    EXPECT_TRUE(drawsTexture(ui, "minimap"));
    EXPECT_FALSE(drawsTexture(ui, "bigmap"));
    map->ShowBigMap(1);
    const fc::UiDrawList& bigUi = engine.service<fc::UiSystem>().buildDrawList(1280, 720);
    EXPECT_TRUE(drawsTexture(bigUi, "bigmap"));
    EXPECT_FALSE(drawsTexture(bigUi, "minimap"));

    fc::RecordingDevice device(1280, 720);
    renderer.attach(&device);
    engine.frame(kFrame);
    renderer.attach(nullptr);
    EXPECT_EQ(device.framesRendered(), 1);
    EXPECT_GT(device.lastStats().drawCalls, 0);
}

TEST_F(MapFixture, TheBigMapSwitchesPanelsAndDragsOnlyWhileShown) {
    fc::Input& in = engine.input();
    map->ShowBigMap(1);
    EXPECT_TRUE(bigPanel->activeSelf());
    EXPECT_FALSE(miniPanel->activeSelf());
    EXPECT_TRUE(drag->enabled());
    EXPECT_TRUE(big->enabled());
    in.addAxisDelta("Mouse X", 2);
    engine.frame(kFrame);
    const fc::Vec3 dragged = big->transform().position();
    EXPECT_LT(dragged.x, bigStart.x); // the map follows the finger: the camera goes the other way
    EXPECT_EQ(dragged.y, bigStart.y);

    map->ShowBigMap(0);
    EXPECT_EQ(big->transform().position(), bigStart);
    EXPECT_FALSE(bigPanel->activeSelf());
    EXPECT_TRUE(miniPanel->activeSelf());
    EXPECT_FALSE(drag->enabled());
    EXPECT_FALSE(big->enabled()); // a hidden big map draws nothing
    in.addAxisDelta("Mouse X", 2);
    engine.frame(kFrame);
    EXPECT_EQ(big->transform().position(), bigStart);

    in.addAxisDelta("Mouse Y", 1);
    map->ShowBigMap(1);
    engine.frame(kFrame);
    EXPECT_LT(big->transform().position().z, bigStart.z); // dragged up: the camera goes down
    map->ShowBigMap(1);                                   // opened again: back where it started
    EXPECT_EQ(big->transform().position(), bigStart);
}

TEST_F(MapFixture, BigMapSizeChangesByTheButtonsValue) {
    map->MapSize(50);
    map->MapSize(-120);
    EXPECT_FLOAT_EQ(big->orthographicSize, 330);
}

// The mini-map works with negative sizes: zooming in stops at -100 or above, zooming out at
// -300 or below (the check comes before the step, so one step may pass the limit).
TEST_F(MapFixture, MiniMapZoomStopsAtItsLimits) {
    struct Case {
        float size;
        bool zoomIn;
        float value;
        float expected;
    } cases[] = {
        {-150, true, 20, -130},   {-110, true, 20, -90},    {-100, true, 20, -100},
        {-90, true, 20, -90},     {-250, false, -20, -270}, {-290, false, -20, -310},
        {-300, false, -20, -300}, {-320, false, -20, -320},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << (c.zoomIn ? " in" : " out"));
        mini->orthographicSize = c.size;
        if (c.zoomIn)
            map->MiniMapZoomIn(c.value);
        else
            map->MiniMapZoomOut(c.value);
        EXPECT_FLOAT_EQ(mini->orthographicSize, c.expected);
    }
}

TEST(MapWithoutScene, MissingReferencesAreSkipped) {
    fc::Engine engine;
    auto* map = engine.createObject("GameUI")->addComponent<GameUI>();
    fc::GameObject* hero = engine.createObject("Hero");
    map->player = hero->handle(); // a hero but no map plane: nothing to place against
    engine.frame(kFrame);
    map->ShowBigMap(1);
    map->ShowBigMap(0);
    map->MapSize(10);
    map->MiniMapZoomIn(10);
    map->MiniMapZoomOut(-10);
    engine.frame(kFrame);
    EXPECT_FALSE(GameUI::instPlayerIcon);
}

} // namespace
