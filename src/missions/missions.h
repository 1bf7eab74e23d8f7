#pragma once
// Missions: the story mission roots (MissionManager), the arrow that points at the level's
// next target (ArrowFollowTarget) and the cut scenes (CutSceneObj, CutSceneManager...).
void registerMissionsClasses();
