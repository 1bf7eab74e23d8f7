#pragma once
// What the three hover riders share: controls shown by scale, the rider's step toward a
// point, the vehicle's body and its hovercraft drive, and the animator's flags.
#include "platform/core/GameObject.h"
#include "platform/math/Math.h"

#include <string_view>

namespace fc {
class Animator;
class Rigidbody;
class Transform;
} // namespace fc

class LevelManager;

namespace hover {

using ObjectRef = fc::Handle<fc::GameObject>;

inline constexpr float kStepRate = 6;    // fraction of the gap closed per second
inline constexpr float kArrival = 0.01f; // closer than this the rider snaps there

void show(const ObjectRef& object, bool on);
// Rider controls are shown by scale 1 and hidden by scale 0.
void showControls(const ObjectRef& controls, bool shown);
// Moves `rider` toward `target` by min(1, dt × kStepRate) of the gap; true (snapped) on arrival.
bool stepToward(fc::Transform& rider, const fc::Vec3& target, float dt);
// Places `rider` at `at`'s world pose; a missing `at` is logged with `who` and skipped.
void snapTo(fc::Transform& rider, const ObjectRef& at, const fc::GameObject& who,
            const char* field);
void setKinematic(const fc::Handle<fc::Rigidbody>& body, bool on);
// Hands the vehicle's hovercraft drive to the player (or takes it away) and clears its buttons.
void setDriven(const fc::Handle<fc::Rigidbody>& body, bool on);
void setBool(const fc::Handle<fc::Animator>& animator, std::string_view name, bool on);
// The scene's level setup; null is logged with `who`.
LevelManager* level(const fc::GameObject& who);

} // namespace hover
