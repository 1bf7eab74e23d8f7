// Flushing the settings store against the bare cost of replacing a file durably: a raw write,
// fsync and rename of the very bytes the store writes. The store should stay within 1.5x.
#include "platform/core/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A store shaped like real progress: unlock flags, coin counts, volumes and names.
struct Fixture {
    fs::path dir;
    fc::SettingsStore store;

    Fixture() : dir(makeDir()), store(dir / fc::SettingsStore::kFileName) {
        store.setLogger([](bool, const std::string&) {});
        for (int i = 0; i < 40; ++i)
            store.setInt("Type: Weapon" + std::to_string(i) + "_isLocked", i % 2);
        for (int i = 0; i < 30; ++i)
            store.setFloat("_volume " + std::to_string(i), 0.1f * i);
        for (int i = 0; i < 30; ++i)
            store.setString("Mission " + std::to_string(i), "state \"" + std::to_string(i) + "\"");
    }
    ~Fixture() { fs::remove_all(dir); }

    static fs::path makeDir() {
        std::string tmpl = (fs::temp_directory_path() / "fc-bench-store-XXXXXX").string();
        return ::mkdtemp(tmpl.data());
    }
};

void BM_StoreFlush100Keys(benchmark::State& state) {
    Fixture f;
    for (auto _ : state)
        if (!f.store.flush()) state.SkipWithError("flush failed");
}
BENCHMARK(BM_StoreFlush100Keys)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same bytes replaced by hand; with `syncFolder` it also makes the rename durable, as the
// store does, which shows how much of the gap is that one extra fsync.
void rawReplace(benchmark::State& state, bool syncFolder) {
    Fixture f;
    f.store.flush();
    std::ostringstream s;
    s << std::ifstream(f.store.file(), std::ios::binary).rdbuf();
    const std::string bytes = s.str();
    const fs::path target = f.dir / "raw.json";
    const fs::path tmp = f.dir / "raw.json.tmp";
    for (auto _ : state) {
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        bool ok = fd >= 0 &&
                  ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                  ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
        ok = ok && ::rename(tmp.c_str(), target.c_str()) == 0;
        if (ok && syncFolder) {
            const int dirFd = ::open(f.dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ok = dirFd >= 0 && ::fsync(dirFd) == 0;
            if (dirFd >= 0) ::close(dirFd);
        }
        if (!ok) state.SkipWithError("raw replace failed");
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_RawWriteFsyncRename(benchmark::State& state) {
    rawReplace(state, false);
}
BENCHMARK(BM_RawWriteFsyncRename)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_RawWriteFsyncRenameFsyncFolder(benchmark::State& state) {
    rawReplace(state, true);
}
BENCHMARK(BM_RawWriteFsyncRenameFsyncFolder)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
