/*
 * Places a UI image over a world object by projecting the target through the main camera and
 * converting pixels to canvas units. This happens in the late frame, and whenever a needed piece
 * is absent or the point is behind the camera the image stays where it last was. The start
 * position is captured once an image with a rect is known, and ClearTarget puts it back.
 */
#include "platform/kits/MapMarker.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace fc {
namespace {

UiRect* rectOf(const Handle<GameObject>& image) {
    GameObject* o = image.get();
    return o ? o->getComponent<UiRect>() : nullptr;
}

const Canvas* canvasAbove(const GameObject& o) {
    // Climbs from the object itself, so the nearest canvas wins.
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (const Canvas* c = t->gameObject().getComponent<Canvas>()) return c;
    return nullptr;
}

} // namespace

void MapMarker::describe(ClassBuilder<MapMarker>& c) {
    c.field("image", &MapMarker::image);
    c.field("imageName", &MapMarker::imageName);
    c.field("target", &MapMarker::target);
    c.field("targetOffset", &MapMarker::targetOffset);
    c.op("ClearTarget", &MapMarker::ClearTarget);
    c.op("Show", &MapMarker::Show);
    c.op("Hide", &MapMarker::Hide);
}

void MapMarker::onStart() {
    if (!image && !imageName.empty())
        if (GameObject* o = engine().findObject(imageName, true)) image = o->handle();
    // A position already kept by an earlier KeepImageStart call is not overwritten here.
    if (!startKept_) KeepImageStart();
}

void MapMarker::KeepImageStart() {
    // Without a rect nothing is stored and startKept_ stays false.
    if (const UiRect* r = rectOf(image)) {
        imageStart_ = r->position();
        startKept_ = true;
    }
}

void MapMarker::RestoreImageStart() {
    if (UiRect* r = rectOf(image)) r->setPosition(imageStart_);
}

void MapMarker::SetTarget(GameObject* object) {
    // Null drops the target but leaves the image in place; ClearTarget also moves it back.
    target = object ? object->handle() : Handle<GameObject>();
}

void MapMarker::ClearTarget() {
    target.reset();
    RestoreImageStart();
}

void MapMarker::Show() {
    if (GameObject* o = image.get(); o && !o->activeSelf()) o->setActive(true);
}

void MapMarker::Hide() {
    if (GameObject* o = image.get(); o && o->activeSelf()) o->setActive(false);
}

bool MapMarker::IsShown() const {
    const GameObject* o = image.get();
    // Needs every parent active as well, so an image can be switched on by Show and still not
    // count as shown.
    return o && o->activeInHierarchy();
}

// Visual only: the marker follows the target on screen; nothing reads its position back.
void MapMarker::onLateFrame() {
    GameObject* t = target.get();
    UiRect* rect = rectOf(image);
    if (!t || !rect || !IsShown()) return;
    const Camera* cam = Camera::main(engine());
    const Canvas* canvas = canvasAbove(rect->gameObject());
    if (!cam || !canvas) return;
    const Vec3 world = t->transform().position() + targetOffset;
    const Transform& eye = cam->transform();
    // A point behind the camera plane can still project to screen coordinates, which would put the
    // marker over something unrelated.
    if (glm::dot(world - eye.position(), eye.forward()) <= 0) return; // behind the camera
    const Vec2 screen = engine().service<UiSystem>().screenSize();
    if (screen.x <= 0 || screen.y <= 0) return;
    const Vec3 px = cam->worldToScreen(world, screen.x, screen.y);
    const float scale =
        canvasScale(screen, canvas->referenceResolution, canvas->matchWidthOrHeight);
    // Canvas units from the rect's anchor (y up), for a rect directly under the canvas.
    const Vec2 fromBottomLeft = Vec2(px.x, screen.y - px.y) / scale;
    // The anchor's own place on the canvas is subtracted. On a 1920x1080 screen at scale 1.5,
    // pixel (960, 270) is (640, 540) from the bottom left; a centred anchor sits at (640, 360), so
    // the position is (0, 180).
    rect->setPosition(fromBottomLeft - rect->anchorMin * (screen / scale));
}

} // namespace fc
