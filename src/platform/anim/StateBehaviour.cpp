/*
 * Keeps a table from type name to factory and builds state behaviours from it; a type must be
 * registered before it is made.
 */
#include "platform/anim/StateBehaviour.h"

#include <map>

namespace fc {

namespace {
// Created on first use, so registration also works during static initialisation.
std::map<std::string, StateBehaviourFactory, std::less<>>& factories() {
    static std::map<std::string, StateBehaviourFactory, std::less<>> f;
    return f;
}
} // namespace

void registerStateBehaviourFactory(const std::string& type, StateBehaviourFactory factory) {
    // Registering a type again replaces its factory.
    factories()[type] = std::move(factory);
}

std::unique_ptr<StateBehaviour> makeStateBehaviour(const std::string& type, const json& fields,
                                                   const LoadContext& context) {
    auto it = factories().find(type);
    if (it == factories().end()) {
        context.error("type", "no state behaviour \"" + type + "\"");
        return nullptr;
    }
    return it->second(fields, context);
}

} // namespace fc
