#pragma once
// Tutorial: the lesson chain of tutorial mode (FullTutorial, its lessons and the practice
// dummy) and the scripted tutorial with cut scenes.
void registerTutorialClasses();
