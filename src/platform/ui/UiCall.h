#pragma once
// A named operation bound in a scene ("Loading.StartGame" on an object, with an optional
// argument): what buttons and other scene bindings call.
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

#include <string>

namespace fc {

struct UiCall {
    Handle<GameObject> target; // object whose component is called; empty = the binding's own object
    std::string call;          // "Class.Operation"
    json arg;                  // null, an int, a float or a string

    static void describe(RecordBuilder<UiCall>& r) {
        r.field("target", &UiCall::target);
        r.field("call", &UiCall::call);
        r.field("arg", &UiCall::arg);
    }
};

// Calls the operation on the first component of that class on the target; logs and
// returns false when the class, object or operation is missing.
bool invokeUiCall(const UiCall& c, GameObject& self);

} // namespace fc
