#pragma once
// Registers the hover riders, the mission hover car, the free hover vehicles and the mounts.
void registerHoverClasses();
