#pragma once
// Calls into companions that are reached by class name because their code joins later
// (melee combat): the component of that class on an object, or on
// its nearest parent that has one, gets the named operation. A class that is not
// registered yet is reported once per name, so the skipped work stays visible.
#include "platform/core/Reflection.h"

#include <string_view>

namespace fc {
class Component;
class GameObject;
} // namespace fc

// The component of class `className` on `object` (or, with `searchParents`, on the
// nearest parent that has one); null when there is none or the class is unknown.
fc::Component* findByClassName(fc::GameObject& object, std::string_view className,
                               bool searchParents = false);

// Calls `op` on that component; false when there was nothing to call.
bool callByClassName(fc::GameObject& object, std::string_view className, std::string_view op,
                     const fc::OpArg& arg = {}, bool searchParents = false);
