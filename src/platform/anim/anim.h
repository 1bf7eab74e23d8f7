#pragma once
// Animation controllers, clips, state behaviours and IK.
namespace fc {
void registerAnimClasses();
}
