/*
 * Helpers that reach other objects through the engine, by parent links or through the gameplay
 * screen. Each reports a missing target by its result, null, false or a receiver count, so callers
 * must check it.
 */
#include "world/WorldCalls.h"

#include "level/GamePlayUI.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

#include <string>

fc::GameObject* copyInPlace(const fc::TemplateRef& t, fc::GameObject& at, bool withScale,
                            std::string_view who, std::string_view what) {
    if (!t) {
        fc::logError(std::string(who) + " on " + at.name + ": no " + std::string(what) +
                     " template; nothing is copied");
        return nullptr;
    }
    fc::Transform& from = at.transform();
    fc::GameObject* copy = at.engine().instantiate(t, from.position(), from.rotation());
    // World scale is written as local scale, so the sizes match only while the copy has no scaled
    // parent.
    if (copy && withScale) copy->transform().setLocalScale(from.lossyScale());
    return copy;
}

int sendUpParents(fc::GameObject& from, std::string_view op, const fc::OpArg& arg) {
    // A component being destroyed does not count, so the walk goes on to a higher object that can
    // still answer.
    for (fc::Transform* t = &from.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (!c->isBeingDestroyed() && c->classInfo().findOp(op))
                return t->gameObject().sendMessage(op, arg);
    return from.sendMessage(op, arg);
}

bool heroPosition(fc::Vec3& out) {
    GamePlayUI* ui = GamePlayUI::Instance();
    if (!ui || ui->heros.empty()) return false;
    fc::GameObject* hero = ui->heros[0].get();
    if (!hero) return false;
    out = hero->transform().position();
    return true;
}
