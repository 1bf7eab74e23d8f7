/*
 * Registers the four tutorial component classes with the reflection system, so a caller needs just
 * this one call for them.
 */
#include "tutorial/tutorial.h"

#include "platform/core/Reflection.h"
#include "tutorial/FullTutorial.h"
#include "tutorial/NewTutorialScript.h"
#include "tutorial/TutorialFighter.h"
#include "tutorial/TutorialTask.h"

void registerTutorialClasses() {
    fc::registerClass<TutorialTask>();
    fc::registerClass<FullTutorial>();
    fc::registerClass<TutorialFighter>();
    fc::registerClass<NewTutorialScript>();
}
