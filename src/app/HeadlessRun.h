#pragma once
// The headless runner: the real game at a fixed frame rate, driven by a scripted input
// file, writing the trace. The command line and the tests both use it.
#include "app/InputScript.h"
#include "app/Options.h"
#include "app/ScriptBot.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"

#include <functional>
#include <memory>

class HeadlessRun {
public:
    using TraceOut = std::function<void(const nlohmann::ordered_json& record)>;
    HeadlessRun(RunnerOptions options, std::vector<InputLine> script, TraceOut out);
    ~HeadlessRun();
    HeadlessRun(const HeadlessRun&) = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;

    // Builds the engine and loads the first scene; false with `error` when it cannot.
    bool start(std::string& error);
    // One frame: due input lines, the frame, due watches.
    void stepFrame();
    // Carries out the input lines that are due by now and steps a running bot line (the
    // desktop loop calls it too). While a bot line runs the script's clock stands still.
    void applyDueInput();
    // Runs to the end (`seconds`, or the frame that reaches the --until goal), then writes the
    // final watch.
    void runToEnd();
    bool finished() const;
    double now() const; // real seconds since start
    fc::Engine& engine() { return *engine_; }
    void writeWatch();
    // Carries out one input line now (a bot line starts; applyDueInput steps it).
    void apply(const InputLine& line);
    // The script's clock: real seconds less the time bot lines have held it.
    double scriptNow() const { return now() - scriptDelay_; }
    // Whether log lines are echoed to standard error.
    bool echoLog = false;
    // The device services the game talks to (the window's), installed by `start` before the
    // first scene is built; none: the recording default.
    std::unique_ptr<fc::AppServices> services;

private:
    void emit(std::string_view type, nlohmann::json fields);

    RunnerOptions options_;
    std::vector<InputLine> script_;
    size_t nextLine_ = 0;
    ScriptBot bot_;
    double scriptDelay_ = 0;
    TraceOut out_;
    std::unique_ptr<fc::Engine> engine_;
    int logSink_ = 0;
    double nextWatch_ = 0;
    bool untilReached_ = false; // the --until goal was read; the run ends
};

// The command-line entry: parses nothing, runs everything; returns the exit status.
int runHeadlessMain(const RunnerOptions& options);
