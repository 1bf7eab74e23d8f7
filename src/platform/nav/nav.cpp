/*
 * Registers NavGeometry and NavMeshAgent; NavMeshWorld is reached as an engine service.
 */
#include "platform/nav/nav.h"

#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshAgent.h"

namespace fc {
void registerNavClasses() {
    registerClass<NavGeometry>();
    registerClass<NavMeshAgent>();
}
} // namespace fc
