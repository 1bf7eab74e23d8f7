#pragma once
// Missions: the story mission roots (MissionManager) and the arrow that points at the
// level's next target (ArrowFollowTarget).
void registerMissionsClasses();
