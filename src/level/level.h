#pragma once
// Level play: the gameplay event hub (EventManager), and later level set-up, the gameplay
// screen, the HUD and the level-end panels. Includes state/, flow/ and platform/.
// Raises every hub event; handles MissionIsComplete and MissionIsFailed.
void registerLevelClasses();
