// The soak bot: the real game headless, played by random input (axes, presses, looks, taps on
// the buttons on screen and anywhere, the end-of-level calls) across the three scenes and every
// mode, for a fixed wall time. Deterministic for a seed. It fails (exit 1) on an error line
// that is not expected, a transform that is not finite or flew off the map, or memory that
// grows across repeated scene loads; the sanitizers of the test build fail it on the rest.
//   soak_bot [--seconds S] [--seed N] [--reloads N] [--store DIR]
#include "app/HeadlessRun.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <random>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

// Error lines random play may cause, each one the game's own answer to a thing the bot did
// that a player can do too. Anything else is a fault.
const char* const kExpectedErrors[] = {
    "", // none at present
};

bool expectedError(const std::string& line) {
    for (const char* part : kExpectedErrors)
        if (*part && line.find(part) != std::string::npos) return true;
    return false;
}

// The operations that end a level, as the level's own events reach them.
const char* const kEndCalls[] = {"EventManager.CompleteMission", "EventManager.FailMission",
                                 "EventManager.HeroIsDead"};
const char* const kModes[] = {"free", "career", "tutorial"};
constexpr float kFrame = 1.0f / 60.0f;
// Farther than anything in the city: a body out here fell through the world or blew up.
constexpr float kFarAway = 20000.0f;

struct Args {
    double seconds = 120;
    uint64_t seed = 1;
    int reloads = 50;
    std::filesystem::path store = std::filesystem::temp_directory_path() / "frostcity-soak";
};

// Widgets sit in canvas units, not metres: a scrolled list lies far out by design.
bool inCanvas(const fc::GameObject& o) {
    for (const fc::Transform* t = &o.transform(); t; t = t->parent())
        if (t->gameObject().getComponent<fc::Canvas>()) return true;
    return false;
}

size_t allocatedBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

class Bot {
public:
    Bot(const Args& args) : args_(args), rng_(args.seed) {}

    // One game from start to its end; false on a fault (already reported).
    bool episode(int number) {
        RunnerOptions o;
        o.headless = true;
        o.seconds = 1e9;
        o.storeDir = args_.store;
        o.seed = rng_();
        const int kind = pick(4);
        if (kind < 3) {
            o.mode = kModes[kind];
            o.level = 1 + pick(30);
            o.hero = pick(5);
        }
        std::string what = o.mode ? *o.mode + " level " + std::to_string(o.level) + " hero " +
                                        std::to_string(o.hero)
                                  : std::string("from the loading scene");
        std::printf("episode %d: %s, seed %llu\n", number, what.c_str(),
                    static_cast<unsigned long long>(o.seed));
        std::fflush(stdout);
        if (!startRun(std::move(o))) return false;
        // Counted in frames, not wall time, so a seed plays the same on any machine.
        const int frames = static_cast<int>(60 * (4 + pick(10)));
        for (int f = 0; f < frames; ++f) {
            act();
            run_->stepFrame();
            if (!check()) return false;
        }
        return true;
    }

    // The same scenes loaded again and again must not keep memory.
    bool reloads() {
        RunnerOptions o;
        o.headless = true;
        o.seconds = 1e9;
        o.storeDir = args_.store;
        o.mode = "free";
        if (!startRun(std::move(o))) return false;
        fc::Engine& e = run_->engine();
        size_t warm = 0;
        for (int i = 0; i < args_.reloads; ++i) {
            const int scene = i % 2 ? 1 : 2;
            if (!e.scenes().loadNow(scene)) {
                std::printf("FAULT: scene %d did not load again (reload %d)\n", scene, i);
                return false;
            }
            for (int f = 0; f < 30; ++f) {
                act();
                run_->stepFrame();
            }
            if (!check()) return false;
            // Warm after a few rounds: caches, pools and the physics world have their size.
            if (i == 5) warm = allocatedBytes();
        }
        const size_t end = allocatedBytes();
        const double grown = (static_cast<double>(end) - static_cast<double>(warm)) / 1048576.0;
        std::printf("reloads: %d, memory %.1f MB after 6, %.1f MB at the end (%+.1f MB)\n",
                    args_.reloads, static_cast<double>(warm) / 1048576.0,
                    static_cast<double>(end) / 1048576.0, grown);
        // A leak of a scene's objects per load is tens of megabytes over the rounds; allow
        // for the odd cache that fills on a late first use.
        if (args_.reloads > 10 && grown > 16.0) {
            std::printf("FAULT: memory grew by %.1f MB across %d reloads\n", grown,
                        args_.reloads - 6);
            return false;
        }
        return true;
    }

private:
    int pick(int n) { return static_cast<int>(rng_() % static_cast<uint64_t>(n)); }
    float unit() { return std::uniform_real_distribution<float>(-1, 1)(rng_); }

    bool startRun(RunnerOptions o) {
        run_.reset();
        trace_.clear();
        seen_ = 0;
        run_ = std::make_unique<HeadlessRun>(std::move(o), std::vector<InputLine>{},
                                             [this](const ojson& r) { trace_.push_back(r); });
        std::string error;
        if (!run_->start(error)) {
            std::printf("FAULT: the game did not start: %s\n", error.c_str());
            return false;
        }
        fc::Input& in = run_->engine().input();
        buttons_.clear();
        axes_.clear();
        std::ifstream f(std::filesystem::path(FC_ASSET_DIR) / "input.json");
        const json names = json::parse(f);
        for (const auto& b : names["buttons"])
            if (in.hasButton(b.get<std::string>())) buttons_.push_back(b.get<std::string>());
        for (const auto& a : names["axes"])
            if (in.hasAxis(a.get<std::string>())) axes_.push_back(a.get<std::string>());
        return check();
    }

    void apply(InputLine::Kind kind, std::string name, float value = 0, json arg = nullptr) {
        InputLine l;
        l.kind = kind;
        l.name = std::move(name);
        l.value = value;
        l.arg = std::move(arg);
        if (kind == InputLine::Kind::Look) {
            l.dx = unit() * 20;
            l.dy = unit() * 10;
        }
        run_->apply(l);
    }

    // Interactable buttons on screen now.
    std::vector<std::string> buttonsOnScreen() {
        std::vector<std::string> out;
        auto& ui = run_->engine().service<fc::UiSystem>();
        // The nodes are the last layout's; lay out now so none is from an unloaded scene.
        const fc::Vec2 screen = ui.screenSize();
        ui.layout(static_cast<int>(screen.x), static_cast<int>(screen.y));
        for (const auto& n : ui.nodes())
            if (n.object && n.interactable && n.object->activeInHierarchy())
                if (auto* b = n.object->getComponent<fc::Button>(); b && b->interactable)
                    out.push_back(n.object->name);
        return out;
    }

    // A player's hands: mostly sticks and buttons, now and then a tap or the level's end.
    void act() {
        const int roll = pick(1000);
        if (roll < 60) {
            apply(InputLine::Kind::Axis, axes_[static_cast<size_t>(pick(4))],
                  pick(4) == 0 ? 0.0f : unit());
        } else if (roll < 110) {
            const std::string& b =
                buttons_[static_cast<size_t>(pick(static_cast<int>(buttons_.size())))];
            apply(pick(2) ? InputLine::Kind::Press : InputLine::Kind::Release, b);
        } else if (roll < 150) {
            apply(InputLine::Kind::Look, "");
        } else if (roll < 162) {
            const auto on = buttonsOnScreen();
            if (!on.empty())
                apply(InputLine::Kind::Tap,
                      on[static_cast<size_t>(pick(static_cast<int>(on.size())))]);
        } else if (roll < 166) {
            auto& ui = run_->engine().service<fc::UiSystem>();
            const fc::Vec2 size = ui.screenSize();
            const fc::Vec2 at{(unit() * 0.5f + 0.5f) * size.x, (unit() * 0.5f + 0.5f) * size.y};
            const int finger = 5 + pick(3);
            ui.pointerDown(finger, at);
            ui.pointerUp(finger, at);
        } else if (roll < 167) {
            // Outside a level the runner answers with an input record, not an error line.
            apply(InputLine::Kind::Call, kEndCalls[pick(3)]);
        }
    }

    bool fault(const std::string& what) {
        std::printf("FAULT at %.2f s (frame %lld, scene %d): %s\n", run_->now(),
                    static_cast<long long>(run_->engine().time().frameCount),
                    run_->engine().scenes().activeIndex(), what.c_str());
        return false;
    }

    bool check() {
        for (; seen_ < trace_.size(); ++seen_) {
            const ojson& r = trace_[seen_];
            if (r["type"] == "log" && r["level"] == "error" &&
                !expectedError(r["msg"].get<std::string>()))
                return fault("error line: " + r["msg"].get<std::string>());
        }
        for (const auto& o : run_->engine().objects()) {
            const fc::Transform& t = o->transform();
            const fc::Vec3 p = t.position();
            const fc::Quat q = t.rotation();
            const fc::Vec3 s = t.localScale();
            const bool finite = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) &&
                                std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) &&
                                std::isfinite(q.w) && std::isfinite(s.x) && std::isfinite(s.y) &&
                                std::isfinite(s.z);
            if (!finite) return fault(o->name + " has a transform that is not finite");
            if (inCanvas(*o)) continue;
            if (std::abs(p.x) > kFarAway || std::abs(p.y) > kFarAway || std::abs(p.z) > kFarAway)
                return fault(o->name + " flew off to " + std::to_string(p.x) + ", " +
                             std::to_string(p.y) + ", " + std::to_string(p.z));
        }
        return true;
    }

    Args args_;
    std::mt19937_64 rng_;
    std::unique_ptr<HeadlessRun> run_;
    std::vector<ojson> trace_;
    size_t seen_ = 0;
    std::vector<std::string> buttons_, axes_;
};

bool readArgs(int argc, char** argv, Args& a) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string k = argv[i], v = argv[i + 1];
        if (k == "--seconds")
            a.seconds = std::stod(v);
        else if (k == "--seed")
            a.seed = std::stoull(v);
        else if (k == "--reloads")
            a.reloads = std::stoi(v);
        else if (k == "--store")
            a.store = v;
        else
            return false;
    }
    return argc % 2 == 1;
}

} // namespace

int main(int argc, char** argv) {
    Args args;
    if (!readArgs(argc, argv, args)) {
        std::fprintf(stderr,
                     "usage: soak_bot [--seconds S] [--seed N] [--reloads N] [--store DIR]\n");
        return 2;
    }
    std::filesystem::remove_all(args.store);
    std::filesystem::create_directories(args.store);
    Bot bot(args);
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    auto left = [&] {
        return args.seconds - std::chrono::duration<double>(clock::now() - start).count();
    };
    if (!bot.reloads()) return 1;
    for (int n = 1; left() > 1; ++n)
        if (!bot.episode(n)) return 1;
    std::filesystem::remove_all(args.store);
    std::printf("soak: clean after %.0f s\n", args.seconds - left());
    return 0;
}
