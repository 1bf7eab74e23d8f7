#pragma once
// "First_Open" holds 1 only during the very first launch: whichever loader the loading
// scene carries records it at its first frame.
#include "platform/core/SettingsStore.h"

// Writes "First_Open" = 1 when the key is missing, else 0, and flushes.
void RecordFirstOpen(fc::SettingsStore& store);
