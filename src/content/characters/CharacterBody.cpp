/*
 * Gives a game object its humanoid body from a named look and swaps that look later. Building
 * happens once and records the body's handle, its parts and the kind it was built for; a later
 * change compares the new look's kind with the recorded one to choose between repainting and
 * rebuilding. Creating a whole character runs the same build on an inactive object, then adds the
 * animator.
 */
#include "content/characters/CharacterBody.h"

#include "content/characters/CharacterClips.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace fc {

namespace {
// The look table must keep an entry named "man1", since the fallback dereferences that lookup
// directly.
const CharacterLook& lookOrDefault(const std::string& name, const GameObject& owner) {
    if (const CharacterLook* l = findCharacterLook(name)) return *l;
    logError("CharacterBody on \"" + owner.name + "\": no look \"" + name + "\", using man1");
    return *findCharacterLook("man1");
}

} // namespace

void CharacterBody::describe(ClassBuilder<CharacterBody>& c) {
    c.field("look", &CharacterBody::look);
    c.op("SetLook", &CharacterBody::SetLook);
    c.op("SetHeroSkin", &CharacterBody::SetHeroSkin);
}

void CharacterBody::onCreate() {
    build();
}

void CharacterBody::build() {
    if (built()) return;
    addCharacterClips(engine());
    const CharacterLook& l = lookOrDefault(look, gameObject());
    // After an unknown name `look` reads "man1" from here on. l refers to the look table, not to
    // this string, so the assignment leaves it intact.
    look = l.name;
    BuiltBody b = buildHumanoidBody(gameObject(), l);
    body_ = b.body->handle();
    parts_ = std::move(b.parts);
    builtKind_ = l.kind;
}

void CharacterBody::SetLook(std::string name) {
    const CharacterLook* l = findCharacterLook(name);
    if (!l) {
        logError("CharacterBody on \"" + gameObject().name + "\": SetLook: no look \"" + name +
                 "\"");
        return;
    }
    // Set before the branches below, because build() reads `look`.
    look = l->name;
    // Hero and rider skins share one shape: a repaint is enough.
    const bool sameShape = l->kind == builtKind_ &&
                           (l->kind == CharacterKind::Hero || l->kind == CharacterKind::Rider);
    // hero1 to hero3 repaints; hero1 to rider1, or man1 to man2, goes on to the rebuild.
    if (built() && sameShape) {
        paintBody(parts_, *l);
        return;
    }
    // The parts are copied in, so parts_ keeps its list if the rebuild returns false.
    BuiltBody b{body_.get(), parts_};
    if (!rebuildBodyParts(b, *l)) {
        build();
        return;
    }
    parts_ = std::move(b.parts);
    builtKind_ = l->kind;
}

void CharacterBody::SetHeroSkin(int32_t heroId) {
    SetLook(heroLook(heroId).name);
}

GameObject* createCharacter(Engine& engine, const std::string& look, Transform* parent,
                            const std::string& name) {
    GameObject* o = engine.createObject(name.empty() ? look : name, parent);
    // Inactive while it is put together, so creation hooks see the chosen look.
    o->setActive(false);
    auto* body = o->addComponent<CharacterBody>();
    body->look = look;
    // Built by hand here, so a later onCreate finds the body and does nothing.
    body->build();
    // Looked up by the body's own `look`, which build() has already corrected: an unknown name
    // still gets the controller of "man1".
    const CharacterLook* l = findCharacterLook(body->look);
    auto* animator = o->addComponent<Animator>();
    if (l) animator->controller = l->controller;
    o->setActive(true);
    return o;
}

} // namespace fc
