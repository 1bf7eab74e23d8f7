// Pictures of the briefcase dialogue in the real game: the shot with the first line typed in
// its bubble, and the next line in the other bubble. Not a test: a look for people (the
// actors in frame, the bubbles by their speakers, the buttons clear of the banner).
// Usage: dialogue_shot OUT_DIR
#include "GameRun.h"

#include "missions/CutSceneManager.h"
#include "missions/CutSceneObj.h"
#include "platform/render/GlDevice.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

#include <cstdio>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: dialogue_shot OUT_DIR\n");
        return 2;
    }
    const fs::path dir = argv[1];
    fs::create_directories(dir);
    const int w = 1280, h = 720;
    fc::Window window({"dialogue", w, h, false, false, true});
    if (!window.ok()) {
        std::fprintf(stderr, "no window: %s\n", window.error().c_str());
        return 1;
    }
    const fs::path store = fs::temp_directory_path() / "fc_dialogue_shot";
    fs::remove_all(store);
    GameRun game(store, GameRun::Setup{});
    game.engine().app().screenWidth = w, game.engine().app().screenHeight = h;
    fc::GlDevice device(w, h, true);
    if (!device.ok()) return 1;
    auto shoot = [&](const char* name) {
        fc::Renderer& r = game.engine().service<fc::Renderer>();
        r.attach(&device);
        game.run->stepFrame();
        r.attach(nullptr);
        const fs::path out = dir / (std::string(name) + ".png");
        const bool ok = fc::writePng(out.string(), w, h, device.readPixels());
        std::printf("%s %s at %.2f s\n", ok ? "wrote" : "cannot write", out.c_str(), game.now());
        return ok;
    };
    game.wait(2);
    fc::GameObject* panel = game.engine().findObject("BriefcaseCutScene", true);
    auto* scene = panel ? panel->getComponent<CutSceneObj>() : nullptr;
    if (!scene) {
        std::fprintf(stderr, "no briefcase cut scene\n");
        return 1;
    }
    game.call("GamePlayUI.HideAllControls"); // as level 6 does when it starts its dialogue
    game.wait(0.1);
    scene->StartCutScene();
    game.wait(CutSceneObj::kStartDelay + 3.5); // the camera has cut and the first line typed
    bool ok = shoot("dialogue_line1");
    game.tap("NextDailogue");
    game.wait(2.5);
    ok = shoot("dialogue_line2") && ok;
    return ok ? 0 : 1;
}
