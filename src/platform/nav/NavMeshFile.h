#pragma once
// A built navigation mesh as bytes, so the next start can load it instead of building it.
// The bytes carry the key of what the mesh was built from and a checksum; loading refuses a
// mesh whose key differs or whose bytes were damaged. Internal to the navigation kind.
#include "platform/nav/NavBuildInput.h"
#include "platform/nav/NavMeshBuilder.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace fc {

// The key of a mesh built from `input` with `settings`, on top of the caller's own key.
uint64_t navMeshKey(uint64_t sourceKey, const NavBuildSettings& settings,
                    const NavBuildInput& input);

std::string saveNavMesh(const dtNavMesh& mesh, uint64_t key, const NavBuildReport& report);
// Null with `error` set ("stale", "damaged"...) when the bytes do not hold a mesh for `key`.
NavMeshPtr loadNavMesh(std::string_view bytes, uint64_t key, NavBuildReport& report,
                       std::string& error);

} // namespace fc
