/*
 * Starts a headless game at 60 frames per second and lets a test drive it. The input calls each
 * hand one InputLine to the run, and wait and waitUntil step the frames in which it takes effect.
 * Records from the run collect in trace, so a test can note its size before an action and query
 * only what came later.
 */
#include "GameRun.h"

#include "platform/core/SceneManager.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace {
constexpr int kFps = 60;
}

GameRun::GameRun(std::filesystem::path storeDir, Setup setup) {
    RunnerOptions o;
    o.headless = true;
    o.seconds = 600;
    o.fps = kFps;
    o.storeDir = std::move(storeDir);
    o.assetDir = FC_TEST_ASSET_DIR;
    o.mode = setup.mode;
    o.level = setup.level;
    o.hero = setup.hero;
    o.seed = setup.seed;
    o.storeSets = std::move(setup.storeSets);
    // The input list is empty because tests send input through the methods below. trace is
    // declared before run, so run is destroyed first and a record made during its shutdown still
    // has a place to go.
    run = std::make_unique<HeadlessRun>(std::move(o), std::vector<InputLine>{},
                                        [this](const ojson& r) { trace.push_back(r); });
    std::string error;
    EXPECT_TRUE(run->start(error)) << error;
}

GameRun::~GameRun() = default;

void GameRun::wait(double seconds) {
    // The tolerance keeps rounding in the summed frame times from adding a frame: 0.5 s is 30
    // frames, not 31.
    const double end = now() + seconds - 1e-6;
    while (now() < end)
        run->stepFrame();
}

double GameRun::waitUntil(const std::function<bool()>& done, double limit) {
    const double start = now();
    // The condition is tested before the limit, so one that already holds returns 0 without a
    // frame, and one met on the last frame still counts.
    while (!done()) {
        if (now() - start > limit - 1e-6) return -1;
        run->stepFrame();
    }
    return now() - start;
}

void GameRun::press(const std::string& button) {
    InputLine l;
    l.kind = InputLine::Kind::Press;
    l.name = button;
    run->apply(l);
}

void GameRun::release(const std::string& button) {
    InputLine l;
    l.kind = InputLine::Kind::Release;
    l.name = button;
    run->apply(l);
}

void GameRun::axis(const std::string& name, float value) {
    InputLine l;
    l.kind = InputLine::Kind::Axis;
    l.name = name;
    l.value = value;
    run->apply(l);
}

void GameRun::call(const std::string& classDotOp, nlohmann::json arg) {
    InputLine l;
    l.kind = InputLine::Kind::Call;
    l.name = classDotOp;
    l.arg = std::move(arg);
    run->apply(l);
}

bool GameRun::tap(const std::string& button) {
    return engine().service<fc::UiSystem>().tap(button, why);
}

bool GameRun::closeAd() {
    return shown("CloseButton") && tap("CloseButton");
}

int GameRun::scene() {
    return engine().scenes().activeIndex();
}

bool GameRun::shown(const std::string& name) {
    fc::GameObject* o = object(name);
    return o && o->activeInHierarchy();
}

bool GameRun::logged(const std::string& message, size_t from) const {
    for (const auto& r : ofType("log", from))
        if (r["msg"] == message) return true;
    return false;
}

std::vector<GameRun::ojson> GameRun::ofType(const std::string& type, size_t from) const {
    std::vector<ojson> out;
    for (size_t i = from; i < trace.size(); ++i)
        if (trace[i]["type"] == type) out.push_back(trace[i]);
    return out;
}

std::vector<std::string> GameRun::problems(size_t from) const {
    std::vector<std::string> out;
    // Any input record counts as a problem, as "?" without an error text. These come before the
    // log errors, so the list is not in time order.
    for (const auto& r : ofType("input", from))
        out.push_back(r.value("error", "?"));
    for (const auto& r : ofType("log", from))
        if (r["level"] == "error") out.push_back(r["msg"].get<std::string>());
    return out;
}
