#pragma once
// The real game, headless, stepped frame by frame so tests can press the controls, tap the
// screen, call named operations and look at the objects and the trace in between. With a
// mode it starts straight in the gameplay scene; without one, at the loading scene.
#include "app/HeadlessRun.h"
#include "platform/core/GameObject.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct GameRun {
    using ojson = nlohmann::ordered_json;
    struct Setup {
        std::optional<std::string> mode = "free"; // free | career | tutorial; none: scene 0
        int level = 1;
        int hero = 0;
        std::vector<std::pair<std::string, nlohmann::json>> storeSets;
        uint64_t seed = 1; // the random numbers the run plays with
    };
    GameRun(std::filesystem::path storeDir, Setup setup);
    ~GameRun();

    // Runs frames for `seconds` of real time.
    void wait(double seconds);
    // Runs frames until `done` holds; the real seconds it took, or -1 after `limit`.
    double waitUntil(const std::function<bool()>& done, double limit);

    // The runner's own input lines, carried out now (they take effect at the next frame).
    void press(const std::string& button);
    void release(const std::string& button);
    void axis(const std::string& name, float value);
    void call(const std::string& classDotOp, nlohmann::json arg = nullptr);
    // Taps a button by its object name through the UI; false (with `why`) when not possible.
    bool tap(const std::string& button);
    // Closes the full-screen ad on top, as a player would; false when none is shown.
    bool closeAd();

    fc::Engine& engine() { return run->engine(); }
    double now() const { return run->now(); }
    fc::GameObject* object(const std::string& name) { return engine().findObject(name); }
    // The named object exists and is active in the hierarchy.
    bool shown(const std::string& name);
    int scene();
    float timeScale() { return engine().time().timeScale; }

    bool logged(const std::string& message, size_t from = 0) const;
    std::vector<ojson> ofType(const std::string& type, size_t from = 0) const;
    // Lines the runner could not carry out, and error log lines, from record `from` on.
    std::vector<std::string> problems(size_t from = 0) const;

    std::vector<ojson> trace;
    std::unique_ptr<HeadlessRun> run;
    std::string why;
};
