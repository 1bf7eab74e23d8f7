/*
 * Turns the canvases and their object trees into a flat list of nodes in paint order, and serves
 * both drawing and pointers from it. layout rebuilds nodes_ and index_ from scratch through the
 * recursive visit, parents before children. buildDrawList walks the list forwards and hitIndex
 * backwards, so what is painted last is hit first. Pointer calls lay out again before they test
 * anything. A press that finds a handler stores a capture under its pointer id, and later moves
 * and the release follow that capture, not whatever lies under the pointer.
 */
#include "platform/ui/UiSystem.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollArea.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiWidget.h"

#include <algorithm>

namespace fc {
namespace {

// A clip is {x, y, width, height} in top-left pixels; a width of 0 or less means no clip, and then
// the box alone becomes the clip.
Vec4 intersectClip(const Vec4& clip, Vec2 lo, Vec2 hi) {
    if (clip.z <= 0) return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    const float x0 = std::max(clip.x, lo.x), y0 = std::max(clip.y, lo.y);
    const float x1 = std::min(clip.x + clip.z, hi.x), y1 = std::min(clip.y + clip.w, hi.y);
    // The floor keeps an empty overlap from reading as no clip: a clip over x 0 to 100 and a box
    // over x 150 to 200 give 100 - 150 = -50, stored as width 0.001.
    return {x0, y0, std::max(x1 - x0, 0.001f), std::max(y1 - y0, 0.001f)};
}

bool insideClip(const Vec4& clip, Vec2 p) {
    return clip.z <= 0 ||
           (p.x >= clip.x && p.x <= clip.x + clip.z && p.y >= clip.y && p.y <= clip.y + clip.w);
}

// Checks only that the component is there, so a disabled canvas above still keeps a nested one
// from being a root.
bool hasCanvasAncestor(const GameObject& o) {
    for (const Transform* t = o.transform().parent(); t; t = t->parent())
        if (t->gameObject().getComponent<Canvas>()) return true;
    return false;
}

} // namespace

void UiSystem::CanvasList::add(Canvas* c) {
    if (std::find(items.begin(), items.end(), c) == items.end()) items.push_back(c);
}
void UiSystem::CanvasList::remove(Canvas* c) {
    std::erase(items, c);
}

UiSystem::UiSystem(Engine& engine) : engine_(engine) {}

Vec2 UiSystem::screenSize() const {
    // Until some layout has stored a size, the app's size stands in.
    if (width_ > 0 && height_ > 0) return {width_, height_};
    return {engine_.app().screenWidth, engine_.app().screenHeight};
}

void UiSystem::layout(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    nodes_.clear();
    index_.clear();
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases.items)
        if (c->isActiveAndEnabled() && !hasCanvasAncestor(c->gameObject())) roots.push_back(c);
    // Later roots end up on top, so a higher sortOrder wins; the stable sort keeps list order
    // between equals.
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    const Vec2 screen{width_, height_};
    for (Canvas* c : roots) {
        const float scale = canvasScale(screen, c->referenceResolution, c->matchWidthOrHeight);
        // The root box is the screen in canvas units: 1920 x 1080 pixels at scale 1.5 give 1280 x
        // 720, which the space below maps back to pixels.
        const UiBox root{{0, 0}, screen / scale};
        visit(c->gameObject(), root, UiSpace{{0, 0}, {scale, scale}}, 1, true, true, {0, 0, 0, 0},
              scale, true);
    }
    dirty_ = false;
}

void UiSystem::relayout() {
    const Vec2 s = screenSize();
    layout(static_cast<int>(s.x), static_cast<int>(s.y));
}

void UiSystem::visit(GameObject& o, const UiBox& parentLocal, const UiSpace& parentSpace,
                     float alpha, bool interactable, bool blocks, Vec4 clip, float scale,
                     bool isRoot) {
    // Leaves the whole subtree without nodes, so it is neither drawn nor hit and nodeOf returns
    // null for it.
    if (!o.activeInHierarchy() || o.isBeingDestroyed()) return;
    UiPlaced placed;
    if (isRoot) {
        placed.local = parentLocal;
        placed.space = parentSpace;
        placed.canvas = {parentSpace.map(parentLocal.min), parentSpace.map(parentLocal.max)};
    } else {
        UiRectSpec want;
        if (const UiRect* r = o.getComponent<UiRect>())
            want = r->layout();
        else {
            // No rect: fill the parent.
            const Vec3 s = o.transform().localScale(), at = o.transform().localPosition();
            // Anchors from 0 to 1 with no added size span the parent; the object's own offset and
            // scale still apply.
            want = {{0, 0}, {1, 1}, {0.5f, 0.5f}, {at.x, at.y}, {0, 0}, {s.x, s.y}};
        }
        placed = placeRect(parentLocal, parentSpace, want);
    }
    // Groups affect this object and all below it. Alphas multiply (0.5 inside 0.5 gives 0.25),
    // while a flag switched off above cannot be switched on again further down.
    for (const CanvasGroup* g : o.getComponents<CanvasGroup>()) {
        if (!g->isActiveAndEnabled()) continue;
        alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
        interactable = interactable && g->interactable;
        blocks = blocks && g->blocksRaycasts;
    }
    UiNode n;
    n.object = &o;
    n.canvasBox = placed.canvas;
    // Flips y, which swaps the edges: on a 720 pixel high screen a box with max.y 700 starts at
    // lo.y 20.
    n.lo = {placed.canvas.min.x, static_cast<float>(height_) - placed.canvas.max.y};
    n.hi = {placed.canvas.max.x, static_cast<float>(height_) - placed.canvas.min.y};
    n.parentScale = parentSpace.scale;
    n.alpha = alpha;
    n.interactable = interactable;
    n.blocks = blocks;
    n.clip = clip;
    n.scale = scale;
    // An index, not a pointer, because nodes_ may reallocate as it grows.
    index_[&o] = nodes_.size();
    nodes_.push_back(n);
    // Done after the node is stored, so a scroll area clips its children but not itself.
    if (const ScrollArea* s = o.getComponent<ScrollArea>(); s && s->isActiveAndEnabled())
        clip = intersectClip(clip, n.lo, n.hi);
    for (const Transform* child : o.transform().children())
        visit(child->gameObject(), placed.local, placed.space, alpha, interactable, blocks, clip,
              scale, false);
}

// The returned pointer lasts only until the next layout, which clears nodes_.
const UiNode* UiSystem::nodeOf(const GameObject* object) const {
    auto it = index_.find(object);
    return it == index_.end() ? nullptr : &nodes_[it->second];
}

const UiDrawList& UiSystem::buildDrawList(int width, int height) {
    layout(width, height);
    list_.clear();
    for (const UiNode& n : nodes_) {
        // Skips only this node's own widgets; its children have nodes of their own and are judged
        // separately.
        if (n.alpha <= 0 || n.hi.x <= n.lo.x || n.hi.y <= n.lo.y) continue;
        for (UiWidget* w : n.object->getComponents<UiWidget>()) {
            if (!w->isActiveAndEnabled()) continue;
            UiPaint p{list_, n.lo, n.hi, n.alpha, n.scale, n.clip};
            w->draw(p);
        }
    }
    return list_;
}

int UiSystem::hitIndex(Vec2 pixel) const {
    // Last painted first, so the first match is the topmost one.
    for (size_t i = nodes_.size(); i-- > 0;) {
        const UiNode& n = nodes_[i];
        if (!n.blocks || pixel.x < n.lo.x || pixel.x > n.hi.x || pixel.y < n.lo.y ||
            pixel.y > n.hi.y)
            continue;
        if (!insideClip(n.clip, pixel)) continue;
        for (const UiWidget* w : n.object->getComponents<UiWidget>())
            if (w->isActiveAndEnabled() && w->raycastTarget) return static_cast<int>(i);
    }
    return -1;
}

GameObject* UiSystem::hitTest(Vec2 pixel) {
    relayout();
    const int i = hitIndex(pixel);
    return i < 0 ? nullptr : nodes_[static_cast<size_t>(i)].object;
}

// Climbs from the hit object to the nearest enabled widget that handles pointers. That one
// decides: if it cannot be used now the result is null, and nothing further up gets the event. The
// climb ends at an object without a node, above the canvas.
UiWidget* UiSystem::handlerFor(int nodeIndex) const {
    for (const Transform* t = &nodes_[static_cast<size_t>(nodeIndex)].object->transform(); t;
         t = t->parent()) {
        const GameObject& o = t->gameObject();
        const UiNode* n = nodeOf(&o);
        if (!n) break;
        for (UiWidget* w : o.getComponents<UiWidget>())
            if (w->isActiveAndEnabled() && w->handlesPointer())
                return n->interactable && w->interactableNow() ? w : nullptr;
    }
    return nullptr;
}

bool UiSystem::pointerDown(int id, Vec2 pixel) {
    engine_.input().notePress(); // a touch anywhere counts, caught by a widget or not
    relayout();
    const int hit = hitIndex(pixel);
    if (hit < 0) return false;
    UiWidget* w = handlerFor(hit);
    // Caught but unhandled, as with a plain blocking image or a disabled button: still reported as
    // taken.
    if (!w) return true;
    // The handler always has a node (handlerFor found it through one).
    const UiNode* n = nodeOf(&w->gameObject());
    if (!n) return true;
    // Stored before the widget is called, and as a handle, since the widget may be gone by the
    // next event.
    captures_[id] = {w->handle(), pixel};
    w->pointerDown({id, pixel, {0, 0}, n->lo, n->hi, n->scale});
    return true;
}

void UiSystem::pointerMove(int id, Vec2 pixel) {
    auto it = captures_.find(id);
    if (it == captures_.end()) return;
    auto* w = dynamic_cast<UiWidget*>(it->second.handler.get());
    if (!w) {
        captures_.erase(it);
        return;
    }
    relayout();
    const UiNode* n = nodeOf(&w->gameObject());
    const Vec2 delta = pixel - it->second.last;
    // Updated even when the widget is disabled, so the first drag after it is enabled again does
    // not jump.
    it->second.last = pixel;
    if (n && w->isActiveAndEnabled()) w->pointerDrag({id, pixel, delta, n->lo, n->hi, n->scale});
}

void UiSystem::pointerUp(int id, Vec2 pixel) {
    auto it = captures_.find(id);
    if (it == captures_.end()) return;
    auto* w = dynamic_cast<UiWidget*>(it->second.handler.get());
    const Vec2 last = it->second.last;
    // Erased before the early returns and the callback, so the capture ends in every case; last is
    // copied first because erasing invalidates the iterator.
    captures_.erase(it);
    if (!w || !w->isActiveAndEnabled()) return;
    relayout();
    const UiNode* n = nodeOf(&w->gameObject());
    if (!n) return;
    // Released over the widget itself, or something inside it.
    bool inside = false;
    const int hit = hitIndex(pixel);
    if (hit >= 0)
        inside = nodes_[static_cast<size_t>(hit)].object->transform().isChildOf(w->transform()) ||
                 nodes_[static_cast<size_t>(hit)].object == &w->gameObject();
    w->pointerUp({id, pixel, pixel - last, n->lo, n->hi, n->scale}, inside);
}

void UiSystem::cancelPointers() {
    // Moved out first, so a widget that starts or ends a capture in its callback does not disturb
    // this loop.
    auto captures = std::move(captures_);
    captures_.clear();
    for (auto& [id, c] : captures)
        if (auto* w = dynamic_cast<UiWidget*>(c.handler.get()); w && w->isActiveAndEnabled())
            w->pointerUp({id, c.last, {0, 0}, {0, 0}, {0, 0}, 1}, false);
}

bool UiSystem::tap(std::string_view name, std::string& error) {
    relayout();
    GameObject* target = nullptr;
    for (const auto& o : engine_.objects())
        if (o->name == name && o->activeInHierarchy() && !o->isBeingDestroyed()) {
            // The first active match is kept until one with a node turns up, which then stays the
            // target.
            if (!target || (!nodeOf(target) && nodeOf(o.get()))) target = o.get();
            if (nodeOf(target) && target->getComponent<Button>()) break;
        }
    if (!target) {
        error = "no active object named \"" + std::string(name) + "\"";
        return false;
    }
    const UiNode* n = nodeOf(target);
    if (!n) {
        // Not on a canvas: there is no place to touch, so the button is clicked as such.
        Button* b = target->getComponent<Button>();
        if (b && b->click()) return true;
        error = "no active, interactable button on an object named \"" + std::string(name) + "\"";
        return false;
    }
    const Vec2 centre = (n->lo + n->hi) * 0.5f;
    const int hit = hitIndex(centre);
    UiWidget* w = hit >= 0 ? handlerFor(hit) : nullptr;
    // Accepts a handler that is the target, lies inside it, or contains it, such as a button whose
    // label was named.
    if (!w || !(w->gameObject().transform().isChildOf(target->transform()) ||
                &w->gameObject() == target || target->transform().isChildOf(w->transform()))) {
        // Built by appending: the one-expression form trips a false -Wrestrict in release.
        std::string msg(1, '"');
        msg += name;
        msg += "\" cannot be tapped: ";
        if (hit < 0)
            msg += "nothing catches a pointer there";
        else {
            msg += '"';
            msg += w ? w->gameObject().name : nodes_[static_cast<size_t>(hit)].object->name;
            msg += w ? "\" is on top of it" : "\" is on top or not interactable";
        }
        error = std::move(msg);
        return false;
    }
    // Both calls share this id, so the release finds the press's capture. They lay out again, so n
    // must not be used from here on; centre is a copy.
    constexpr int kTapPointer = -100;
    pointerDown(kTapPointer, centre);
    pointerUp(kTapPointer, centre);
    return true;
}

} // namespace fc
