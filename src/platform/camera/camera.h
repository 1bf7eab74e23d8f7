#pragma once
// Camera rigs: virtual cameras, free-look orbits, dolly tracks, impulses and the brain.
namespace fc {
void registerCameraClasses();
}
