/*
 * Looks up a component and an operation by name and runs it, logging the reason and returning
 * false when a step here fails.
 */
#include "platform/ui/UiCall.h"

#include "platform/core/Log.h"

namespace fc {

bool invokeUiCall(const UiCall& c, GameObject& self) {
    const size_t dot = c.call.find('.');
    if (dot == std::string::npos) {
        logError("\"" + self.name + "\": the binding \"" + c.call + "\" is not Class.Operation");
        return false;
    }
    const std::string cls = c.call.substr(0, dot), op = c.call.substr(dot + 1);
    const ClassInfo* type = findClass(cls);
    GameObject* target = c.target ? c.target.get() : &self;
    // Null for an unknown class, a null target or a target without that component; the one message
    // below covers all three.
    Component* comp = type && target ? target->getComponent(*type) : nullptr;
    if (!comp) {
        logError("\"" + self.name + "\": no " + cls + " to call " + op + " on");
        return false;
    }
    bool ok = false;
    const OpArg arg = opArgFromJson(c.arg, ok);
    if (!ok) {
        logError("\"" + self.name + "\": the argument of " + c.call +
                 " must be a number or a string");
        return false;
    }
    return comp->call(op, arg);
}

} // namespace fc
