// A picture of the hero aiming the rifle in the open world, firing, with the crosshair and
// the weapon read-out on screen. Not a test: a look at the real game for people.
// Usage: gun_shot OUT_DIR
#include "GameRun.h"

#include "hero/ThirdPersonController.h"
#include "hero/Weapon.h"
#include "level/LevelManager.h"
#include "platform/render/GlDevice.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

#include <cstdio>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: gun_shot OUT_DIR\n");
        return 2;
    }
    const fs::path dir = argv[1];
    fs::create_directories(dir);
    const int w = 1280, h = 720;
    fc::Window window({"guns", w, h, false, false, true});
    if (!window.ok()) {
        std::fprintf(stderr, "no window: %s\n", window.error().c_str());
        return 1;
    }
    const fs::path store = fs::temp_directory_path() / "fc_gun_shot";
    fs::remove_all(store);
    GameRun game(store, {});
    game.engine().app().screenWidth = w, game.engine().app().screenHeight = h;
    fc::GlDevice device(w, h, true);
    if (!device.ok()) return 1;
    const bool started = game.waitUntil(
                             [&] {
                                 const LevelManager* lm = LevelManager::Instance();
                                 return lm && lm->IsGameStarted && game.shown("PlayerControls");
                             },
                             15) >= 0;
    auto* hero = game.engine().findFirst<ThirdPersonController>();
    if (!started || !hero || hero->Weapons.size() < 2 || !hero->Weapons[1]) {
        std::fprintf(stderr, "no hero with a rack\n");
        return 1;
    }
    hero->Weapons[1]->Unlocked = true;
    hero->_NextWeapon();
    game.wait(1);
    hero->IsAiming = true; // what one frame of the aim button does
    game.press("ShotButton");
    game.wait(0.7);
    fc::Renderer& r = game.engine().service<fc::Renderer>();
    r.attach(&device);
    game.run->stepFrame();
    r.attach(nullptr);
    game.release("ShotButton");
    const fs::path out = dir / "rifle_aim.png";
    const bool ok = fc::writePng(out.string(), w, h, device.readPixels());
    std::printf("%s %s aiming=%d\n", ok ? "wrote" : "cannot write", out.c_str(), hero->IsAiming);
    fs::remove_all(store);
    return ok ? 0 : 1;
}
