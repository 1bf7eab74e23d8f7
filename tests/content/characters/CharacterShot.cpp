// Draws the five heroes in front of a row of city people in their idle poses, offscreen,
// and writes the picture plus where each figure lands on screen (for the screenshot test).
// Usage: characters_shot OUT.png OUT.json [clip [seconds]]: idle poses from the front, or
// everyone playing one clip seen from the side.
#include "content/characters/CharacterBody.h"
#include "content/characters/characters.h"
#include "platform/anim/AnimLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/GlDevice.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

#include <cstdio>
#include <fstream>
#include <string>

// Renders seventeen characters into one picture and exports where three points of each body fall
// on it. The engine first runs for the requested time without a graphics device, then draws one
// last frame, so the image and the bone positions read afterwards show the same pose. The list of
// placed figures carries each object with its look name from creation, through the choice of
// animation, to the JSON, and its order decides who is marked as a hero. The exit code is 2 for
// missing arguments and 1 when the window, the device or the PNG fails.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: characters_shot OUT.png OUT.json [state seconds]\n");
        return 2;
    }
    const int w = 1280, h = 720;
    fc::Window window({"characters", w, h, false, false, true});
    if (!window.ok()) {
        std::fprintf(stderr, "no window: %s\n", window.error().c_str());
        return 1;
    }
    fc::registerCharacterClasses();
    fc::Engine engine{fc::EngineConfig{FC_TEST_ASSET_DIR, {}, 1}};
    engine.app().screenWidth = w, engine.app().screenHeight = h;
    fc::GlDevice device(w, h, true);
    if (!device.ok()) return 1;

    fc::GameObject* ground = engine.createObject("Ground");
    ground->addComponent<fc::MeshRenderer>()->mesh = "plane";
    ground->transform().setLocalScale({4, 1, 4});
    ground->getComponent<fc::MeshRenderer>()->material().color = {0.55f, 0.56f, 0.58f, 1};

    fc::GameObject* cam = engine.createObject("Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->addComponent<fc::Camera>();
    camera->fieldOfView = 40;
    cam->transform().setPosition({0, 2.0f, -11});
    // The aim point at z 1.5 lies halfway between the heroes at z 0 and the people at z 3.
    cam->transform().lookAt(fc::Vec3(0, 1.0f, 1.5f));

    // A single state override (e.g. "Run") for looking at a cycle; default: idle poses.
    const std::string state = argc > 3 ? argv[3] : "";
    const float seconds = argc > 4 ? std::stof(argv[4]) : 1.0f;

    struct Placed {
        fc::GameObject* o;
        std::string look;
    };
    std::vector<Placed> placed;
    const char* heroes[] = {"hero1", "hero2", "hero3", "hero4", "hero5"};
    for (int i = 0; i < 5; ++i) {
        fc::GameObject* o = fc::createCharacter(engine, heroes[i]);
        // Five figures 1.6 apart, from x -3.2 to 3.2, so the third stands at x 0 in front of the
        // camera.
        o->transform().setPosition({-3.2f + 1.6f * static_cast<float>(i), 0, 0});
        // Half a turn about the vertical axis makes the figure face the camera, which stands at
        // negative z.
        o->transform().setRotation(fc::fromEuler({0, 180, 0}));
        placed.push_back({o, heroes[i]});
    }
    const char* people[] = {"man1",   "woman1", "Man",  "man2",    "gangster1", "police1",
                            "woman2", "Girl",   "man3", "police2", "gangster2", "woman3"};
    for (int i = 0; i < 12; ++i) {
        fc::GameObject* o = fc::createCharacter(engine, people[i]);
        // Twelve figures 1.0 apart, from x -5.5 to 5.5, are centred behind the heroes.
        o->transform().setPosition({-5.5f + 1.0f * static_cast<float>(i), 0, 3.0f});
        o->transform().setRotation(fc::fromEuler({0, 180, 0}));
        placed.push_back({o, people[i]});
    }
    // A clip name plays that clip alone on everyone, seen from the side.
    if (!state.empty()) {
        // The one-state controller has to be registered before the loop below selects it by the
        // name "view".
        fc::AnimLibrary::of(engine).addControllerJson(
            "view", fc::json::parse(R"({"layers":[{"name":"Base","states":[{"name":"S","clip":")" +
                                    state + R"("}]}]})"));
        cam->transform().setPosition({-9, 1.3f, 1.5f});
        cam->transform().lookAt(fc::Vec3(0, 1.0f, 1.5f));
    }
    for (auto& p : placed) {
        auto* a = p.o->getComponent<fc::Animator>();
        if (state.empty())
            a->play("Idle");
        else
            a->setController("view");
    }

    fc::Renderer& renderer = engine.service<fc::Renderer>();
    // The step count is cut down to a whole number: 0.99 seconds gives 59 steps. Zero seconds
    // gives none, and the drawn frame below still runs.
    for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i)
        engine.frame(1.0f / 60);
    renderer.attach(&device);
    engine.frame(1.0f / 60);
    // The device is declared after the engine and so is destroyed first; detaching keeps the
    // renderer from holding a pointer to it.
    renderer.attach(nullptr);
    if (!fc::writePng(argv[1], w, h, device.readPixels())) return 1;

    std::ofstream out(argv[2]);
    out << "[\n";
    for (size_t i = 0; i < placed.size(); ++i) {
        auto* a = placed[i].o->getComponent<fc::Animator>();
        const fc::Vec3 torso =
            camera->worldToScreen(a->boneTransform(fc::HumanBone::UpperChest)->position(), w, h);
        const fc::Vec3 feet = camera->worldToScreen(placed[i].o->transform().position(), w, h);
        const fc::Vec3 head =
            camera->worldToScreen(a->boneTransform(fc::HumanBone::Head)->position(), w, h);
        const fc::Color top = fc::findCharacterLook(placed[i].look)->top;
        // The hero flag rests on the heroes filling the first five entries. The comma is left out
        // after the last one because JSON allows no trailing comma.
        out << "{\"look\":\"" << placed[i].look << "\",\"hero\":" << (i < 5 ? "true" : "false")
            << ",\"torso\":[" << torso.x << "," << torso.y << "],\"feet\":[" << feet.x << ","
            << feet.y << "],\"head\":[" << head.x << "," << head.y << "],\"top\":[" << top.r << ","
            << top.g << "," << top.b << "]}" << (i + 1 < placed.size() ? "," : "") << "\n";
    }
    out << "]\n";
    return 0;
}
