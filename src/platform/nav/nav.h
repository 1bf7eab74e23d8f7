#pragma once
// Navigation: a tiled navigation mesh built from NavGeometry (NavMeshWorld, one per engine),
// crowd agents that walk it (NavMeshAgent), nearest-point sampling and path queries.
// Includes only platform/core and platform/math; the path-finding library stays inside.
namespace fc {
void registerNavClasses();
}
