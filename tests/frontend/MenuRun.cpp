#include "MenuRun.h"

#include "frontend/frontend.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace {
constexpr int kFps = 60;
}

MenuRun::MenuRun(std::filesystem::path storeDir,
                 std::vector<std::pair<std::string, nlohmann::json>> storeSets) {
    registerFrontendClasses();
    RunnerOptions o;
    o.headless = true;
    o.seconds = 600;
    o.fps = kFps;
    o.storeDir = std::move(storeDir);
    o.assetDir = FC_TEST_ASSET_DIR;
    o.storeSets = std::move(storeSets);
    run = std::make_unique<HeadlessRun>(std::move(o), std::vector<InputLine>{},
                                        [this](const ojson& r) { trace.push_back(r); });
    std::string error;
    EXPECT_TRUE(run->start(error)) << error;
}

MenuRun::~MenuRun() = default;

void MenuRun::wait(double seconds) {
    const double end = now() + seconds - 1e-6;
    while (now() < end)
        run->stepFrame();
}

void MenuRun::toMenu() {
    wait(0.2);
    if (fc::GameObject* notice = engine().findObject("privacyPanal"))
        if (notice->activeInHierarchy()) {
            EXPECT_TRUE(tap("StartButton")) << why;
        }
    for (int i = 0; i < 6 * kFps && engine().scenes().activeIndex() != 1; ++i)
        run->stepFrame();
    ASSERT_EQ(engine().scenes().activeIndex(), 1);
    wait(0.1);
}

bool MenuRun::tap(const std::string& button) {
    return engine().service<fc::UiSystem>().tap(button, why);
}

std::vector<MenuRun::ojson> MenuRun::ofType(const std::string& type, size_t from) const {
    std::vector<ojson> out;
    for (size_t i = from; i < trace.size(); ++i)
        if (trace[i]["type"] == type) out.push_back(trace[i]);
    return out;
}

std::vector<std::string> MenuRun::events(size_t from) const {
    std::vector<std::string> out;
    for (const auto& r : ofType("analytics", from))
        out.push_back(r["name"].get<std::string>());
    return out;
}
