#pragma once
// Registers every component class of the game for scene files and the runner.
void registerAllClasses();
