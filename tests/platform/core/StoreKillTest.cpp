// A save killed at any moment of a flush: a child process writes and flushes the store in a
// loop and is killed with SIGKILL at random times. Every kill must leave a save that loads
// cleanly and holds one whole generation of values, never older than the last one seen.
#include "platform/core/SettingsStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fc {
namespace {

namespace fs = std::filesystem;

constexpr int kBaseKeys = 12;
constexpr int kAllKeys = kBaseKeys + 6;

std::string key(int i) {
    return "key" + std::to_string(i);
}

// Generation g holds kBaseKeys + g % 7 keys of each type, each naming g, so a mix of two
// generations or a lost key shows.
int keysOf(int generation) {
    return kBaseKeys + generation % 7;
}

void writeGeneration(SettingsStore& store, int g) {
    for (int i = 0; i < keysOf(g); ++i) {
        store.setInt(key(i) + "_i", g);
        store.setFloat(key(i) + "_f", static_cast<float>(g) + 0.5f);
        store.setString(key(i) + "_s", "generation " + std::to_string(g) + std::string(40, 'x'));
    }
}

// The generation the save holds; fails the test when it is not exactly one whole generation.
int readGeneration(const fs::path& file, int kill) {
    SettingsStore store(file);
    std::string logged;
    store.setLogger([&](bool, const std::string& m) { logged += m + "\n"; });
    EXPECT_TRUE(store.load()) << "kill " << kill << ": " << logged;
    const int g = store.getInt(key(0) + "_i", -1);
    EXPECT_GE(g, 0) << "kill " << kill;
    EXPECT_EQ(store.keys().size(), static_cast<size_t>(3 * kAllKeys)) << "kill " << kill;
    for (int i = 0; i < keysOf(g); ++i) {
        EXPECT_EQ(store.getInt(key(i) + "_i", -1), g) << "kill " << kill << " key " << i;
        EXPECT_EQ(store.getFloat(key(i) + "_f", -1), static_cast<float>(g) + 0.5f)
            << "kill " << kill << " key " << i;
        EXPECT_EQ(store.getString(key(i) + "_s"),
                  "generation " + std::to_string(g) + std::string(40, 'x'))
            << "kill " << kill << " key " << i;
    }
    return g;
}

TEST(StoreKill, KilledMidFlushTheSaveHoldsTheOldOrTheNewValuesNeverAMix) {
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("store-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / SettingsStore::kFileName;
    {
        // Every key the loop can reach exists from the start: a shorter generation after a
        // longer one leaves the extra keys as they were, and the count must never drop.
        SettingsStore store(file);
        for (int g = 6; g >= 0; --g)
            writeGeneration(store, g);
        ASSERT_TRUE(store.flush());
    }

    std::mt19937 rng(20240515);
    std::uniform_int_distribution<int> delayUs(0, 6000);
    int last = 0;
    // A loaded machine gets less done between kills, so it gets more kills (up to 2000)
    // until the writer has passed 200 generations.
    for (int kill = 0; (kill < 200 || last <= 200) && kill < 2000 && !HasFailure(); ++kill) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SettingsStore store(file);
            store.load();
            // Loaded: from here on the kill lands somewhere in the flush loop.
            (void)!::write(ready[1], "r", 1);
            for (int g = store.getInt(key(0) + "_i") + 1;; ++g) {
                writeGeneration(store, g);
                store.flush();
            }
        }
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        ::close(ready[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, kill " << kill;
        const int g = readGeneration(file, kill);
        EXPECT_GE(g, last) << "kill " << kill << " went back to an older save";
        last = g;
    }
    // The loop got real work done between kills, so some kills landed mid-flush.
    EXPECT_GT(last, 200);
    fs::remove_all(dir);
}

} // namespace
} // namespace fc
