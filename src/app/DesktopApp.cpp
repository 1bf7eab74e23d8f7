/*
 * Puts a window, a GL device, input devices and sound around the engine that HeadlessRun builds
 * and steps. runDesktopMain takes the desktop options off the command line, gives the rest to the
 * runner's parser, then goes on to runHeadlessMain or runWindow. runWindow either steps to a
 * moment and writes one picture, or plays by calling WindowSession::frame until the window closes
 * or the game quits. HeadlessRun::start must succeed before the engine is touched, and the
 * renderer is detached before the device is destroyed.
 */
#include "app/DesktopApp.h"

#include "app/HeadlessRun.h"
#include "app/Options.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/render/DesktopInput.h"
#include "platform/render/GlDevice.h"
#include "platform/render/Renderer.h"
#include "platform/render/StatsTrace.h"
#include "platform/render/Window.h"
#include "platform/render/render.h"
#include "platform/services/AppStateNotifier.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

// What the game asks of the device, answered by the window. The window is the screen: a
// lower resolution asked for sizes the drawing buffer, which is stretched over the window;
// the window keeps its size and mode (those are the player's).
class DesktopServices : public fc::AppServices {
public:
    DesktopServices(int width, int height) {
        screenWidth = width;
        screenHeight = height;
    }
    // Keeps the request as a share of the screen on each axis: 640x360 asked on a 1280x720 window
    // gives 0.5 and 0.5, and after a resize to 1920x1080 applyTo makes a 960x540 buffer. A request
    // made during a game frame takes effect at the next applyTo.
    void setResolution(int width, int height, bool) override {
        // The max keeps a zero-sized window from dividing by zero; the clamp holds requests larger
        // than the window at full size.
        scaleX_ = std::clamp(
            static_cast<float>(width) / static_cast<float>(std::max(screenWidth, 1)), 0.05f, 1.0f);
        scaleY_ =
            std::clamp(static_cast<float>(height) / static_cast<float>(std::max(screenHeight, 1)),
                       0.05f, 1.0f);
        fc::logInfo("drawing buffer " + std::to_string(width) + "x" + std::to_string(height) +
                    " for a " + std::to_string(screenWidth) + "x" + std::to_string(screenHeight) +
                    " window");
    }
    // The buffer for the window's current size; the scale follows window resizes.
    void applyTo(fc::GlDevice& device) const {
        if (scaleX_ >= 1 && scaleY_ >= 1) return device.setDrawingBuffer(0, 0);
        // Truncation could give 0 for a tiny window: 10 pixels at 0.05 is 0.5, cut to 0 and raised
        // to 1.
        device.setDrawingBuffer(
            std::max(1, static_cast<int>(static_cast<float>(device.width()) * scaleX_)),
            std::max(1, static_cast<int>(static_cast<float>(device.height()) * scaleY_)));
    }
    void openInBrowser(const std::string& address) override {
        lastOpenedAddress = address;
        std::string error;
        if (!fc::Window::openInBrowser(address, error))
            fc::logError("cannot open " + address + ": " + error);
    }

private:
    float scaleX_ = 1, scaleY_ = 1;
};

int fail(const std::string& message) {
    std::fprintf(stderr, "frostcity: %s\n", message.c_str());
    return 1;
}

} // namespace

std::string desktopUsageText() {
    return "window:          [--screenshot FILE.png --at SECONDS] [--size WxH] [--fullscreen]\n"
           "                 [--no-vsync] [--fps-cap N] [--controls FILE]\n";
}

// Arguments it does not know go to rest in their order, for the runner's parser to judge. args is
// replaced only at the end, so after an error it still holds the full command line. An option
// given twice keeps its last value.
std::optional<DesktopOptions> takeDesktopOptions(std::vector<std::string>& args,
                                                 std::string& error) {
    DesktopOptions o;
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like, and moves i past it so that the loop
        // does not read the value as an option. In "--at --size" the value is "--size", which then
        // fails as a number.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        double d = 0;
        if (a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            o.screenshot = v;
        } else if (a == "--at") {
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, d) || d < 0 || d > 3600) {
                error = "--at needs seconds 0..3600, got \"" + v + "\"";
                return std::nullopt;
            }
            o.at = d;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            int w = 0, h = 0;
            if (std::sscanf(v.c_str(), "%dx%d", &w, &h) != 2 || w < 64 || h < 64 || w > 8192 ||
                h > 8192) {
                error = "--size needs WIDTHxHEIGHT, got \"" + v + "\"";
                return std::nullopt;
            }
            o.width = w, o.height = h;
        } else if (a == "--fullscreen")
            o.fullscreen = true;
        else if (a == "--no-vsync")
            o.vsync = false;
        else if (a == "--fps-cap") {
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, d) || d < 0 || d > 1000) {
                error = "--fps-cap needs 0..1000, got \"" + v + "\"";
                return std::nullopt;
            }
            o.fpsCap = static_cast<int>(d);
        } else if (a == "--controls") {
            if (!value(v)) return std::nullopt;
            o.controls = v;
        } else
            rest.push_back(a);
    }
    args = std::move(rest);
    return o;
}

namespace {

// One played window: everything the frames need lives here, on the heap, because in the
// browser the frames run as a main-loop callback after runWindow has returned.
struct WindowSession {
    using Clock = std::chrono::steady_clock;
    // Members are destroyed in reverse order, and that matters: the device goes before the run and
    // the window, and the run goes before traceFile, which its trace callback writes to until the
    // run's destructor clears the sinks.
    DesktopOptions desk;
    std::unique_ptr<fc::Window> window;
    std::ofstream traceFile;
    std::unique_ptr<HeadlessRun> run;
    // Not owned: start passes the object on to the engine, so the pointer is good only while run
    // keeps that engine.
    DesktopServices* services = nullptr;
    std::unique_ptr<fc::GlDevice> device;
    std::unique_ptr<fc::DesktopInput> input;
    fc::StatsTrace statsTrace;
    bool tracing = false;
    Clock::time_point last;

    // One frame of play; false once the player closed the window or the game quit.
    bool frame() {
        fc::Engine& engine = run->engine();
        // Quit ends play at once, without running a frame. A change that is neither Quit nor
        // FocusLost counts as regained focus, so a new kind of WindowChange needs its own case
        // here.
        for (const fc::WindowChange change : input->pollEvents()) {
            if (change == fc::WindowChange::Quit) return false;
            const bool lost = change == fc::WindowChange::FocusLost;
            fc::logInfo(lost ? "app: background (focus lost)" : "app: foreground (focus back)");
            fc::trace("app", {{"state", lost ? "background" : "foreground"}});
            engine.service<fc::AppStateNotifier>().report(lost ? fc::AppState::Background
                                                               : fc::AppState::Foreground);
        }
        // Must come before applyTo, which scales the device's width and height, and before the
        // engine frame, so the game reads the new screen size.
        if (window->width() != device->width() || window->height() != device->height()) {
            device->resize(window->width(), window->height());
            engine.app().screenWidth = window->width(),
            engine.app().screenHeight = window->height();
        }
        const Clock::time_point now = Clock::now();
        // A stall moves the game by at most 0.1 s: after a two-second hang it is 1.9 s behind the
        // wall clock instead of taking one huge step.
        const float dt =
            static_cast<float>(std::min(0.1, std::chrono::duration<double>(now - last).count()));
        last = now;
        services->applyTo(*device);
        input->update(dt);
        run->applyDueInput(); // a scripted --input plays in the window too
        engine.frame(dt);
        run->afterFrame();
        window->swap();
        if (tracing) statsTrace.frameDrawn(run->now(), engine.service<fc::Renderer>().stats());
        return !engine.app().quitRequested;
    }

    // The desktop's pace: the command line's cap first, then the game's, else 60: without a
    // working vsync (a virtual display) an uncapped loop would spin every core.
    void waitForNextFrame(Clock::time_point started) {
        fc::Engine& engine = run->engine();
        // At a cap of 60 a frame has 16.7 ms: one that took 5 ms sleeps about 11.7 ms, while one
        // that vsync already held for 16 ms has 0.7 ms left and does not sleep.
        const int cap = desk.fpsCap > 0                    ? desk.fpsCap
                        : engine.app().targetFrameRate > 0 ? engine.app().targetFrameRate
                                                           : 60;
        const double spent = std::chrono::duration<double>(Clock::now() - started).count();
        const double wait = 1.0 / cap - spent;
        if (wait > 0.001) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }

    void close() {
        // Detaching comes first so that the renderer no longer points at the device, which the
        // session destroys before the engine.
        run->engine().service<fc::Renderer>().attach(nullptr);
        run->engine().quit();
    }
};

#ifdef __EMSCRIPTEN__
// The browser paces the frames (its animation frame); the session lives as long as the page.
void browserFrame(void* session) {
    auto* s = static_cast<WindowSession*>(session);
    const bool playing = s->frame();
    static bool first = true;
    if (first) EM_ASM(if (Module.fcFirstFrame) Module.fcFirstFrame();); // the page's cover goes
    first = false;
    if (playing) return;
    // Cancelled before the engine quits, so no further frame runs on a closed game.
    emscripten_cancel_main_loop();
    s->close();
}
#endif

int runWindow(const RunnerOptions& given, const DesktopOptions& desk) {
    const bool shot = !desk.screenshot.empty();
    RunnerOptions options = given;
    const auto clock = std::chrono::system_clock::now().time_since_epoch().count();
    // Settled before HeadlessRun copies the options, since start builds the engine with the seed
    // from that copy.
    options.seed = launchSeed(given, shot, static_cast<uint64_t>(clock));
    auto session = std::make_unique<WindowSession>();
    WindowSession& s = *session;
    s.desk = desk;
    s.window = std::make_unique<fc::Window>(fc::WindowConfig{"Frost City", desk.width, desk.height,
                                                             desk.fullscreen && !shot,
                                                             desk.vsync && !shot, shot});
    fc::Window& window = *s.window;
    if (!window.ok()) return fail(window.error());

    std::vector<InputLine> script;
    std::string error;
    if (!options.inputFile.empty()) {
        auto parsed = readInputScript(options.inputFile, error);
        if (!parsed) return fail(error);
        script = std::move(*parsed);
    }
    if (!options.traceFile.empty()) s.traceFile.open(options.traceFile, std::ios::trunc);
    fc::registerRenderClasses();
    s.run = std::make_unique<HeadlessRun>(
        options, std::move(script), [&traceFile = s.traceFile](const nlohmann::ordered_json& r) {
            if (traceFile)
                traceFile << fc::traceLine(r) << '\n' << std::flush; // kept even if the game dies
            else if (r["type"] == "watch" || r["type"] == "input")
                std::printf("%s\n", fc::traceLine(r).c_str()); // watches and script errors show
        });
    HeadlessRun& run = *s.run;
    run.echoLog = true;
    // A picture has exactly the size asked for; a played window is asked what size it really got.
    const int w = shot ? desk.width : window.width(), h = shot ? desk.height : window.height();
    auto ownServices = std::make_unique<DesktopServices>(w, h);
    // Taken before ownership moves on, first to run and then, inside start, to the engine.
    s.services = ownServices.get();
    DesktopServices& services = *ownServices;
    run.services = std::move(ownServices);
    if (!run.start(error)) return fail(error);
    // Logged after start, because start adds the sink that echoes and traces log lines.
    fc::logInfo("random seed " + std::to_string(options.seed) +
                (options.seedGiven || shot ? "" : " (from the clock; --seed replays it)"));
    fc::Engine& engine = run.engine();

    s.device = std::make_unique<fc::GlDevice>(w, h, shot);
    fc::GlDevice& device = *s.device;
    if (!device.ok()) return fail("the renderer could not be set up (see the log)");
    fc::Renderer& renderer = engine.service<fc::Renderer>();
    // The headless runner cannot draw, so the window writes the renderer's counts.
    s.tracing = !options.traceFile.empty();

    if (shot) {
        // Deterministic steps to the moment, drawing only the last frame.
        const double step = 1.0 / options.fps;
        // At 60 steps a second and --at 1, counted from 0, 59 steps go undrawn and the 60th, drawn
        // below, ends at 1 s. The 1e-9 absorbs rounding that would otherwise add a step. With --at
        // 0 one step still runs, so there is a picture to write.
        while (run.now() + step < desk.at - 1e-9)
            run.stepFrame();
        services.applyTo(device);
        renderer.attach(&device);
        run.stepFrame();
        renderer.attach(nullptr);
        if (s.tracing) s.statsTrace.frameDrawn(run.now(), renderer.stats());
        if (!fc::writePng(desk.screenshot.string(), w, h, device.readPixels()))
            return fail("cannot write " + desk.screenshot.string());
        std::printf("frostcity: %s at %.2f s (%d draw calls, %d triangles, %d instances)\n",
                    desk.screenshot.c_str(), run.now(), renderer.stats().drawCalls,
                    renderer.stats().triangles, renderer.stats().instances);
        return 0;
    }

    engine.app().networkReachable = options.online;
    s.input = std::make_unique<fc::DesktopInput>(engine, window);
    s.input->loadControls(controlsFile(desk, engine.store().file()));
    renderer.attach(&device);
    engine.service<fc::AudioSystem>().openDevice(); // no sound card: logged once, play goes on
    s.last = WindowSession::Clock::now();
#ifdef __EMSCRIPTEN__
    // The session must outlive this function, so it is released to the callback. A rate of 0
    // leaves the pace to the browser's animation frames, and false lets the call return here at
    // once.
    emscripten_set_main_loop_arg(browserFrame, session.release(), 0, false);
#else
    for (;;) {
        const auto started = WindowSession::Clock::now();
        if (!s.frame()) break;
        s.waitForNextFrame(started);
    }
    s.close();
#endif
    return 0;
}

} // namespace

std::filesystem::path controlsFile(const DesktopOptions& desk,
                                   const std::filesystem::path& storeFile) {
    if (!desk.controls.empty()) return desk.controls;
    return storeFile.parent_path() / "controls.txt";
}

// Exit codes: 2 for a bad command line, 0 for a window query, else what the chosen run returns.
// The desktop options come out first, so the runner's parser is not shown arguments that are not
// its own.
int runDesktopMain(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto desk = takeDesktopOptions(args, error);
    if (!desk) {
        std::fprintf(stderr, "frostcity: %s\n%s%s", error.c_str(), usageText().c_str(),
                     desktopUsageText().c_str());
        return 2;
    }
    // argv[0] goes first, as in a real command line. The pointers look into args, so args must
    // stay unchanged until parseOptions returns.
    std::vector<const char*> rest{argv[0]};
    for (const auto& a : args)
        rest.push_back(a.c_str());
    auto options = parseOptions(static_cast<int>(rest.size()), rest.data(), error);
    if (!options) {
        // The error may be the usage text itself, which is then not printed a second time.
        std::fprintf(stderr, "frostcity: %s\n%s%s", error.c_str(),
                     error == usageText() ? "" : usageText().c_str(), desktopUsageText().c_str());
        return 2;
    }
    if (options->hasWindowQuery) return 0;
    // Desktop options given along with --headless have been checked by now but have no effect.
    if (options->headless) return runHeadlessMain(*options);
    return runWindow(*options, *desk);
}
