/*
 * The key's presence alone marks a later launch, so a second call within the first launch would
 * already turn the 1 into 0.
 */
#include "flow/FirstOpen.h"
#include "state/StoreKeys.h"

void RecordFirstOpen(fc::SettingsStore& store) {
    storekeys::set(store, storekeys::FirstOpen,
                   storekeys::has(store, storekeys::FirstOpen) ? 0 : 1);
    store.flush();
}
