/*
 * Registers the rendering component classes by type, one call each; a new component of this group
 * needs its own line here, along with the include that declares it.
 */
#include "platform/render/render.h"

#include "platform/render/Camera.h"
#include "platform/render/DynamicMeshRenderer.h"
#include "platform/render/Environment.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MergedMesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"

namespace fc {
void registerRenderClasses() {
    registerClass<Camera>();
    registerClass<DynamicMeshRenderer>();
    registerClass<Environment>();
    registerClass<LineRenderer>();
    registerClass<MergedMesh>();
    registerClass<MeshRenderer>();
    registerClass<ParticleSystem>();
    registerClass<TrailRenderer>();
}
} // namespace fc
