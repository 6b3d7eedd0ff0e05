/*
 * Holds the GLSL text for the shadow, sky, surface, sprite and overlay passes, one vertex and one
 * fragment string for each. The strings are tied together only by names and numbers: a vertex
 * string's outputs must match its fragment partner's inputs, and attribute locations must match
 * the vertex data. The fog formula stands in both the surface and the sprite fragment text, so a
 * change to one needs the same change in the other, or sprites and ground fade differently.
 */
#include "engine/render/GlShaders.h"

namespace qm::render::shaders {

// The cofactor normal keeps slopes right under uneven scale: scaling x by 2 turns the normal (1,
// 1, 0) into (1, 2, 0). A mirroring matrix has a negative determinant, hence the sign flip. Waves
// are added in world space, so neighbouring instances continue the same swell, and the normal
// comes from the derivative of the two sines. vShadow has no division by w, which holds only for
// an orthographic shadow matrix.
const char* const kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aM0;
layout(location = 5) in vec4 aM1;
layout(location = 6) in vec4 aM2;
layout(location = 7) in vec4 aM3;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform vec4 uUvTransform;  // scale xy, offset zw
uniform vec4 uWave;         // height, wave number, time, on
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vShadow;
void main() {
  mat4 m = mat4(aM0, aM1, aM2, aM3);
  vec4 w = m * vec4(aPos, 1.0);
  // Cofactor matrix: the normal transform for any scale, without an inverse per vertex.
  vec3 a = m[0].xyz, b = m[1].xyz, c = m[2].xyz;
  vec3 n = aNormal.x * cross(b, c) + aNormal.y * cross(c, a) + aNormal.z * cross(a, b);
  if (dot(a, cross(b, c)) < 0.0) n = -n;
  if (uWave.w > 0.5) {
    vec2 d1 = vec2(0.8, 0.6), d2 = vec2(-0.45, 0.9) * 1.7;
    float p1 = uWave.y * dot(d1, w.xz) + uWave.z * 1.3;
    float p2 = uWave.y * dot(d2, w.xz) + uWave.z * 1.9;
    w.y += uWave.x * (sin(p1) + 0.5 * sin(p2));
    vec2 g = uWave.x * uWave.y * (d1 * cos(p1) + 0.5 * d2 * cos(p2));
    n = vec3(-g.x, 1.0, -g.y);
  }
  vWorld = w.xyz;
  vNormal = n;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  vColor = aColor;
  vShadow = (uShadowMatrix * w).xyz * 0.5 + 0.5;
  gl_Position = uViewProj * w;
}
)";

// Shadow scales only the directional term, so ambient and spot light remain: at strength 0.6 a
// fully shadowed point keeps 0.4 of the sun. Points outside the shadow map count as lit, and the
// fade starts 1/12 of the map from its edge. Emission is added before fog, so fog covers it too.
// Linear fog from 10 to 50 leaves half the surface colour at distance 30.
const char* const kSurfaceFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vShadow;
out vec4 fragColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uTex;
uniform sampler2DShadow uShadowMap;
uniform int uFlags;  // 1 unlit, 2 fog, 4 vertex colours, 8 shadows received, 16 blended
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCamPos;
uniform vec3 uFogColor;
uniform vec4 uFogParams;  // mode (0 none, 1 linear, 2 exp, 3 exp2), density, start, end
uniform float uShadowStrength;
uniform vec3 uSpotPos;
uniform vec3 uSpotDir;
uniform vec3 uSpotColor;  // black: no spot light
uniform vec4 uSpotParams;  // range, cos outer half-angle, cos inner, unused
// The spot light's share at this point (SpotLight::reach): the cone's soft edge and a windowed fall-off.
vec3 spotLight(vec3 n) {
  if (uSpotColor.r + uSpotColor.g + uSpotColor.b <= 0.0) return vec3(0.0);
  vec3 l = vWorld - uSpotPos;
  float d = length(l);
  if (d >= uSpotParams.x || d < 1e-4) return vec3(0.0);
  l /= d;
  float edge = smoothstep(uSpotParams.y, uSpotParams.z, dot(uSpotDir, l));
  float x = d / uSpotParams.x;
  float fall = (1.0 - x * x) * (1.0 - x * x);
  return uSpotColor * (max(dot(n, -l), 0.0) * edge * fall);
}
float lightVisible() {
  vec3 p = vShadow;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // One filtered lookup: the comparison is blended over 2x2 texels, soft enough and cheap on software GL.
  float s = texture(uShadowMap, vec3(p.xy, p.z - 0.0004));
  // Fade out towards the edge of the covered area instead of ending in a line.
  vec2 e = min(p.xy, 1.0 - p.xy);
  float fade = clamp(min(e.x, e.y) * 12.0, 0.0, 1.0);
  return mix(1.0, s, fade);
}
void main() {
  vec4 c = uColor * texture(uTex, vUv);
  if ((uFlags & 4) != 0) c *= vColor;
  if ((uFlags & 1) == 0) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float ndl = max(dot(n, -uLightDir), 0.0);
    float lit = ((uFlags & 8) != 0 && ndl > 0.0) ? mix(1.0, lightVisible(), uShadowStrength) : 1.0;
    c.rgb *= uAmbient + uLightColor * (ndl * lit) + spotLight(n);
  }
  c.rgb += uEmission;
  if ((uFlags & 2) != 0 && uFogParams.x > 0.5) {
    float d = length(vWorld - uCamPos);
    float f;
    if (uFogParams.x < 1.5) f = clamp((uFogParams.w - d) / max(uFogParams.w - uFogParams.z, 1e-4), 0.0, 1.0);
    else if (uFogParams.x < 2.5) f = exp(-uFogParams.y * d);
    else { float e = uFogParams.y * d; f = exp(-e * e); }
    c.rgb = mix(uFogColor, c.rgb, f);
  }
  if ((uFlags & 16) == 0) c.a = 1.0;
  fragColor = c;
}
)";

// Takes the instance matrix from the same locations 4 to 7 and in the same column order as the
// surface shader, so both place an instance alike.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 4) in vec4 aM0;
layout(location = 5) in vec4 aM1;
layout(location = 6) in vec4 aM2;
layout(location = 7) in vec4 aM3;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (mat4(aM0, aM1, aM2, aM3) * vec4(aPos, 1.0)); }
)";

// Empty because the depth value is written without any colour output.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// Positions get no model matrix; vWorld is passed on only for the fog distance.
const char* const kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vUv = aUv;
  vColor = aColor;
  vWorld = aPos;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// The additive path multiplies alpha into the colour itself, so a blend factor that also used
// alpha would apply it twice.
const char* const kSpriteFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
out vec4 fragColor;
uniform sampler2D uTex;
uniform vec3 uCamPos;
uniform vec3 uFogColor;
uniform vec4 uFogParams;
uniform int uAdditive;
void main() {
  vec4 c = texture(uTex, vUv) * vColor;
  if (uFogParams.x > 0.5) {
    float d = length(vWorld - uCamPos);
    float f;
    if (uFogParams.x < 1.5) f = clamp((uFogParams.w - d) / max(uFogParams.w - uFogParams.z, 1e-4), 0.0, 1.0);
    else if (uFogParams.x < 2.5) f = exp(-uFogParams.y * d);
    else { float e = uFogParams.y * d; f = exp(-e * e); }
    // Added light fades out in fog; blended sprites take the fog colour.
    if (uAdditive != 0) c.rgb *= f;
    else c.rgb = mix(uFogColor, c.rgb, f);
  }
  if (uAdditive != 0) c.rgb *= c.a;
  fragColor = c;
}
)";

// Needs no vertex buffer: ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), a triangle that
// covers the screen. Its depth is exactly 1, so against a depth buffer cleared to 1 a strict
// less-than test would reject it.
const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Each pixel's view ray comes from unprojecting its far-plane point. Cosine falls as the angle
// grows, so the disc's smoothstep runs from 1.15 times uSunSize, where it is 0, to uSunSize, where
// it is full. The fog band is narrow: its weight is about 0.53 at dir.y = 0.1 and under 0.02 at
// 0.5.
const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInvViewProj;
uniform vec3 uCamPos;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;   // towards the sun
uniform vec3 uSunColor;
uniform float uSunSize;  // radians, 0: no sun
uniform vec4 uFog;       // colour, on (1) or off (0)
void main() {
  vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCamPos);
  vec3 c = dir.y >= 0.0 ? mix(uHorizon, uZenith, pow(dir.y, 0.45)) : mix(uHorizon, uGround, 1.0 - exp(8.0 * dir.y));
  if (uSunSize > 0.0) {
    float s = dot(dir, uSunDir);
    float disc = smoothstep(cos(uSunSize * 1.15), cos(uSunSize), s);
    float glow = pow(max(s, 0.0), 48.0) * 0.35 + pow(max(s, 0.0), 6.0) * 0.08;
    c = mix(c, max(uSunColor, vec3(1.0)), disc) + uSunColor * glow;
  }
  // With fog the distant ground fades into its colour; the sky's horizon band does the same so the two meet.
  if (uFog.w > 0.5) c = mix(c, uFog.rgb, pow(1.0 - abs(dir.y), 6.0));
  fragColor = vec4(c, 1.0);
}
)";

// Location 1 is the texture coordinate here, not a normal as in the surface layout, so the two
// vertex formats cannot be swapped.
const char* const kOverlayVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// An evenly coloured shape has to sample a white texel, since the texture is always multiplied in.
const char* const kOverlayFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTex;
void main() { fragColor = vColor * texture(uTex, vUv); }
)";

}  // namespace qm::render::shaders
