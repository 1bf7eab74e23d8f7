#pragma once
// Puts a procedural humanoid under its object: at creation it builds the skeleton and body
// of `look` (unless built already), so scene files place characters with one component.
// SetLook repaints a body of the same kind (the hero's five skins) and rebuilds otherwise.
#include "content/characters/HumanoidBuilder.h"
#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace fc {

class CharacterBody : public Component {
    FC_COMPONENT(CharacterBody, Component)
public:
    std::string look = "man1";

    // Builds now if not built (an unknown look logs and builds "man1").
    void build();
    bool built() const { return body_.get() != nullptr; }
    // The "Body" object (scaled, holding "Hips"), or null before build.
    GameObject* body() const { return body_.get(); }
    const std::vector<BodyPart>& parts() const { return parts_; }

    void SetLook(std::string name);
    // Hero skins by hero id 1..5.
    void SetHeroSkin(int32_t heroId);

    void onCreate() override;

private:
    Handle<GameObject> body_;
    std::vector<BodyPart> parts_;
    CharacterKind builtKind_ = CharacterKind::Man;
};

// A new character object named `name` (the look's name when empty) with its body, a
// CharacterBody and an Animator playing the look's controller.
GameObject* createCharacter(Engine& engine, const std::string& look, Transform* parent = nullptr,
                            const std::string& name = {});

} // namespace fc
