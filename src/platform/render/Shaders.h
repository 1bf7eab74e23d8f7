#pragma once
// Shader sources in the subset GLSL 3.30 core and GLSL ES 3.00 share; only the first line
// (version, precision) differs between desktop and mobile.
namespace fc::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kFxVertex;
extern const char* const kFxFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

} // namespace fc::shaders
