#pragma once
// The map part of the gameplay HUD: each frame the player icon and the top-down mini-map
// camera follow the hero (the mini-map turns with the gameplay camera), and the map buttons
// switch to the big map and zoom either map.
//
// Scene needs (one GameUI on the gameplay canvas):
//   player: the hero's object; camera: the gameplay camera's object (its yaw turns the map);
//   mapUI.miniMapView: a Camera, orthographic with a negative size between -300 and -100
//     (a negative size turns the picture half a turn), targetTexture e.g. "minimap", culling
//     the map layers; an Image with texture "minimap" inside panels.miniMap shows it;
//   mapUI.bigMapView: a second orthographic Camera (targetTexture e.g. "bigmap") shown by an
//     Image inside panels.bigMap; its scene position is where ShowBigMap puts it back;
//   mapUI.mapPlane: the map plane object (y gives the map height), optionally with MoveMap;
//   mapUI.playerIcon: the icon over the hero, on a map layer: a flat marker in its local XY
//     plane (a quad, or a box scaled (s, s, thin)); the (90, yaw, 0) rotation lays it flat
//     with its local +Y along the hero's heading;
//   panels.miniMap / panels.bigMap / panels.playerControls: the panel objects;
//   map buttons bound to ShowBigMap(1 / 0), MapSize(+/-), MiniMapZoomIn(+), MiniMapZoomOut(-).
#include "platform/core/Component.h"
#include "platform/math/Math.h"

#include <cstdint>

namespace fc {
class Camera;
} // namespace fc

class GameUI : public fc::Component {
    FC_COMPONENT(GameUI, fc::Component)
public:
    struct Panels {
        fc::Handle<fc::GameObject> miniMap;
        fc::Handle<fc::GameObject> bigMap;
        fc::Handle<fc::GameObject> playerControls;
        static void describe(fc::RecordBuilder<Panels>& r);
    };
    struct MapUI {
        fc::Handle<fc::GameObject> playerIcon;
        fc::Handle<fc::Camera> miniMapView;
        fc::Handle<fc::Camera> bigMapView;
        fc::Handle<fc::GameObject> mapPlane; // its transform
        static void describe(fc::RecordBuilder<MapUI>& r);
    };

    Panels panels;
    MapUI mapUI;
    fc::Handle<fc::GameObject> player; // its transform
    fc::Handle<fc::GameObject> camera; // its transform
    int32_t gearst = 0;                // held; nothing reads it
    float thisAngle = -150;            // held; nothing reads it
    fc::Vec3 bigMapStartPosition{0};   // the big-map camera's position before the first frame

    // The player icon's object, shared by the scene's map users.
    static inline fc::Handle<fc::GameObject> instPlayerIcon;

    static constexpr float kIconHeight = 5;      // above the map plane
    static constexpr float kMiniMapHeight = 10;  // above the map plane
    static constexpr float kZoomInLimit = -100;  // zoom in only while the size is below
    static constexpr float kZoomOutLimit = -300; // zoom out only while the size is above

    void onStart() override;
    // Runs ShowMiniMapUI after the frame hooks, once the hero and the camera have moved.
    void onLateFrame() override;

    void ShowMiniMapUI();
    void ShowBigMap(int32_t active);
    void MapSize(float value);
    void MiniMapZoomIn(float value);
    void MiniMapZoomOut(float value);
    void ShowPlayerControls() {}
    void HidePlayerControls() {}
};
