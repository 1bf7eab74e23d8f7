// Pointer routing through real widgets: topmost target, canvas groups, sliders, holds,
// scrolling, the runner's tap, and the touch controls feeding named input.
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollArea.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TouchControls.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/ui.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fc {
namespace {

// Counts clicks through a named operation, as scene bindings do.
class Counter : public Component {
    FC_COMPONENT(Counter, Component)
public:
    int clicks = 0;
    float last = -1;
    void Click() { ++clicks; }
    void Value(float v) { last = v, ++clicks; }
};
void Counter::describe(ClassBuilder<Counter>& c) {
    c.op("Click", &Counter::Click);
    c.op("Value", &Counter::Value);
}

struct Ui : ::testing::Test {
    Engine engine;
    GameObject* canvas = nullptr;
    Counter* counter = nullptr;
    UiSystem& ui = engine.service<UiSystem>();
    void SetUp() override {
        registerUiClasses();
        registerClass<Counter>();
        canvas = engine.createObject("Canvas");
        canvas->addComponent<Canvas>();
        counter = engine.createObject("Counter")->addComponent<Counter>();
        ui.layout(1920, 1080); // reference size: pixels are canvas units
    }
    // A rect at centre (x, y) pixels from the top-left.
    GameObject* widget(const char* name, Vec2 centre, Vec2 size, GameObject* parent = nullptr) {
        GameObject* o = engine.createObject(name, &(parent ? parent : canvas)->transform());
        auto* r = o->addComponent<UiRect>();
        r->anchorMin = r->anchorMax = {0, 1};
        const Vec2 parentTopLeft = parent ? ui.nodeOf(parent)->lo : Vec2(0);
        r->setPosition({centre.x - parentTopLeft.x, -(centre.y - parentTopLeft.y)});
        r->size = size;
        ui.layout(1920, 1080);
        return o;
    }
    Button* button(const char* name, Vec2 centre, Vec2 size, GameObject* parent = nullptr) {
        GameObject* o = widget(name, centre, size, parent);
        o->addComponent<Image>();
        auto* b = o->addComponent<Button>();
        b->onClick.push_back({counter->gameObject().handle(), "Counter.Click", nullptr});
        return b;
    }
    void click(Vec2 p) {
        ui.pointerDown(1, p);
        ui.pointerUp(1, p);
    }
};

TEST_F(Ui, TheTopmostTargetTakesThePointer) {
    Button* under = button("Under", {500, 500}, {200, 200});
    GameObject* cover = widget("Cover", {550, 500}, {100, 300});
    cover->addComponent<Image>();
    struct Case {
        Vec2 at;
        const char* hit;
        int clicks;
    } cases[] = {
        {{420, 500}, "Under", 1}, // only the button there
        {{550, 500}, "Cover", 1}, // the later sibling is on top and swallows it
        {{900, 900}, nullptr, 1}, // nothing there
        {{599, 401}, "Cover", 1}, // edges belong to the rect
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        GameObject* hit = ui.hitTest(c.at);
        EXPECT_EQ(hit ? hit->name : "(none)", c.hit ? c.hit : "(none)");
        click(c.at);
        EXPECT_EQ(counter->clicks, c.clicks);
    }
    Image* coverImage = cover->getComponent<Image>();
    ASSERT_NE(coverImage, nullptr);
    coverImage->raycastTarget = false; // decoration only
    click({550, 500});
    EXPECT_EQ(counter->clicks, 2);
    under->interactable = false;
    click({420, 500});
    EXPECT_EQ(counter->clicks, 2);
}

// A widget's rect position and its transform's local x and y are one position: writing
// either moves the drawn rect, its children and its hit area there, and a shake or a tween
// of the transform offsets from it and comes back.
TEST_F(Ui, RectPositionAndLocalPositionAreOnePosition) {
    Button* b = button("B", {500, 500}, {200, 200});
    auto* rect = b->gameObject().getComponent<UiRect>();
    GameObject* icon = widget("Icon", {500, 500}, {50, 50}, &b->gameObject());
    EXPECT_EQ(b->transform().localPosition(), Vec3(500, -500, 0));

    b->transform().setLocalPosition({530, -520, 5}); // canvas units: y up, z kept aside
    EXPECT_EQ(rect->position(), Vec2(530, -520));
    ui.layout(1920, 1080);
    EXPECT_EQ(ui.nodeOf(&b->gameObject())->lo, Vec2(430, 420));
    EXPECT_EQ(ui.nodeOf(icon)->lo, Vec2(505, 495));
    click({625, 615}); // inside the moved rect, outside the old one
    EXPECT_EQ(counter->clicks, 1);

    rect->setPosition({500, -500});
    EXPECT_EQ(b->transform().localPosition(), Vec3(500, -500, 5));
    GameObject* plain = engine.createObject("NoRect", &b->gameObject().transform());
    plain->transform().setLocalPosition({10, 0, 0});
    ui.layout(1920, 1080);
    EXPECT_EQ(ui.nodeOf(&b->gameObject())->lo, Vec2(400, 400));
    EXPECT_EQ(ui.nodeOf(plain)->lo, Vec2(410, 400)); // a rect-less child fills, offset too

    Tweens& tweens = Tweens::of(engine);
    tweens.shakePosition(b->transform(), 0.5f, Vec3(40), 10, 90);
    bool moved = false;
    for (int i = 0; i < 40; ++i) {
        engine.frame(1.0f / 60);
        moved = moved || rect->position() != Vec2(500, -500);
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(rect->position(), Vec2(500, -500));
    tweens.moveLocalX(b->transform(), 800, 0.25f);
    for (int i = 0; i < 20; ++i)
        engine.frame(1.0f / 60);
    EXPECT_EQ(rect->position(), Vec2(800, -500));
    ui.layout(1920, 1080);
    EXPECT_EQ(ui.nodeOf(&b->gameObject())->lo, Vec2(700, 400));
}

// In a file the rect's "position" field places the object; a template copy's own position
// wins over the one its root rect was made with.
TEST(UiFile, TheRectsPositionFieldPlacesTheObjectAndACopysPositionWins) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "fc_ui_rect_file";
    fs::remove_all(dir);
    fs::create_directories(dir / "templates");
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "templates" / "Card.json")
        << R"({"name": "Card", "components": [{"type": "UiRect", "fields": {"position": [100, 50]}}]})";
    std::ofstream(dir / "scenes" / "a.json") << R"({"name": "A", "objects": [
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Grid", "position": [0, 0, 3],
           "components": [{"type": "UiRect", "fields": {"position": [5375, 0]}}]},
          {"template": "Card", "id": "c", "position": [7, 8, 0]},
          {"template": "Card", "id": "d"}]}]})";
    std::ofstream(dir / "scenes" / "build.json")
        << R"({"scenes": [{"index": 0, "name": "A", "file": "a.json"}]})";
    registerUiClasses();
    {
        Engine engine{EngineConfig{dir, {}, 1}};
        std::vector<std::string> errors;
        ASSERT_TRUE(engine.scenes().readBuildList(dir / "scenes" / "build.json", errors));
        ASSERT_TRUE(engine.scenes().loadNow(0));
        GameObject* grid = engine.findObject("Grid");
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->transform().localPosition(), Vec3(5375, 0, 3));
        std::vector<Vec2> cards;
        for (const Transform* t : engine.findObject("Canvas")->transform().children())
            if (t->gameObject().name == "Card")
                cards.push_back(t->gameObject().getComponent<UiRect>()->position());
        EXPECT_EQ(cards, (std::vector<Vec2>{{7, 8}, {100, 50}}));
    }
    fs::remove_all(dir);
}

TEST_F(Ui, ClickNeedsDownAndUpOnTheButton) {
    button("B", {500, 500}, {200, 200});
    ui.pointerDown(1, {500, 500});
    ui.pointerUp(1, {1500, 500}); // dragged off
    EXPECT_EQ(counter->clicks, 0);
    ui.pointerDown(2, {1500, 500});
    ui.pointerUp(2, {500, 500}); // began elsewhere
    EXPECT_EQ(counter->clicks, 0);
}

TEST_F(Ui, CanvasGroupsBlockOrLetThrough) {
    button("Back", {500, 500}, {400, 400});
    GameObject* panel = widget("Panel", {500, 500}, {300, 300});
    auto* group = panel->addComponent<CanvasGroup>();
    button("Front", {500, 500}, {100, 100}, panel);
    click({500, 500});
    EXPECT_EQ(counter->clicks, 1); // the front button

    group->interactable = false; // still catches pointers, so the back gets nothing
    click({500, 500});
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(ui.hitTest({500, 500})->name, "Front");

    group->blocksRaycasts = false; // pointers pass through to the back button
    click({500, 500});
    EXPECT_EQ(counter->clicks, 2);

    group->blocksRaycasts = true, group->interactable = true, group->alpha = 0.5f;
    ui.buildDrawList(1920, 1080);
    EXPECT_FLOAT_EQ(ui.nodeOf(engine.findObject("Front"))->alpha, 0.5f);
}

TEST_F(Ui, WorksAtTimeScaleZero) {
    engine.time().timeScale = 0;
    button("Resume", {500, 500}, {200, 200});
    engine.frame(1.0f / 60);
    click({500, 500});
    EXPECT_EQ(counter->clicks, 1);
}

TEST_F(Ui, SliderFiresOnPointerAndCodeWritesOnlyOnChange) {
    GameObject* o = widget("Volume", {1000, 500}, {400, 40});
    auto* s = o->addComponent<Slider>();
    s->minValue = 0, s->maxValue = 10;
    s->onValueChanged.push_back({counter->gameObject().handle(), "Counter.Value", nullptr});
    std::vector<float> seen;
    s->listeners.push_back([&seen](float v) { seen.push_back(v); });

    s->setValue(4);
    EXPECT_EQ(counter->last, 4);
    s->setValue(4); // no change, no event
    EXPECT_EQ(counter->clicks, 1);
    s->setValue(25); // clamped
    EXPECT_EQ(s->value(), 10);
    s->setValueWithoutNotify(3);
    EXPECT_EQ(counter->clicks, 2);

    ui.pointerDown(1, {900, 500}); // a quarter along
    EXPECT_NEAR(s->value(), 2.5f, 1e-4);
    ui.pointerMove(1, {2000, 500}); // beyond the end
    EXPECT_EQ(s->value(), 10);
    ui.pointerUp(1, {2000, 500});
    EXPECT_EQ(seen, (std::vector<float>{4, 10, 2.5f, 10}));

    s->wholeNumbers = true;
    s->setValue(6.6f);
    EXPECT_EQ(s->value(), 7);
    EXPECT_TRUE(s->call("SetValue", 1.0f));
    EXPECT_EQ(counter->last, 1);
}

TEST_F(Ui, HoldButtonReportsDownAndUpAndHoldsItsInputButton) {
    engine.input().declareButton("RopeButton");
    GameObject* o = widget("Rope", {300, 800}, {150, 150});
    o->addComponent<Image>();
    auto* h = o->addComponent<HoldButton>();
    h->inputButton = "RopeButton";
    h->onPointerDown.push_back({counter->gameObject().handle(), "Counter.Click", nullptr});
    h->onPointerUp.push_back({counter->gameObject().handle(), "Counter.Click", nullptr});
    ui.pointerDown(3, {300, 800});
    engine.frame(1.0f / 60);
    EXPECT_TRUE(engine.input().held("RopeButton"));
    EXPECT_EQ(counter->clicks, 1);
    o->setActive(false); // hidden while held: it lets go
    engine.frame(1.0f / 60);
    EXPECT_FALSE(engine.input().held("RopeButton"));
    EXPECT_EQ(counter->clicks, 2);
    ui.pointerUp(3, {300, 800});
    EXPECT_EQ(counter->clicks, 2);
}

TEST_F(Ui, TouchStickAndDragAreaFeedTheAxes) {
    for (const char* a : {"MoveHorizontal", "MoveVertical", "RotateHorizontal", "RotateVertical",
                          "Mouse X", "Mouse Y"})
        engine.input().declareAxis(a);
    widget("Stick", {300, 800}, {200, 200})->addComponent<TouchStick>();
    widget("Look", {1400, 500}, {800, 800})->addComponent<TouchDragArea>()->sensitivity = 0.5f;
    ui.pointerDown(1, {300, 800});
    ui.pointerMove(1, {400, 750});  // right and up, beyond the edge
    ui.pointerDown(2, {1400, 500}); // a second finger
    ui.pointerMove(2, {1420, 500});
    engine.frame(1.0f / 60);
    const float h = engine.input().axis("MoveHorizontal"), v = engine.input().axis("MoveVertical");
    EXPECT_NEAR(std::hypot(h, v), 1, 1e-4);
    EXPECT_GT(h, 0);
    EXPECT_GT(v, 0);
    EXPECT_NEAR(engine.input().axis("RotateHorizontal"), 10, 1e-4);
    ui.pointerUp(1, {400, 750});
    engine.frame(1.0f / 60);
    EXPECT_EQ(engine.input().axis("MoveHorizontal"), 0);
    EXPECT_EQ(engine.input().axis("RotateHorizontal"), 0); // deltas last one frame
}

TEST_F(Ui, ScrollAreaDragsAndClampsItsContent) {
    GameObject* view = widget("Grid", {960, 540}, {400, 400});
    auto* scroll = view->addComponent<ScrollArea>();
    view->addComponent<Image>();
    GameObject* content = engine.createObject("Content", &view->transform());
    auto* r = content->addComponent<UiRect>();
    r->anchorMin = r->anchorMax = r->pivot = {0.5f, 1};
    r->size = {400, 1000};
    scroll->content = content->handle();
    ui.layout(1920, 1080);
    ui.pointerDown(1, {960, 600});
    ui.pointerMove(1, {960, 400}); // drag up 200: the content rises
    EXPECT_NEAR(r->position().y, 200, 1e-3);
    ui.pointerMove(1, {960, -2000}); // far beyond: stops at the content's bottom
    EXPECT_NEAR(r->position().y, 600, 1e-3);
    ui.pointerMove(1, {960, 5000}); // back past the top
    EXPECT_NEAR(r->position().y, 0, 1e-3);
    ui.pointerUp(1, {960, 5000});
}

TEST_F(Ui, TapGoesThroughRoutingAndReportsWhatIsInTheWay) {
    button("PauseButton", {100, 100}, {100, 100});
    std::string error;
    EXPECT_TRUE(ui.tap("PauseButton", error)) << error;
    EXPECT_EQ(counter->clicks, 1);
    GameObject* popup = widget("Popup", {960, 540}, {1920, 1080});
    popup->addComponent<Image>();
    EXPECT_FALSE(ui.tap("PauseButton", error));
    EXPECT_NE(error.find("Popup"), std::string::npos) << error;
    EXPECT_FALSE(ui.tap("Nobody", error));
    // Off any canvas there is no place to touch; the button is clicked as such.
    auto* loose = engine.createObject("Loose")->addComponent<Button>();
    loose->onClick.push_back({counter->gameObject().handle(), "Counter.Click", nullptr});
    EXPECT_TRUE(ui.tap("Loose", error));
    EXPECT_EQ(counter->clicks, 2);
}

TEST_F(Ui, DrawListHoldsVisibleWidgetsInOrder) {
    GameObject* a = widget("A", {100, 100}, {100, 100});
    a->addComponent<Image>()->color = {1, 0, 0, 1};
    GameObject* b = widget("B", {100, 100}, {100, 100});
    auto* img = b->addComponent<Image>();
    img->fillMethod = "horizontal";
    img->fillAmount = 0.25f;
    widget("Hidden", {500, 500}, {100, 100})->addComponent<Image>();
    engine.findObject("Hidden")->transform().setLocalScale({0, 0, 1});
    const UiDrawList& list = ui.buildDrawList(1920, 1080);
    ASSERT_EQ(list.vertices.size(), 8u);
    EXPECT_EQ(list.vertices[0].color.r, 1); // A first, under B
    EXPECT_NEAR(list.vertices[5].position.x - list.vertices[4].position.x, 25, 1e-3);
}

TEST_F(Ui, RoundedCornersKeepTheirRadiusInCanvasUnits) {
    GameObject* card = widget("Card", {600, 300}, {800, 120});
    auto* img = card->addComponent<Image>();
    img->sprite = "rounded";
    img->cornerRadius = 30;
    img->fillMethod = "horizontal";
    img->fillAmount = 0.5f;
    // At half the reference size a canvas unit is half a pixel; the shape is the whole rect,
    // not the filled part, and the radius does not grow with the width.
    const UiDrawList& list = ui.buildDrawList(960, 540);
    ASSERT_EQ(list.vertices.size(), 4u);
    const Vec4 shape = list.vertices[0].shape;
    EXPECT_NEAR(shape.x, 400, 1e-3);
    EXPECT_NEAR(shape.y, 60, 1e-3);
    EXPECT_NEAR(shape.z, 15, 1e-3);
    EXPECT_NEAR(list.vertices[1].position.x - list.vertices[0].position.x, 200, 1e-3);
}

} // namespace
} // namespace fc
