#pragma once
// The UI service: lays out every canvas, builds the draw list and routes pointers (touch
// fingers and the mouse) to the topmost interactable widget. Pointer events are handled
// when they arrive, not in frame hooks, so the UI works at time scale 0. All of it is pure
// code and runs headless.
#include "platform/core/Handle.h"
#include "platform/ui/UiDraw.h"
#include "platform/ui/UiLayout.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fc {

class Engine;
class GameObject;
class Canvas;
class Component;
class UiWidget;

struct UiNode {
    GameObject* object = nullptr;
    UiBox canvasBox;        // pixels, y up from the bottom-left of the screen
    Vec2 lo{0}, hi{0};      // pixels, y down from the top-left
    Vec2 parentScale{1, 1}; // pixels per unit of the parent's rect
    float alpha = 1;
    bool interactable = true; // canvas groups allow pointer use
    bool blocks = true;       // canvas groups let it catch pointers
    Vec4 clip{0, 0, 0, 0};
    float scale = 1; // the canvas scale
};

class UiSystem {
public:
    explicit UiSystem(Engine& engine);

    struct CanvasList {
        void add(Canvas* c);
        void remove(Canvas* c);
        std::vector<Canvas*> items;
    } canvases;

    // Lays out for a screen of width x height pixels.
    void layout(int width, int height);
    const std::vector<UiNode>& nodes() const { return nodes_; }
    const UiNode* nodeOf(const GameObject* object) const;
    const UiDrawList& buildDrawList(int width, int height);
    // The screen size used for pointer events (the last drawn size; headless the app's).
    Vec2 screenSize() const;
    void markDirty() { dirty_ = true; }

    // Pointers, in pixels from the top-left. Down returns whether the UI caught it (a
    // widget or a blocking image was hit), so the caller does not also use it for looking.
    bool pointerDown(int id, Vec2 pixel);
    void pointerMove(int id, Vec2 pixel);
    void pointerUp(int id, Vec2 pixel);
    void cancelPointers();
    // The topmost object catching a pointer at `pixel`; null when none.
    GameObject* hitTest(Vec2 pixel);

    // The runner's tap: a pointer down and up at the centre of the active object named
    // `name`. Objects outside any canvas (no layout) get their button clicked directly.
    // False with `error` when nothing there takes the tap.
    bool tap(std::string_view name, std::string& error);

private:
    struct Capture {
        Handle<Component> handler;
        Vec2 last{0};
    };
    void visit(GameObject& o, const UiBox& parentLocal, const UiSpace& parentSpace, float alpha,
               bool interactable, bool blocks, Vec4 clip, float scale, bool isRoot);
    void relayout();
    int hitIndex(Vec2 pixel) const;
    UiWidget* handlerFor(int nodeIndex) const;

    Engine& engine_;
    std::vector<UiNode> nodes_;
    std::map<const GameObject*, size_t> index_;
    std::map<int, Capture> captures_;
    UiDrawList list_;
    int width_ = 0, height_ = 0;
    bool dirty_ = true;
};

} // namespace fc
