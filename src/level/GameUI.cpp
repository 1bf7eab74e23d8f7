/*
 * Keeps the map display in step with the hero. After each frame's movement the late hook places
 * the player icon and the mini-map camera above the map plane, using the hero's position and the
 * headings of the hero and the gameplay camera. ShowBigMap swaps the two maps, and the zoom
 * operations change the orthographic sizes. onStart must run first, because it fills the shared
 * icon handle and records the position to which the big-map camera returns.
 */
#include "level/GameUI.h"

#include "level/MoveMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

void GameUI::Panels::describe(fc::RecordBuilder<Panels>& r) {
    r.field("miniMap", &Panels::miniMap);
    r.field("bigMap", &Panels::bigMap);
    r.field("playerControls", &Panels::playerControls);
}

void GameUI::MapUI::describe(fc::RecordBuilder<MapUI>& r) {
    r.field("playerIcon", &MapUI::playerIcon);
    r.field("miniMapView", &MapUI::miniMapView);
    r.field("bigMapView", &MapUI::bigMapView);
    r.field("mapPlane", &MapUI::mapPlane);
}

// Fields and operations are registered under string names, so renaming a member here must keep its
// string or update whatever binds to it.
void GameUI::describe(fc::ClassBuilder<GameUI>& c) {
    c.field("panels", &GameUI::panels);
    c.field("mapUI", &GameUI::mapUI);
    c.field("player", &GameUI::player);
    c.field("camera", &GameUI::camera);
    c.field("gearst", &GameUI::gearst);
    c.field("thisAngle", &GameUI::thisAngle);
    c.field("bigMapStartPosition", &GameUI::bigMapStartPosition);
    c.op("ShowMiniMapUI", &GameUI::ShowMiniMapUI);
    c.op("ShowBigMap", &GameUI::ShowBigMap);
    c.op("MapSize", &GameUI::MapSize);
    c.op("MiniMapZoomIn", &GameUI::MiniMapZoomIn);
    c.op("MiniMapZoomOut", &GameUI::MiniMapZoomOut);
    c.op("ShowPlayerControls", &GameUI::ShowPlayerControls);
    c.op("HidePlayerControls", &GameUI::HidePlayerControls);
}

void GameUI::onStart() {
    instPlayerIcon = mapUI.playerIcon;
    if (fc::Camera* big = mapUI.bigMapView.get()) bigMapStartPosition = big->transform().position();
}

void GameUI::onLateFrame() {
    ShowMiniMapUI();
}

void GameUI::ShowMiniMapUI() {
    fc::GameObject* hero = player.get();
    fc::GameObject* plane = mapUI.mapPlane.get();
    if (!hero || !plane) return;
    const fc::Vec3 p = hero->transform().position();
    const float mapY = plane->transform().position().y;
    // Heights are measured from the plane: with the plane at y = 2 the icon sits at 7 and the
    // mini-map camera at 12, so the camera looks down on the icon. The icon is placed before the
    // camera checks, so it follows the hero even when there is no mini-map camera.
    if (fc::GameObject* icon = instPlayerIcon.get())
        icon->transform().setPositionAndRotation(
            {p.x, mapY + kIconHeight, p.z},
            fc::fromEuler({90, hero->transform().eulerAngles().y, 0}));
    fc::Camera* mini = mapUI.miniMapView.get();
    fc::GameObject* view = camera.get();
    if (!mini || !view) return;
    // The map turns with the view; the negative orthographic size turns it back upright.
    mini->transform().setPositionAndRotation(
        {p.x, mapY + kMiniMapHeight, p.z},
        fc::fromEuler({90, view->transform().eulerAngles().y + 180, 0}));
}

void GameUI::ShowBigMap(int32_t active) {
    // Only the value 1 opens the big map; 0 or any other number brings back the mini-map.
    const bool big = active == 1;
    if (fc::Camera* bigView = mapUI.bigMapView.get()) {
        // The position is restored on opening and on closing, so the big map starts from the same
        // place each time.
        bigView->transform().setPosition(bigMapStartPosition);
        // Only the shown map draws: the big-map camera costs a full view per frame.
        bigView->setEnabled(big);
    }
    // Map dragging is enabled together with the big map and is off while the mini-map is shown.
    if (fc::GameObject* plane = mapUI.mapPlane.get())
        if (MoveMap* drag = plane->getComponent<MoveMap>()) drag->setEnabled(big);
    if (fc::GameObject* o = panels.bigMap.get()) o->setActive(big);
    if (fc::GameObject* o = panels.miniMap.get()) o->setActive(!big);
}

void GameUI::MapSize(float value) {
    if (fc::Camera* big = mapUI.bigMapView.get()) big->orthographicSize += value;
}

void GameUI::MiniMapZoomIn(float value) {
    fc::Camera* mini = mapUI.miniMapView.get();
    // Sizes are negative, so zooming in adds a positive value: -150 plus 20 gives -130. The limit
    // is tested before the step, so -110 plus 20 still goes through to -90, and further calls then
    // do nothing.
    if (mini && mini->orthographicSize < kZoomInLimit) mini->orthographicSize += value;
}

void GameUI::MiniMapZoomOut(float value) {
    fc::Camera* mini = mapUI.miniMapView.get();
    // The mirror case takes a negative value: -200 plus -20 gives -220, and steps stop once the
    // size is at or below -300.
    if (mini && mini->orthographicSize > kZoomOutLimit) mini->orthographicSize += value;
}
