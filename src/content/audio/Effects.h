#pragma once
// Sound effects, each a function of a seed: the same seed gives the same samples, other
// seeds give variations of the same sound (footsteps, punches, shots; jingles and tones
// ignore it). One-shots start and end at silence; the loops (*Loop) repeat without a seam.
#include "content/audio/Synth.h"

#include <cstdint>

namespace synth {

Buffer footstep(uint32_t seed);
Buffer swing(uint32_t seed);      // a punch or kick through the air
Buffer impact(uint32_t seed);     // a punch or kick landing
Buffer ropeThrow(uint32_t seed);  // a long whoosh with a whirr
Buffer ropeMiss(uint32_t seed);   // a rope press that found nothing: a soft, dull blip
Buffer landing(uint32_t seed);    // low boom and rumble
Buffer iceLoop(uint32_t seed);    // cold wind with glints
Buffer iceCrackle(uint32_t seed); // a prop freezing
Buffer shatter(uint32_t seed);    // frozen glass breaking
Buffer fireBeamLoop(uint32_t seed);
Buffer sizzle(uint32_t seed);
Buffer whoomp(uint32_t seed); // a prop bursting into flame
Buffer explosion(uint32_t seed);
Buffer steelClang(uint32_t seed);
Buffer woodCrack(uint32_t seed);
Buffer barrelClang(uint32_t seed);
Buffer coin(uint32_t seed);
Buffer click(uint32_t seed);
Buffer clickClack(uint32_t seed); // pick-ups, reloads
Buffer chime(uint32_t seed);
Buffer ding(uint32_t seed);
Buffer successJingle(uint32_t seed);
Buffer failureJingle(uint32_t seed);
Buffer transformSweep(uint32_t seed);
Buffer scream(uint32_t seed);
Buffer claps(uint32_t seed);
Buffer pistolShot(uint32_t seed);
Buffer rifleShot(uint32_t seed);
Buffer cannonShot(uint32_t seed);
Buffer sirenLoop(uint32_t seed);
Buffer carEngineLoop(uint32_t seed);
Buffer tankEngineLoop(uint32_t seed);
Buffer rotorLoop(uint32_t seed);
Buffer hoverLoop(uint32_t seed);
Buffer bicycleLoop(uint32_t seed);
Buffer fireLoop(uint32_t seed); // a burning building
Buffer noticeJingle(uint32_t seed);
Buffer motorbikeEngineLoop(uint32_t seed);
Buffer planeEngineLoop(uint32_t seed);
Buffer skid(uint32_t seed);      // a tyre squeal
Buffer crash(uint32_t seed);     // a vehicle hitting something hard
Buffer doorClunk(uint32_t seed); // a car door opening or shutting

} // namespace synth
