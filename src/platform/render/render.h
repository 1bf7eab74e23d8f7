#pragma once
// Rendering components: mesh renderers, cameras, the environment, lines, trails, particles.
namespace fc {
void registerRenderClasses();
}
