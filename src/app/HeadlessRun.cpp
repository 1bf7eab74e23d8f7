/*
 * Runs the game from a timed input script and reports what happens as trace records. start builds
 * the engine, loads the save and the first scene, and must succeed before a step is taken.
 * stepFrame then applies the due script lines, moves the engine by one fixed step and checks the
 * until condition and the watches. Lines that take time are handed to bot_, and scriptDelay_
 * shifts the later lines by the time that took. Log lines, engine events and script errors go
 * through emit to the caller's TraceOut.
 */
#include "app/HeadlessRun.h"

#include "app/Classes.h"
#include "app/Watch.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Trace.h"
#include "platform/services/AdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "state/GameManager.h"
#include "state/StoreKeys.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>

#ifndef FC_ASSET_DIR
#define FC_ASSET_DIR "assets"
#endif

namespace {

using json = nlohmann::json;

constexpr int kRunnerSource = 7;          // input source id of scripted presses
constexpr float kWatchedAdSeconds = 3.0f; // --online: a full-screen ad is closed after this

double rounded(double t) {
    return std::round(t * 10000.0) / 10000.0;
}

bool readJson(const std::filesystem::path& file, json& out, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot be read";
        return false;
    }
    // Exceptions are turned off, so bad text comes back as a discarded value to test for instead
    // of a throw.
    out = json::parse(in, nullptr, false);
    if (out.is_discarded()) {
        error = file.string() + ": not valid JSON";
        return false;
    }
    return true;
}

} // namespace

HeadlessRun::HeadlessRun(RunnerOptions options, std::vector<InputLine> script, TraceOut out)
    : options_(std::move(options)), script_(std::move(script)), bot_(kRunnerSource),
      out_(std::move(out)) {}

HeadlessRun::~HeadlessRun() {
    // The engine goes first, while the sinks are still in place, so what it reports during its own
    // teardown reaches the trace. engine_ is already null by then, so emit stamps those records
    // with time 0 and frame 0. The sinks capture this and must be gone before the object is.
    engine_.reset();
    fc::setTraceSink(nullptr);
    if (logSink_) fc::removeLogSink(logSink_);
}

void HeadlessRun::emit(std::string_view type, json fields) {
    if (!out_) return;
    // The ordered type keeps t, frame and type at the front of each record. A field under one of
    // those names would overwrite the value set here.
    nlohmann::ordered_json record;
    record["t"] = rounded(now());
    record["frame"] = engine_ ? engine_->time().frameCount : 0;
    record["type"] = type;
    for (auto it = fields.begin(); it != fields.end(); ++it)
        record[it.key()] = it.value();
    out_(record);
}

// Script times, watch times and the end of the run are all measured on this unscaled clock.
double HeadlessRun::now() const {
    return engine_ ? engine_->time().unscaledTime : 0.0;
}

bool HeadlessRun::start(std::string& error) {
    registerAllClasses();
    // Both sinks are set before the engine is built, so what is logged or traced while it is built
    // is recorded too.
    fc::setTraceSink([this](std::string_view type, json fields) { emit(type, std::move(fields)); });
    logSink_ = fc::addLogSink([this](fc::LogLevel level, std::string_view msg) {
        const char* name = level == fc::LogLevel::Error ? "error" : "info";
        emit("log", {{"level", name}, {"msg", msg}});
        if (echoLog)
            std::fprintf(stderr, "[%8.3f] %s: %.*s\n", now(), name, static_cast<int>(msg.size()),
                         msg.data());
    });

    const std::filesystem::path assets =
        options_.assetDir.empty() ? FC_ASSET_DIR : options_.assetDir;
    const std::filesystem::path storeDir =
        options_.storeDir.empty() ? fc::SettingsStore::defaultDir() : options_.storeDir;
    engine_ = std::make_unique<fc::Engine>(
        fc::EngineConfig{assets, storeDir / fc::SettingsStore::kFileName, options_.seed});
    fc::Engine& e = *engine_;
    e.setAppServices(std::move(services));
    // Online, the device has a network (rewarded offers open) and a player closes each ad.
    e.app().networkReachable = options_.online;
    e.service<fc::AdNetwork>().autoCloseSeconds = options_.online ? kWatchedAdSeconds : 0;
    // Loaded before the values from the options are set, so those win over the saved ones, and the
    // range check below covers both.
    e.store().load();
    for (const auto& [key, value] : options_.storeSets) {
        // Integers are tested first because is_number is true of them as well: 3 is stored as an
        // int, 3.5 as a float. What is left must be a JSON string.
        if (value.is_number_integer())
            e.store().setInt(key, value.get<int32_t>());
        else if (value.is_number())
            e.store().setFloat(key, value.get<float>());
        else
            e.store().setString(key, value.get<std::string>());
    }
    // An edited or damaged save must not hand the game impossible values.
    if (storekeys::applyRanges(e.store()) > 0 || !options_.storeSets.empty()) e.store().flush();

    json names;
    if (!readJson(assets / "input.json", names, error)) return false;
    if (!e.input().declareFrom(names, error)) {
        error = (assets / "input.json").string() + ": " + error;
        return false;
    }
    std::vector<std::string> errors;
    const auto buildList = assets / "scenes" / "build.json";
    if (!e.scenes().readBuildList(buildList, errors)) {
        error = errors.empty() ? buildList.string() + ": unreadable" : errors.front();
        return false;
    }

    // An explicit scene wins; with a mode but no scene it is scene 2, otherwise the loading scene,
    // 0.
    const int first = options_.scene.value_or(options_.mode ? 2 : 0);
    if (first != 0) {
        // Starting past the loading scene: bring in the objects it would have left behind.
        const auto& persistent = e.scenes().persistent();
        if (!persistent) {
            error = buildList.string() +
                    ": \"persistent\" is missing; starting past the loading scene needs it";
            return false;
        }
        for (const auto& name : *persistent) {
            fc::TemplateRef t = e.templates().ref(name);
            if (!t) {
                error = buildList.string() + ": the persistent template \"" + name +
                        "\" cannot be loaded";
                return false;
            }
            // Named as the loading scene names its copy, not as a run-time clone.
            if (fc::GameObject* o = e.instantiate(t)) o->name = t.desc->name;
        }
        // This frame runs before the chosen scene is loaded, so script time has already moved on
        // by one step when that scene starts.
        e.frame(1.0f / static_cast<float>(
                           options_.fps)); // their first-frame hooks restore the saved state
    }
    if (options_.mode) {
        GameManager* gm = GameManager::Instance();
        // The sizes cover the indexes used below: levels 1 to 30 and heroes 0 to 4 stay inside the
        // lists.
        if (!gm || gm->LevelsDataList.size() < 30 || gm->HerosDataList.size() < 5) {
            error = "--mode needs the game manager, which the scenes do not provide";
            return false;
        }
        gm->IsFreeMode = *options_.mode == "free";
        gm->IsTutorialMode = *options_.mode == "tutorial";
        // Levels count from 1 in the options and from 0 in the game, so level 1 is entry 0; the
        // hero number is used as it is. The choice is made before the scene loads, so its objects
        // find it in place.
        gm->selectedMission = options_.level - 1;
        gm->SelectedLevel = gm->LevelsDataList[static_cast<size_t>(options_.level - 1)];
        gm->SelectedHero = gm->HerosDataList[static_cast<size_t>(options_.hero)];
    }
    if (!e.scenes().loadNow(first)) {
        error = "scene " + std::to_string(first) + " could not be loaded (see the log)";
        return false;
    }
    nextWatch_ = options_.watchEvery;
    return true;
}

// Carries out one script line. A line that cannot be carried out is recorded with its line number
// and the run goes on.
void HeadlessRun::apply(const InputLine& line) {
    fc::Engine& e = *engine_;
    auto fail = [&](const std::string& why) {
        emit("input", {{"error", why}, {"line", line.lineNumber}});
    };
    switch (line.kind) {
    case InputLine::Kind::Press:
        if (!e.input().press(line.name, kRunnerSource))
            fail("no button named \"" + line.name + "\"");
        break;
    case InputLine::Kind::Release:
        if (!e.input().release(line.name, kRunnerSource))
            fail("no button named \"" + line.name + "\"");
        break;
    case InputLine::Kind::Axis:
        if (!e.input().setAxis(line.name, line.value, kRunnerSource))
            fail("no axis named \"" + line.name + "\"");
        break;
    case InputLine::Kind::Look:
        e.input().addAxisDelta("RotateHorizontal", line.dx);
        e.input().addAxisDelta("RotateVertical", line.dy);
        break;
    case InputLine::Kind::Tap: {
        // Through the UI's own pointer routing, as a finger would.
        std::string why;
        if (!e.service<fc::UiSystem>().tap(line.name, why)) fail(why);
        break;
    }
    case InputLine::Kind::Goto:
    case InputLine::Kind::Face:
    case InputLine::Kind::Hold:
    case InputLine::Kind::Wait:
        // These four can last many frames, so the line is only started here; applyDueInput steps
        // it and holds back the lines after it.
        bot_.begin(line, now());
        break;
    case InputLine::Kind::Call: {
        // Splits at the first dot: "A.b.c" gives class "A" and operation "b.c".
        const size_t dot = line.name.find('.');
        const std::string cls = line.name.substr(0, dot), op = line.name.substr(dot + 1);
        const fc::ClassInfo* type = fc::findClass(cls);
        fc::Component* c = type ? e.findFirst(*type) : nullptr;
        if (type && !c) c = e.findFirst(*type, true);
        bool ok = false;
        const fc::OpArg arg = fc::opArgFromJson(line.arg, ok);
        // The first trouble found is the one reported: class, then object, then operation, then
        // argument. The call is made only when all four are in order.
        if (!type)
            fail("no class named \"" + cls + "\"");
        else if (!c)
            fail("no live " + cls);
        else if (!type->findOp(op))
            fail(cls + " has no operation \"" + op + "\"");
        else if (!ok)
            fail("bad argument");
        else
            c->call(op, arg);
        break;
    }
    }
}

void HeadlessRun::writeWatch() {
    if (options_.watch.empty()) return;
    json values = json::object();
    for (const auto& p : options_.watch)
        values[p] = readWatchPath(*engine_, p);
    emit("watch", {{"values", values}});
}

// Runs every line that is due, in script order, so several can take effect in one frame. A bot
// line stops the loop for as long as it is running; it takes its first step in the same call that
// began it. A failed one is reported and the script goes on.
void HeadlessRun::applyDueInput() {
    for (;;) {
        if (bot_.running()) {
            const InputLine& line = bot_.line();
            const int number = line.lineNumber;
            // A bot line at t=2 that ends at 7 s sets scriptDelay_ to 5, so a line at t=3 is due
            // at 8 s. If that is a bot line too and ends at 10 s, it began at 3 + 5 = 8, reports 2
            // seconds and sets the delay to 7, the total so far rather than a sum to add.
            const double t = line.t, began = line.t + scriptDelay_;
            std::string why;
            const ScriptBot::State state = bot_.step(*engine_, now(), why);
            if (state == ScriptBot::State::Running) return;
            if (state == ScriptBot::State::Failed)
                emit("input", {{"error", why}, {"line", number}});
            emit("bot", {{"line", number},
                         {"state", state == ScriptBot::State::Done ? "done" : "failed"},
                         {"seconds", rounded(now() - began)}});
            // The later lines run as if the bot line had taken no time.
            scriptDelay_ = now() - t;
        }
        // The 1e-9 keeps a line from slipping to the next frame when the summed steps fall a hair
        // short of its time.
        if (nextLine_ >= script_.size() || script_[nextLine_].t > scriptNow() + 1e-9) return;
        apply(script_[nextLine_++]);
    }
}

// Input goes in before the engine frame so that this frame sees it; until and the watches are read
// after it, from the state it left.
void HeadlessRun::stepFrame() {
    applyDueInput();
    engine_->frame(1.0f / static_cast<float>(options_.fps));
    if (options_.until && !untilReached_ &&
        readWatchPath(*engine_, options_.until->first) == options_.until->second) {
        untilReached_ = true;
        emit("until", {{"path", options_.until->first}, {"value", options_.until->second}});
    }
    // At most one watch record a frame. The next time grows from the planned time, not from now(),
    // so late frames do not make the interval drift.
    if (now() + 1e-9 >= nextWatch_) {
        writeWatch();
        nextWatch_ += options_.watchEvery;
    }
}

bool HeadlessRun::finished() const {
    return untilReached_ || now() + 1e-9 >= options_.seconds;
}

void HeadlessRun::runToEnd() {
    while (!finished())
        stepFrame();
    // nextWatch_ less one interval is when the last watch was due. Watching each second, a run of
    // 2.5 s was last due at 2, so the end is written; a run of 3 s was due at 3 and is not written
    // twice.
    if (std::abs(nextWatch_ - options_.watchEvery - now()) > 1e-6)
        writeWatch(); // the end, unless just written
}

// Exit codes: 2 when the input script or the trace file cannot be opened or read, 1 when start
// fails, else 0. Error lines in the log are counted for the summary but do not change the code.
int runHeadlessMain(const RunnerOptions& options) {
    std::vector<InputLine> script;
    std::string error;
    if (!options.inputFile.empty()) {
        auto parsed = readInputScript(options.inputFile, error);
        if (!parsed) {
            std::fprintf(stderr, "frostcity: %s\n", error.c_str());
            return 2;
        }
        script = std::move(*parsed);
    }
    std::ofstream traceFile;
    if (!options.traceFile.empty()) {
        traceFile.open(options.traceFile, std::ios::trunc);
        if (!traceFile) {
            std::fprintf(stderr, "frostcity: cannot write the trace file %s\n",
                         options.traceFile.c_str());
            return 2;
        }
    }
    // Declared before run, like traceFile, because the callback refers to them and can still be
    // called from run's destructor.
    std::vector<std::string> scenesSeen;
    int errors = 0;
    HeadlessRun run(options, std::move(script), [&](const nlohmann::ordered_json& r) {
        if (traceFile)
            traceFile << fc::traceLine(r) << '\n' << std::flush; // kept even if the game dies
        else if (r["type"] == "watch")
            std::printf("%s\n", fc::traceLine(r).c_str()); // no trace: the watches still show
        if (r["type"] == "scene") scenesSeen.push_back(r["name"].get<std::string>());
        if (r["type"] == "log" && r["level"] == "error") ++errors;
    });
    run.echoLog = true;
    if (!run.start(error)) {
        std::fprintf(stderr, "frostcity: %s\n", error.c_str());
        return 1;
    }
    run.runToEnd();
    if (options.summary) {
        std::string path;
        for (const auto& s : scenesSeen)
            path += (path.empty() ? "" : " -> ") + s;
        std::printf("Ran %.1f s headless: scenes %s; now in scene %d \"%s\"; %d error line(s).\n",
                    run.now(), path.c_str(), run.engine().scenes().activeIndex(),
                    run.engine().scenes().activeName().c_str(), errors);
        std::string buttons;
        // Lists the buttons that could be pressed at the moment the run ended, by the object names
        // that a tap line takes.
        for (const auto& o : run.engine().objects())
            if (auto* b = o->getComponent<fc::Button>();
                b && b->isActiveAndEnabled() && b->interactable)
                buttons += (buttons.empty() ? "" : ", ") + o->name;
        if (!buttons.empty())
            std::printf("Buttons on screen (tap one with --input and a line like "
                        "{\"t\":1,\"tap\":\"NAME\"}): %s\n",
                        buttons.c_str());
        std::printf("Saved progress: %s\n", run.engine().store().file().c_str());
    }
    return 0;
}
