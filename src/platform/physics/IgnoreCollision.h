#pragma once
// Keeps two bodies from ever touching (a character's own capsule and its ragdoll bones).
// The rule lasts while both bodies exist and survives their disable and enable.
namespace fc {

class Rigidbody;

void ignoreCollision(Rigidbody& a, Rigidbody& b, bool ignore = true);

} // namespace fc
