// The remote settings file beside the saves: any bytes give values or the defaults, and
// every typed read returns without a crash.
#include "FuzzSupport.h"

#include "platform/core/Engine.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/RemoteSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    static fc::Engine engine(
        fc::EngineConfig{{}, fuzz::scratch() / "remote" / fc::SettingsStore::kFileName, 1});
    static fc::RemoteSettings& settings = engine.service<fc::RemoteSettings>();
    fuzz::writeFile(std::string("remote/") + fc::RemoteSettings::kFileName, data, size);
    settings.fetchConfigs(nullptr, nullptr);
    engine.service<fc::MainThreadQueue>().drain();
    // The keys the game reads, and one of each type under a key the file may hold.
    for (const char* key : {"Ads_enabled", "RateUsLink", "Random_Ad_Time", "a", ""}) {
        settings.getBool(key, false);
        settings.getInt(key, 0);
        settings.getFloat(key, 0.0f);
        settings.getString(key, "");
    }
    return 0;
}
