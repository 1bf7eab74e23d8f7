#pragma once
// The engine's controllers and clips by name. Controllers load on first use from
// <assets>/anim/<name>.json and clips from <assets>/anim/clips/<name>.json; code (tests,
// procedural content) can add both directly. A failed load is logged once and yields null.
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"

#include <map>
#include <memory>
#include <string>

namespace fc {

class Engine;

class AnimLibrary {
public:
    explicit AnimLibrary(Engine& engine);
    static AnimLibrary& of(Engine& engine);

    std::shared_ptr<const AnimatorController> controller(const std::string& name);
    std::shared_ptr<const AnimationClip> clip(const std::string& name);

    // Replaces any entry of that name; a controller's inline clips are added as clips.
    void addController(const std::string& name, AnimatorController controller);
    void addClip(AnimationClip clip);
    // Parses and adds; errors are logged with `where` (the file; else `name`) and returned as
    // false.
    bool addControllerJson(const std::string& name, const json& j, const std::string& where = {});

private:
    Engine& engine_;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
};

} // namespace fc
