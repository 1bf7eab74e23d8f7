#pragma once
// Game state and catalog: GameManager (coins, selections, unlocks, saved progress), the
// catalog records and DataProvider, LevelsData of each level, StaticStrings.
// Includes only platform/. Raises and handles no hub events.

// Registers the folder's component classes for scene files and the runner.
void registerStateClasses();
