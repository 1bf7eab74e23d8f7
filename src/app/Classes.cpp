#include "app/Classes.h"

#include "flow/flow.h"
#include "level/level.h"
#include "platform/ui/ui.h"
#include "state/state.h"

void registerAllClasses() {
    fc::registerUiClasses();
    registerStateClasses();
    registerFlowClasses();
    registerLevelClasses();
}
