#pragma once
// Game audio: SoundManager and its operation table.

// Registers the folder's component classes for scene files and the runner.
void registerSoundClasses();
