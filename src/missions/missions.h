#pragma once
// Missions: the story mission roots (MissionManager), the arrow and the route line, the task
// types the mission scripts chain, the bomb and coin collectors that complete tasks, and the
// cut scenes (CutSceneObj, CutSceneManager...).
void registerMissionsClasses();
