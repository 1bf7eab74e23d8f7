#pragma once
// Scene flow: the loaders of the loading scene and the additive loader. Includes state/
// and platform/. Raises and handles no hub events.
void registerFlowClasses();
