// Pictures of the hero in the open world where its cape matters most: standing at a tower's
// roof edge, running on the roof, and gliding off it across the street. Not a test: a look
// at the real game for people (the cape must hang, trail and leave the head in view).
// Usage: hero_shot OUT_DIR [HERO_ID 0..4]
#include "GameRun.h"

#include "content/city/CityGenerator.h"
#include "hero/ThirdPersonController.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/GlDevice.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

namespace fs = std::filesystem;
using fc::Vec3;

struct Shooter {
    GameRun& game;
    fc::GlDevice& device;
    fs::path dir;
    int w, h;

    bool shoot(const std::string& name) {
        fc::Renderer& r = game.engine().service<fc::Renderer>();
        r.attach(&device);
        game.run->stepFrame();
        r.attach(nullptr);
        const fs::path out = dir / (name + ".png");
        const bool ok = fc::writePng(out.string(), w, h, device.readPixels());
        std::printf("%s %s at %.2f s\n", ok ? "wrote" : "cannot write", out.c_str(), game.now());
        return ok;
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: hero_shot OUT_DIR [HERO_ID]\n");
        return 2;
    }
    const fs::path dir = argv[1];
    const int heroId = argc > 2 ? std::atoi(argv[2]) : 0;
    fs::create_directories(dir);
    const int w = 1280, h = 720;
    fc::Window window({"hero", w, h, false, false, true});
    if (!window.ok()) {
        std::fprintf(stderr, "no window: %s\n", window.error().c_str());
        return 1;
    }
    const fs::path store = fs::temp_directory_path() / ("fc_hero_shot_" + std::to_string(heroId));
    fs::remove_all(store);
    GameRun::Setup setup;
    setup.hero = heroId;
    GameRun game(store, setup);
    game.engine().app().screenWidth = w, game.engine().app().screenHeight = h;
    fc::GlDevice device(w, h, true);
    if (!device.ok()) return 1;
    Shooter shot{game, device, dir, w, h};
    game.wait(2);

    fc::GameObject* hero = game.engine().findWithTag("Player");
    auto* gen = game.engine().findFirst<fc::CityGenerator>();
    fc::GameObject* rigObj = game.object("ThirdPersonCamera");
    if (!hero || !gen || !rigObj) {
        std::fprintf(stderr, "no hero, city or camera rig\n");
        return 1;
    }
    auto* tpc = hero->getComponent<ThirdPersonController>();
    auto* body = hero->getComponent<fc::Rigidbody>();
    auto* rig = rigObj->getComponent<fc::VirtualCamera>();
    const fc::CityBuilding* tower = nullptr;
    for (const auto& b : gen->layout().buildings)
        if (b.name() == "B143") tower = &b;
    if (!tpc || !body || !rig || !tower) return 1;

    // On B143's roof, 6 m in from its west edge, facing west over avenue R4; then in the air
    // just past that edge, where the walk forward becomes a glide across the street.
    const Vec3 west{-1, 0, 0};
    const float z = tower->footprint.center().z;
    hero->transform().setPosition({tower->footprint.minX + 6, tower->roofY() + 0.2f, z});
    hero->transform().setRotation(fc::lookRotation(west, fc::kUp));
    body->setVelocity(Vec3(0));
    rig->panTilt.horizontal.value = glm::degrees(std::atan2(west.x, west.z));
    rig->panTilt.vertical.value = 10;
    game.wait(1.5);
    bool ok = shot.shoot("roof_standing");
    game.axis("MoveVertical", 1);
    game.wait(0.5);
    ok = shot.shoot("roof_running") && ok;
    // The roof has a parapet: the glide starts just past the edge, as a step off it would.
    hero->transform().setPosition({tower->footprint.minX - 0.8f, tower->roofY() + 0.2f, z});
    body->setVelocity(Vec3(0));
    if (game.waitUntil([&] { return tpc->IsGliding; }, 4) < 0) {
        std::fprintf(stderr, "the hero did not glide\n");
        return 1;
    }
    game.wait(0.6);
    ok = shot.shoot("glide") && ok;
    game.wait(0.8);
    ok = shot.shoot("glide_later") && ok;
    fs::remove_all(store);
    return ok ? 0 : 1;
}
