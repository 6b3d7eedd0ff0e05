#pragma once
// Runtime-internal: GLSL 3.30 sources of the GL backend's programs.

namespace qm::render::shaders {

// Lit/unlit surfaces: instanced model matrices (locations 4..7), directional light with a shadow map, ambient,
// emission, fog, optional vertex colours and water swell.
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
// Depth only, for the shadow map.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Camera-facing sprites (particles, lens flares), vertices already in world space.
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
// The sky gradient with the sun, as a full-screen triangle behind everything.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// The 2D overlay (the GUI): pixel positions mapped by an orthographic projection, vertex colour times texture.
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

}  // namespace qm::render::shaders
