// Pictures of a taxi job in the real game: the taxi short of the pick-up stop with the route
// line leading there, and the fare walking to the rear door once it is parked. Not a test:
// a look for people (the line on the road, the stop's marker, the doors, the fare).
// Usage: taxi_shot OUT_DIR
#include "GameRun.h"

#include "missions/TaxiHelper.h"
#include "missions/TaxiMission.h"
#include "missions/TaxiMissionManager.h"
#include "missions/TaxiMissionPick.h"
#include "platform/core/Transform.h"
#include "platform/render/GlDevice.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

#include <cstdio>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: taxi_shot OUT_DIR\n");
        return 2;
    }
    const fs::path dir = argv[1];
    fs::create_directories(dir);
    const int w = 1280, h = 720;
    fc::Window window({"taxi", w, h, false, false, true});
    if (!window.ok()) {
        std::fprintf(stderr, "no window: %s\n", window.error().c_str());
        return 1;
    }
    const fs::path store = fs::temp_directory_path() / "fc_taxi_shot";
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
    game.wait(2.5);
    fc::GameObject* car = game.object("Taxi1");
    auto* taxi = car ? car->getComponent<TaxiHelper>() : nullptr;
    if (!taxi) {
        std::fprintf(stderr, "no taxi\n");
        return 1;
    }
    bool ok = shoot("taxi_parked");
    taxi->GetIn();
    game.wait(1.5);
    TaxiMission* job = taxijobs::current();
    fc::GameObject* nav = job && job->pick ? job->pick->navPoint.get() : nullptr;
    if (!nav) {
        std::fprintf(stderr, "no taxi job\n");
        return 1;
    }
    // Along the road, 25 m short of the stop, facing it.
    fc::GameObject* trigger = nullptr;
    for (fc::Transform* c : nav->transform().parent()->children())
        if (c->gameObject().compareTag("BusStop")) trigger = &c->gameObject();
    const fc::Quat along = trigger->transform().rotation() * fc::fromEuler(fc::Vec3(0, 90, 0));
    const fc::Vec3 stop = nav->transform().position();
    taxi->transform().setPositionAndRotation(
        stop - along * fc::Vec3(0, 0, 25) + fc::Vec3(0, 0.1f, 0), along);
    game.wait(2.5);
    ok = shoot("taxi_route") && ok;
    taxi->transform().setPositionAndRotation(stop + fc::Vec3(0, 0.1f, 0), along);
    game.wait(2.3); // parked 2 s: the fare is on its way to the nearer rear door
    ok = shoot("taxi_pickup") && ok;
    return ok ? 0 : 1;
}
