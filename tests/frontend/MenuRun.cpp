/*
 * Starts a game run on a given store, steps it past the notice until scene 1 is active, and reads
 * analytics names back out of the run's trace.
 */
#include "MenuRun.h"

#include "platform/core/SceneManager.h"

#include <gtest/gtest.h>

MenuRun::MenuRun(std::filesystem::path storeDir,
                 std::vector<std::pair<std::string, nlohmann::json>> storeSets)
    : GameRun(std::move(storeDir), Setup{std::nullopt, 1, 0, std::move(storeSets)}) {}

void MenuRun::toMenu() {
    wait(0.2);
    if (shown("privacyPanal")) {
        EXPECT_TRUE(tap("StartButton")) << why;
    }
    // A failed assert here leaves only toMenu, not the calling test, which goes on with its next
    // line.
    ASSERT_GE(waitUntil([&] { return scene() == 1; }, 6), 0);
    wait(0.1);
}

std::vector<std::string> MenuRun::events(size_t from) const {
    std::vector<std::string> out;
    for (const auto& r : ofType("analytics", from))
        out.push_back(r["name"].get<std::string>());
    return out;
}
