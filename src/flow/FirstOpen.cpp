#include "flow/FirstOpen.h"

void RecordFirstOpen(fc::SettingsStore& store) {
    store.setInt("First_Open", store.hasKey("First_Open") ? 0 : 1);
    store.flush();
}
