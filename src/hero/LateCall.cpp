/*
 * Looks up a class by name in the registry and then its component on an object or up the parents,
 * so callers need no header of the target.
 */
#include "hero/LateCall.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

#include <set>
#include <string>

namespace {

const fc::ClassInfo* lateKnownClass(std::string_view className) {
    const fc::ClassInfo* info = fc::findClass(className);
    // Static, so a missing class is logged once per run however often it is asked for. The
    // transparent comparator lets contains take the string_view without building a string.
    static std::set<std::string, std::less<>> reported;
    if (!info && !reported.contains(className)) {
        reported.emplace(className);
        fc::logInfo("hero: class " + std::string(className) +
                    " is not available yet; calls to it are skipped");
    }
    return info;
}

} // namespace

fc::Component* findByClassName(fc::GameObject& object, std::string_view className,
                               bool searchParents) {
    const fc::ClassInfo* info = lateKnownClass(className);
    if (!info) return nullptr;
    // Starts at the object itself; without searchParents the loop ends after that one step.
    for (fc::Transform* t = &object.transform(); t; t = searchParents ? t->parent() : nullptr)
        if (fc::Component* c = t->gameObject().getComponent(*info)) return c;
    return nullptr;
}

bool callByClassName(fc::GameObject& object, std::string_view className, std::string_view op,
                     const fc::OpArg& arg, bool searchParents) {
    fc::Component* c = findByClassName(object, className, searchParents);
    return c && c->call(op, arg);
}
