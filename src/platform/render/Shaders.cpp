/*
 * GLSL source for the mesh, shadow, sky, effect and UI passes, kept as vertex and fragment pairs
 * whose out and in names must match. The strings carry no version line, so one has to be put in
 * front before they compile. The shadow pair renders the scene from the light, and the mesh pair
 * then looks its own light-space position up in that result, so both must use the same
 * uLightViewProj and instance matrices.
 */
#include "platform/render/Shaders.h"

namespace fc::shaders {

// The instance matrix arrives as four columns because an attribute location holds at most a vec4.
// Normals use the inverse transpose so they stay perpendicular under uneven scale, which needs an
// invertible matrix. Texture scale comes before offset: u 0.5 with scale 4 and offset 0.25 gives
// 2.25.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
layout(location = 9) in vec4 iUv;
layout(location = 10) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vEmission;
out vec4 vLight;
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 w = m * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = transpose(inverse(mat3(m))) * aNormal;
    vUv = aUv * iUv.xy + iUv.zw;
    vColor = iColor * aColor;
    vEmission = iEmission;
    vLight = uLightViewProj * w;
    gl_Position = uViewProj * w;
}
)";

// uSunDir points the way the light travels, hence the negations. Points outside the shadow map
// count as lit. The bias grows from 0.0008 facing the sun to 0.0028 edge-on, against
// self-shadowing, and nine taps soften the edge: six lit taps give 0.67. Emission is added after
// lighting but before fog, so glowing surfaces fade too; at distance times density 1 the fog
// covers about 63%.
const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vEmission;
in vec4 vLight;
uniform sampler2D uTex;
uniform sampler2D uShadow;
uniform float uShadowOn;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uEye;
out vec4 oColor;
float lightVisible(vec3 n) {
    if (uShadowOn < 0.5) return 1.0;
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float bias = 0.0008 + 0.002 * (1.0 - max(dot(n, -uSunDir), 0.0));
    vec2 texel = 1.0 / vec2(textureSize(uShadow, 0));
    float lit = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            lit += (p.z - bias > texture(uShadow, p.xy + vec2(float(x), float(y)) * texel).r) ? 0.0 : 1.0;
    return lit / 9.0;
}
void main() {
    vec3 n = normalize(vNormal);
    vec4 tex = texture(uTex, vUv);
    vec3 base = vColor.rgb * tex.rgb;
    float ndl = max(dot(n, -uSunDir), 0.0);
    vec3 ambient = mix(uAmbGround, uAmbSky, n.y * 0.5 + 0.5);
    vec3 lit = base * (ambient + uSunColor * ndl * lightVisible(n));
    lit += vEmission.rgb * vEmission.a;
    float d = length(vWorld - uEye) * uFogDensity;
    lit = mix(lit, uFogColor, 1.0 - exp(-d * d));
    oColor = vec4(lit, vColor.a * tex.a);
}
)";

// Locations 1 and 2 are left out so the numbering matches kMeshVertex.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * mat4(iM0, iM1, iM2, iM3) * vec4(aPos, 1.0);
}
)";

// The colour carries no information; depth comes from the rasterised position.
const char* const kShadowFragment = R"(
out vec4 oColor;
void main() { oColor = vec4(1.0); }
)";

// Needs no vertex buffer: vertex ids 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3), one triangle
// covering the screen. Depth 0.9999 sits just inside the far plane.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.9999, 1.0);
}
)";

// The view ray runs from the unprojected near point to the far one. Below the horizon the ground
// colour is complete at y = -1/6. The sun is a tight disc plus a wide glow, and step() hides both
// below the horizon.
const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uEye;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uGround;
out vec4 oColor;
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec4 near = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
    float y = dir.y;
    vec3 c = y > 0.0 ? mix(uSkyHorizon, uSkyTop, pow(y, 0.6)) : mix(uSkyHorizon, uGround, min(1.0, -y * 6.0));
    float s = max(dot(dir, -uSunDir), 0.0);
    c += uSunColor * (pow(s, 900.0) * 4.0 + pow(s, 12.0) * 0.25) * step(0.0, y);
    oColor = vec4(c, 1.0);
}
)";

// Positions must already be in world space, as no model matrix is applied.
const char* const kFxVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* const kFxFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() { oColor = texture(uTex, vUv) * vColor; }
)";

// Takes pixels with y running down: on a 1280x720 screen (320,180) becomes (-0.5,0.5).
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aParams;
layout(location = 4) in vec4 aShape;
uniform vec2 uScreen;
uniform float uFlipV;
out vec2 vUv;
out vec4 vColor;
out vec4 vParams;
out vec4 vShape;
void main() {
    vShape = aShape;
    vUv = aUv;
    vColor = aColor;
    vParams = aParams;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Mode 0 draws a texture, 1 takes alpha from its red channel, and others draw a shape from a
// signed distance, negative inside, blended over about a pixel. Corner radius is capped at half
// the shorter side: 30 on a 100x20 box becomes 10. Below 0.999, vParams.z is a radial fill
// starting at turn vParams.w: from start 0, the point at uv (1,0.5) is at 0.25 turns, so a fill of
// 0.2 discards it and 0.3 keeps it.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vParams;
in vec4 vShape;
uniform sampler2D uTex;
uniform float uFlipV;
out vec4 oColor;
float edge(float d) {
    float w = max(fwidth(d), 1e-4);
    return clamp(0.5 - d / w, 0.0, 1.0);
}
float shape(int s, vec2 uv) {
    vec2 p = uv - 0.5;
    if (s == 1) {
        // In pixels when the size is known, so corners stay round on any aspect.
        vec2 size = vShape.x > 0.0 ? vShape.xy : vec2(1.0);
        float r = vShape.x > 0.0 ? min(vShape.z, 0.5 * min(size.x, size.y)) : 0.2;
        vec2 q = abs(p * size) - (0.5 * size - r);
        return edge(length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r);
    }
    if (s == 2) return edge(length(p) - 0.5);
    if (s == 3) return edge(abs(length(p) - 0.42) - 0.08);
    if (s == 4) return edge(max(abs(p.x) * 2.0 + p.y * 1.0 - 0.5, -p.y - 0.5));
    if (s == 5) return edge(max(abs(p.y) * 2.0 + p.x - 0.5, -p.x - 0.5));
    if (s == 6) return edge(min(max(abs(p.x) - 0.1, abs(p.y) - 0.45), max(abs(p.y) - 0.1, abs(p.x) - 0.45)));
    return 1.0;
}
void main() {
    int mode = int(vParams.x + 0.5);
    vec4 c = vColor;
    if (mode == 0) c *= texture(uTex, vec2(vUv.x, uFlipV > 0.5 ? 1.0 - vUv.y : vUv.y));
    else if (mode == 1) c.a *= texture(uTex, vUv).r;
    else c.a *= shape(int(vParams.y + 0.5), vUv);
    if (vParams.z < 0.999) {
        vec2 p = vUv - 0.5;
        float turns = fract(atan(p.x, -p.y) / 6.28318530718 - vParams.w + 1.0);
        if (turns > vParams.z) discard;
    }
    if (c.a <= 0.002) discard;
    oColor = c;
}
)";

} // namespace fc::shaders
