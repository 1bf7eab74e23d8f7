#pragma once
// Display scaling and culling (resolution scalers, per-layer camera culling, the physics
// layer matrix) and the small scene helpers that orient, move, time out or animate objects.

// Registers the folder's component classes for scene files and the runner.
void registerDisplayClasses();
