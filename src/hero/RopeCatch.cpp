/*
 * Finds who should receive a catch by climbing from the struck object, matching registered
 * operation names rather than component types.
 */
#include "hero/RopeCatch.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

fc::GameObject* ropeCatchReceiver(fc::GameObject& from, std::string_view op) {
    for (fc::Transform* t = &from.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (!c->isBeingDestroyed() && c->classInfo().findOp(op)) return &t->gameObject();
    return nullptr;
}
