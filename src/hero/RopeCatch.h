#pragma once
// How the rope launcher reaches what it catches: the catch argument (level/RopeCatchArg.h)
// and the receiver up the hit collider's parents.
#include "level/RopeCatchArg.h"

#include <string_view>

namespace fc {
class GameObject;
}

// The object nearest `from` up its parents (itself first) with a live component that has
// the operation `op`; null when there is none.
fc::GameObject* ropeCatchReceiver(fc::GameObject& from, std::string_view op);
