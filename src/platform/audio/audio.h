#pragma once
// Audio: sources, the listener, the mixer set-up and the engine's audio service.
namespace fc {
void registerAudioClasses();
}
