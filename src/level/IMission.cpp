/*
 * Finds the mission script that a caller reports to, by looking on a given object, at the top of
 * the hierarchy, up through the ancestors or on the direct parent. A lookup can return null, and
 * reportCompleted accepts that null and logs it, so a result can be passed on unchecked.
 */
#include "level/IMission.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

#include <string>

namespace missions {

IMission* on(const fc::GameObject* object) {
    return object ? object->getComponent<IMission>() : nullptr;
}

IMission* onRoot(const fc::GameObject& caller) {
    const fc::Transform* t = &caller.transform();
    // An object without a parent is its own root, so the search then looks at the caller itself.
    while (t->parent())
        t = t->parent();
    return on(&t->gameObject());
}

IMission* nearest(const fc::GameObject& caller) {
    return caller.getComponentInParent<IMission>();
}

IMission* onParent(const fc::GameObject& caller) {
    const fc::Transform* parent = caller.transform().parent();
    return parent ? on(&parent->gameObject()) : nullptr;
}

void reportCompleted(IMission* mission, const fc::GameObject& who, std::string_view lookup) {
    if (mission) {
        mission->TaskisCompleted();
        return;
    }
    fc::logError(who.name + ": no mission script (" + std::string(lookup) +
                 ") to report the task to; skipped");
}

} // namespace missions
