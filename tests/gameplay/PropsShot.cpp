// A picture of a street after eye fire, ice and a landing blast: the hero on the pavement,
// the nearest props ahead burnt, frozen and broken, a parked car burnt to a wreck, one smoking
// after four hits 5 s apart and one frozen, and a gangster turned to ice. Not a test: a look
// at the copies for people (each must read as a burnt, frozen or broken version of its prop).
// Usage: props_shot OUT.png
#include "GameRun.h"

#include "platform/core/SceneFile.h"
#include "platform/core/Transform.h"
#include "platform/render/GlDevice.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "world/CarHealthManager.h"
#include "world/CarIce.h"
#include "world/CharacterIce.h"
#include "world/DestructibleProp.h"
#include "world/PropsIce.h"

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: props_shot OUT.png\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const int w = 1280, h = 720;
    fc::Window window({"props", w, h, false, false, true});
    if (!window.ok()) return 1;
    const fs::path store = fs::temp_directory_path() / "fc_props_shot";
    fs::remove_all(store);
    GameRun game(store, {});
    game.engine().app().screenWidth = w, game.engine().app().screenHeight = h;
    fc::GlDevice device(w, h, true);
    if (!device.ok()) return 1;
    game.wait(4);
    fc::GameObject* hero = game.engine().findWithTag("Player");
    fc::GameObject* props = game.object("Props");
    if (!hero || !props) return 1;
    // The props in front of the hero, nearest first.
    const fc::Vec3 at = hero->transform().position(), ahead = hero->transform().forward();
    std::vector<DestructibleProp*> near;
    for (fc::Transform* t : props->transform().children())
        if (auto* p = t->gameObject().getComponent<DestructibleProp>()) {
            const fc::Vec3 d = t->position() - at;
            if (glm::dot(d, ahead) > 4 && glm::length(d) < 45) near.push_back(p);
        }
    std::sort(near.begin(), near.end(), [&](auto* a, auto* b) {
        return glm::length(a->transform().position() - at) <
               glm::length(b->transform().position() - at);
    });
    // Parked cars stand clear of the start, so three copies go on the kerb ahead, and a
    // gangster beside them.
    const fc::Vec3 side = glm::normalize(glm::cross(ahead, fc::Vec3(0, 1, 0)));
    const fc::Quat along = glm::quatLookAt(-ahead, fc::Vec3(0, 1, 0));
    auto place = [&](const char* name, float forward, float right) -> fc::GameObject* {
        const fc::TemplateRef t = game.engine().templates().ref(name);
        if (!t) return nullptr;
        return game.engine().instantiate(t, at + ahead * forward + side * right, along);
    };
    fc::GameObject* smoking = place("cars/ParkedSedanRed", 9, 4.2f);
    fc::GameObject* burnt = place("cars/ParkedSuvWhite", 16, 4.2f);
    fc::GameObject* frozen = place("cars/ParkedHatchBlue", 23, 4.2f);
    if (!smoking || !burnt || !frozen) return 1;
    auto* health = smoking->getComponent<CarHealthManager>();
    game.wait(2.1);
    for (int hit = 0; hit < 4; ++hit) {
        health->DoDamge(1);
        if (hit < 3) game.wait(5.1);
    }
    for (size_t i = 0; i < near.size() && i < 9; ++i) {
        if (i % 3 == 0) near[i]->InstantiateFireProp();
        if (i % 3 == 1) near[i]->gameObject().getComponent<PropsIce>()->FreezeThis();
        if (i % 3 == 2) near[i]->InstantiatePrefabWithoutForce();
    }
    burnt->getComponent<DestructibleProp>()->InstantiateFireProp();
    game.wait(0.6);
    frozen->getComponent<CarIce>()->FreezeThis();
    if (!place("people/gangster1Ice", 7, -1.5f)) return 1;
    game.wait(0.4);
    fc::Renderer& r = game.engine().service<fc::Renderer>();
    r.attach(&device);
    game.run->stepFrame();
    r.attach(nullptr);
    const bool ok = fc::writePng(argv[1], w, h, device.readPixels());
    std::printf("%zu props near; %s %s\n", near.size(), ok ? "wrote" : "cannot write", argv[1]);
    fs::remove_all(store);
    return ok ? 0 : 1;
}
