/*
 * Draws a FrameData with OpenGL 3.3: the shadow map first, then the camera passes in order, then
 * the overlay, into the default framebuffer or an offscreen one that is read back as an image.
 * create checks the version and runs init before handing the object out; after that drawFrame
 * drives the rest. Mesh copies are made on first use and dropped after long disuse. The passes
 * share GL state, so several methods rely on what an earlier one bound or restored, and the
 * context must stay current.
 */
#include "engine/render/GlBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/math/Scalar.h"
#include "engine/render/FrameData.h"
#include "engine/render/GlShaders.h"
#include "engine/render/Mesh.h"
#include "engine/render/OverlayBatch.h"
#include "engine/render/Texture.h"

namespace qm::render {
namespace {

// Meshes not drawn for this many frames lose their GPU copy (they get a new one when drawn again).
constexpr std::uint64_t kEvictAfterFrames = 900;

// GPU copy of one mesh. version is the mesh version last uploaded and lastUsed the frame that last
// asked for it. There is no destructor, so the GL names must be deleted before an entry is erased,
// as evict and release do.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  std::uint64_t version = 0;
  std::uint64_t lastUsed = 0;
  GLsizei indexCount = 0;
};

// Interleaved layout of the mesh vertex buffer, 12 + 12 + 8 + 4 = 36 bytes a vertex. upload takes
// its stride and offsets from here, so a new field also needs an attribute pointer there.
struct PackedVertex {
  float position[3];
  float normal[3];
  float uv[2];
  std::uint8_t color[4];
};

// On failure returns 0 with error set and the shader already deleted, so the caller has nothing to
// free. source must be null-terminated, as no length is passed.
GLuint compile(GLenum kind, const char* source, std::string& error) {
  const GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string("shader does not compile: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint link(const char* vs, const char* fs, std::string& error) {
  const GLuint v = compile(GL_VERTEX_SHADER, vs, error);
  if (!v) return 0;
  const GLuint f = compile(GL_FRAGMENT_SHADER, fs, error);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  const GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // An attached shader is just marked for deletion here and goes when the program does, so the
  // shaders need no cleanup on either path below.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    error = std::string("program does not link: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// Makes a white square whose alpha falls from the centre to 0 at the inscribed circle, so its
// edges don't show. A higher exponent pulls the glow inwards: halfway out, 1.6 gives 0.5^1.6 =
// 0.33, stored as 84, and 2.4 gives 0.19, stored as 48.
std::shared_ptr<Texture> radialTexture(const char* name, float exponent) {
  const int n = 64;
  std::vector<std::uint8_t> px(static_cast<std::size_t>(n * n * 4));
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Pixel centres map into -1..1: x = 0 gives 0.5 / 64 * 2 - 1 = -0.984. In the corners r
      // reaches about 1.39, so the clamp keeps pow from getting a negative base.
      const float dx = (static_cast<float>(x) + 0.5f) / n * 2.0f - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / n * 2.0f - 1.0f;
      const float r = std::sqrt(dx * dx + dy * dy);
      const float a = std::pow(math::clamp01(1.0f - r), exponent);
      const std::size_t i = static_cast<std::size_t>((y * n + x) * 4);
      px[i] = px[i + 1] = px[i + 2] = 255;
      px[i + 3] = static_cast<std::uint8_t>(a * 255.0f);
    }
  auto t = Texture::fromPixels(n, n, std::move(px), name);
  t->filter = TextureFilter::Bilinear;
  t->wrap = TextureWrap::Clamp;
  return t;
}

// GL_FALSE sends the matrix as stored, without transposing. A location of -1, for a uniform the
// linked program doesn't have, is skipped.
void setMat4(GLint loc, const Mat4& m) {
  if (loc >= 0) glUniformMatrix4fv(loc, 1, GL_FALSE, m.data());
}

}  // namespace

// Holds the GL objects and the state carried between frames. The uniform locations have no initial
// value and mean nothing until init has filled them.
struct GlBackend::Impl {
  struct Surface {
    GLuint program = 0;
    GLint viewProj, shadowMatrix, uvTransform, wave, color, emission, tex, shadowMap, flags, lightDir, lightColor,
        ambient, camPos, fogColor, fogParams, shadowStrength, spotPos, spotDir, spotColor, spotParams;
  } surface;
  struct Shadow {
    GLuint program = 0;
    GLint viewProj;
  } shadow;
  struct Sprite {
    GLuint program = 0;
    GLint viewProj, tex, camPos, fogColor, fogParams, additive;
  } sprite;
  struct Sky {
    GLuint program = 0;
    GLint invViewProj, camPos, zenith, horizon, ground, sunDir, sunColor, sunSize, fog;
  } sky;
  struct Overlay {
    GLuint program = 0;
    GLint projection, tex;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizeiptr vertexCapacity = 0, indexCapacity = 0;
  } overlay;

  // Keyed by mesh id. An unordered_map keeps element addresses through a rehash, so a pointer from
  // upload holds until its entry is erased.
  std::unordered_map<std::uint64_t, GpuMesh> meshes;
  GLuint instanceVbo = 0;
  GLsizeiptr instanceCapacity = 0;
  GLuint spriteVao = 0, spriteVbo = 0, spriteIbo = 0;
  GLsizeiptr spriteCapacity = 0;
  // Counted in quads covered by the index buffer, while spriteCapacity is in bytes of vertex data.
  std::uint32_t spriteQuadCapacity = 0;
  // A core profile can't draw without a bound vertex array, so the sky, which has no vertex
  // attributes, binds this one.
  GLuint emptyVao = 0;
  GLuint shadowFbo = 0, shadowTex = 0;
  // Side of the shadow map in texels: 0 before the first is made, -1 after a failed attempt, which
  // makes the next shadow pass try again.
  int shadowSize = 0;
  GLuint offFbo = 0, offColor = 0, offDepth = 0;
  int offW = 0, offH = 0;
  std::shared_ptr<Texture> white, dot, glow;
  std::uint64_t frameNo = 0;
  bool software = false;
  // True once shadowPass has drawn casters in this frame; it keeps surfaces from sampling a map
  // left from an earlier one.
  bool shadowThisFrame = false;

  bool init(std::string& error);
  void release();
  GpuMesh* upload(const Mesh& m);
  void setInstanceAttributes(std::uint32_t firstInstance);
  void setIdentityInstance();
  void drawFrame(FrameData& f, GLuint targetFbo);
  void shadowPass(FrameData& f);
  void cameraPass(FrameData& f, const CameraPass& pass);
  void drawSurface(const DrawCommand& d);
  void drawSprites(FrameData& f, const CameraPass& pass);
  void drawSky(FrameData& f, const CameraPass& pass);
  void drawOverlay(const OverlayBatch& o, int width, int height);
  void evict();
  GLuint textureName(const std::shared_ptr<Texture>& t, const std::shared_ptr<Texture>& fallback) {
    GLuint n = t ? t->glName() : 0;
    if (!n) n = fallback->glName();
    return n;
  }
};

// Stops at the first program that fails and leaves the later ones at 0; create then drops the
// object, and release frees what was built.
bool GlBackend::Impl::init(std::string& error) {
  surface.program = link(shaders::kSurfaceVertex, shaders::kSurfaceFragment, error);
  if (!surface.program) return false;
  shadow.program = link(shaders::kShadowVertex, shaders::kShadowFragment, error);
  if (!shadow.program) return false;
  sprite.program = link(shaders::kSpriteVertex, shaders::kSpriteFragment, error);
  if (!sprite.program) return false;
  sky.program = link(shaders::kSkyVertex, shaders::kSkyFragment, error);
  if (!sky.program) return false;
  overlay.program = link(shaders::kOverlayVertex, shaders::kOverlayFragment, error);
  if (!overlay.program) return false;

  auto u = [](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
  const GLuint s = surface.program;
  surface.viewProj = u(s, "uViewProj");
  surface.shadowMatrix = u(s, "uShadowMatrix");
  surface.uvTransform = u(s, "uUvTransform");
  surface.wave = u(s, "uWave");
  surface.color = u(s, "uColor");
  surface.emission = u(s, "uEmission");
  surface.tex = u(s, "uTex");
  surface.shadowMap = u(s, "uShadowMap");
  surface.flags = u(s, "uFlags");
  surface.lightDir = u(s, "uLightDir");
  surface.lightColor = u(s, "uLightColor");
  surface.ambient = u(s, "uAmbient");
  surface.camPos = u(s, "uCamPos");
  surface.fogColor = u(s, "uFogColor");
  surface.fogParams = u(s, "uFogParams");
  surface.shadowStrength = u(s, "uShadowStrength");
  surface.spotPos = u(s, "uSpotPos");
  surface.spotDir = u(s, "uSpotDir");
  surface.spotColor = u(s, "uSpotColor");
  surface.spotParams = u(s, "uSpotParams");
  shadow.viewProj = u(shadow.program, "uViewProj");
  const GLuint sp = sprite.program;
  sprite.viewProj = u(sp, "uViewProj");
  sprite.tex = u(sp, "uTex");
  sprite.camPos = u(sp, "uCamPos");
  sprite.fogColor = u(sp, "uFogColor");
  sprite.fogParams = u(sp, "uFogParams");
  sprite.additive = u(sp, "uAdditive");
  const GLuint k = sky.program;
  sky.invViewProj = u(k, "uInvViewProj");
  sky.camPos = u(k, "uCamPos");
  sky.zenith = u(k, "uZenith");
  sky.horizon = u(k, "uHorizon");
  sky.ground = u(k, "uGround");
  sky.sunDir = u(k, "uSunDir");
  sky.sunColor = u(k, "uSunColor");
  sky.sunSize = u(k, "uSunSize");
  sky.fog = u(k, "uFog");
  overlay.projection = u(overlay.program, "uProjection");
  overlay.tex = u(overlay.program, "uTex");

  // The sampler units don't change, so they are set once: colour textures on unit 0, the shadow
  // map on unit 1. glUniform1i acts on the program in use, hence the switches.
  glUseProgram(surface.program);
  glUniform1i(surface.tex, 0);
  glUniform1i(surface.shadowMap, 1);
  glUseProgram(sprite.program);
  glUniform1i(sprite.tex, 0);
  glUseProgram(overlay.program);
  glUniform1i(overlay.tex, 0);
  glUseProgram(0);

  glGenBuffers(1, &instanceVbo);
  glGenVertexArrays(1, &emptyVao);
  glGenVertexArrays(1, &spriteVao);
  glGenBuffers(1, &spriteVbo);
  glGenBuffers(1, &spriteIbo);
  // The vertex array records the attribute pointers and the index buffer binding, so a sprite draw
  // has to bind just this. Refilling the buffers later keeps both valid.
  glBindVertexArray(spriteVao);
  glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
  const auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteIbo);
  glBindVertexArray(0);

  glGenVertexArrays(1, &overlay.vao);
  glGenBuffers(1, &overlay.vbo);
  glGenBuffers(1, &overlay.ibo);
  glBindVertexArray(overlay.vao);
  glBindBuffer(GL_ARRAY_BUFFER, overlay.vbo);
  const auto overlayStride = static_cast<GLsizei>(sizeof(OverlayVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, overlayStride,
                        reinterpret_cast<void*>(offsetof(OverlayVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, overlayStride, reinterpret_cast<void*>(offsetof(OverlayVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, overlayStride,
                        reinterpret_cast<void*>(offsetof(OverlayVertex, color)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlay.ibo);
  glBindVertexArray(0);

  white = Texture::solid(Color::white());
  dot = radialTexture("particle-dot", 1.6f);
  glow = radialTexture("flare-glow", 2.4f);
  return true;
}

// GL ignores deletion of the name 0, so this also works after an init that stopped early. Apart
// from the mesh table the names aren't reset, so nothing may be drawn afterwards.
void GlBackend::Impl::release() {
  for (auto& [id, g] : meshes) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ibo);
  }
  meshes.clear();
  if (surface.program) glDeleteProgram(surface.program);
  if (shadow.program) glDeleteProgram(shadow.program);
  if (sprite.program) glDeleteProgram(sprite.program);
  if (sky.program) glDeleteProgram(sky.program);
  if (overlay.program) glDeleteProgram(overlay.program);
  glDeleteBuffers(1, &instanceVbo);
  glDeleteVertexArrays(1, &emptyVao);
  glDeleteVertexArrays(1, &spriteVao);
  glDeleteBuffers(1, &spriteVbo);
  glDeleteBuffers(1, &spriteIbo);
  glDeleteVertexArrays(1, &overlay.vao);
  glDeleteBuffers(1, &overlay.vbo);
  glDeleteBuffers(1, &overlay.ibo);
  if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
  if (shadowTex) glDeleteTextures(1, &shadowTex);
  if (offFbo) glDeleteFramebuffers(1, &offFbo);
  if (offColor) glDeleteRenderbuffers(1, &offColor);
  if (offDepth) glDeleteRenderbuffers(1, &offDepth);
}

// Returns the GPU copy of a mesh, filling it when it is new or its version has changed, and marks
// it used so evict keeps it. A refill ends with no vertex array bound, so callers must bind g->vao
// after this call.
GpuMesh* GlBackend::Impl::upload(const Mesh& m) {
  GpuMesh& g = meshes[m.id()];
  g.lastUsed = frameNo;
  // The vao test matters for a new entry, whose version of 0 might equal the mesh's.
  if (g.vao && g.version == m.version()) return &g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  std::vector<PackedVertex> v(m.positions.size());
  // An attribute list counts only with one entry per position; otherwise uv is 0, 0, the normal is
  // up and the colour white. A mesh with 100 positions and 99 colours is uploaded white.
  const bool uv = m.uvs.size() == m.positions.size();
  const bool col = m.colors.size() == m.positions.size();
  const bool nor = m.normals.size() == m.positions.size();
  for (std::size_t i = 0; i < v.size(); ++i) {
    const Vec3& p = m.positions[i];
    const Vec3 n = nor ? m.normals[i] : Vec3::up();
    v[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv ? m.uvs[i].x : 0.0f, uv ? m.uvs[i].y : 0.0f}, {255, 255, 255, 255}};
    if (col) {
      // The low byte goes first on any machine: 0x80FF4020 is stored as 0x20, 0x40, 0xFF, 0x80.
      const std::uint32_t c = m.colors[i].toRgba8();
      v[i].color[0] = static_cast<std::uint8_t>(c & 0xFF);
      v[i].color[1] = static_cast<std::uint8_t>((c >> 8) & 0xFF);
      v[i].color[2] = static_cast<std::uint8_t>((c >> 16) & 0xFF);
      v[i].color[3] = static_cast<std::uint8_t>((c >> 24) & 0xFF);
    }
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(PackedVertex)), v.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(PackedVertex, color)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(std::uint32_t)),
               m.indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  g.version = m.version();
  g.indexCount = static_cast<GLsizei>(m.indices.size());
  return &g;
}

// Feeds attributes 4 to 7 with the four columns of the instance matrices, advancing once per
// instance. The start goes into the pointer because GL 3.3 has no base-instance draw: with a
// 64-byte Mat4, firstInstance 3 and column 2 give 3 * 64 + 2 * 16 = 224. It changes the bound
// vertex array, so bind the mesh's first.
void GlBackend::Impl::setInstanceAttributes(std::uint32_t firstInstance) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(4 + i);
    glVertexAttribPointer(
        4 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
        reinterpret_cast<void*>(static_cast<std::uintptr_t>(firstInstance) * sizeof(Mat4) + i * 4 * sizeof(float)));
    glVertexAttribDivisor(4 + i, 1);
  }
}

// The enable flags live in the mesh's vertex array, so a mesh last drawn with instances still has
// them on and must be switched back before a plain draw.
void GlBackend::Impl::setIdentityInstance() {
  // A disabled array reads the current generic value: the identity matrix, column by column.
  for (GLuint i = 0; i < 4; ++i) {
    glDisableVertexAttribArray(4 + i);
    glVertexAttrib4f(4 + i, i == 0 ? 1.0f : 0.0f, i == 1 ? 1.0f : 0.0f, i == 2 ? 1.0f : 0.0f, i == 3 ? 1.0f : 0.0f);
  }
}

// Draws the casters' depth as seen from the light into a square map. With shadows off or no
// casters it returns early and surfaces are drawn unshadowed. It may leave shadowFbo and its
// viewport set, so drawFrame sets the target's again.
void GlBackend::Impl::shadowPass(FrameData& f) {
  shadowThisFrame = false;
  if (!f.shadow.enabled || f.shadow.casters.empty()) return;
  // A request of 100 gives 256 and one of 10000 gives 4096.
  const int size = std::clamp(f.shadow.resolution, 256, 4096);
  if (size != shadowSize) {
    if (!shadowTex) glGenTextures(1, &shadowTex);
    glBindTexture(GL_TEXTURE_2D, shadowTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling now returns the outcome of a depth comparison instead of the depth, and linear
    // filtering can blend the outcomes of neighbouring texels, which softens shadow edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    if (!shadowFbo) glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
    // With no colour attachment, the framebuffer counts as complete in GL 3.3 only when colour
    // drawing and reading are off.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      log::warning("shadow map framebuffer is incomplete; shadows are off");
      shadowSize = -1;
      return;
    }
    shadowSize = size;
  }
  if (shadowSize <= 0) return;
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  glViewport(0, 0, shadowSize, shadowSize);
  // glClear obeys the scissor box and the depth mask, so state left by an earlier pass could keep
  // old depth in the map.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth away from the light, by slope and by a constant, so that a lit surface
  // doesn't shadow itself through rounding.
  glPolygonOffset(1.5f, 3.0f);
  glUseProgram(shadow.program);
  setMat4(shadow.viewProj, f.shadow.lightViewProjection);
  for (const DrawCommand& d : f.shadow.casters) {
    GpuMesh* g = upload(*d.mesh);
    glBindVertexArray(g->vao);
    if (d.instanceCount > 0) {
      setInstanceAttributes(d.firstInstance);
      glDrawElementsInstanced(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(d.instanceCount));
    } else {
      setIdentityInstance();
      std::vector<GLsizei> counts;
      std::vector<const void*> offsets;
      std::vector<GLint> bases;
      for (const IndexRange& r : d.ranges) {
        counts.push_back(static_cast<GLsizei>(r.indexCount));
        // GL wants a byte offset: firstIndex 30 with 4-byte indices becomes 120.
        offsets.push_back(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(r.firstIndex) * 4));
        bases.push_back(r.baseVertex);
      }
      glMultiDrawElementsBaseVertex(GL_TRIANGLES, counts.data(), GL_UNSIGNED_INT, offsets.data(),
                                    static_cast<GLsizei>(counts.size()), bases.data());
    }
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindVertexArray(0);
  shadowThisFrame = true;
}

// Runs after the opaque surfaces and before the transparent ones, which must blend over it. It
// leaves the sky program in use.
void GlBackend::Impl::drawSky(FrameData& f, const CameraPass& pass) {
  // At the far plane, tested against the depth buffer: only pixels no geometry covered are shaded.
  glEnable(GL_DEPTH_TEST);
  // Cleared depth is 1.0, the same as the far plane, so a strict less would reject the sky
  // everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glUseProgram(sky.program);
  setMat4(sky.invViewProj, (pass.projection * pass.view).inverse());
  glUniform3f(sky.camPos, pass.position.x, pass.position.y, pass.position.z);
  glUniform3f(sky.zenith, f.skyZenith.r, f.skyZenith.g, f.skyZenith.b);
  glUniform3f(sky.horizon, f.skyHorizon.r, f.skyHorizon.g, f.skyHorizon.b);
  glUniform3f(sky.ground, f.skyGround.r, f.skyGround.g, f.skyGround.b);
  glUniform3f(sky.sunDir, -f.lightDirection.x, -f.lightDirection.y, -f.lightDirection.z);
  glUniform3f(sky.sunColor, f.lightColor.r, f.lightColor.g, f.lightColor.b);
  // Size 0 is sent both when the sun is switched off and when its light is black.
  const bool sun = f.sun && (f.lightColor.r + f.lightColor.g + f.lightColor.b) > 0.0f;
  glUniform1f(sky.sunSize, sun ? f.sunSize : 0.0f);
  glUniform4f(sky.fog, f.fogColor.r, f.fogColor.g, f.fogColor.b, f.fog ? 1.0f : 0.0f);
  glBindVertexArray(emptyVao);
  // No buffer stands behind these three vertices; the vertex shader can tell them apart only by
  // gl_VertexID.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
}

// Expects the surface program in use and blending and depth writes already set, since cameraPass
// calls it for opaque and transparent lists alike. Instances draw the whole mesh, ranges draw
// parts of it, and a command with neither draws nothing.
void GlBackend::Impl::drawSurface(const DrawCommand& d) {
  const SurfaceParams& s = d.surface;
  GpuMesh* g = upload(*d.mesh);
  glUniform4f(surface.color, s.color.r, s.color.g, s.color.b, s.color.a);
  glUniform3f(surface.emission, s.emission.r, s.emission.g, s.emission.b);
  glUniform4f(surface.uvTransform, s.uvScale.x, s.uvScale.y, s.uvOffset.x, s.uvOffset.y);
  glUniform4f(surface.wave, s.wave.x, s.wave.y, s.wave.z, s.wave.w);
  // One bit per option: unlit with fog and nothing else is 1 | 2 = 3.
  int flags = 0;
  if (s.unlit) flags |= 1;
  if (s.fog) flags |= 2;
  if (s.vertexColors) flags |= 4;
  // Without a map from this frame the bit stays clear even on receivers, as cameraPass then binds
  // no texture to unit 1.
  if (s.receiveShadows && shadowThisFrame) flags |= 8;
  if (s.transparent) flags |= 16;
  glUniform1i(surface.flags, flags);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, textureName(s.texture, white));
  if (s.doubleSided)
    glDisable(GL_CULL_FACE);
  else
    glEnable(GL_CULL_FACE);
  glBindVertexArray(g->vao);
  if (d.instanceCount > 0) {
    setInstanceAttributes(d.firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(d.instanceCount));
  } else if (!d.ranges.empty()) {
    setIdentityInstance();
    // Parallel arrays with one entry per range, so the ranges go out in a single call. baseVertex
    // is added to the indices, so a range may count its vertices from 0.
    std::vector<GLsizei> counts;
    std::vector<const void*> offsets;
    std::vector<GLint> bases;
    counts.reserve(d.ranges.size());
    for (const IndexRange& r : d.ranges) {
      counts.push_back(static_cast<GLsizei>(r.indexCount));
      offsets.push_back(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(r.firstIndex) * 4));
      bases.push_back(r.baseVertex);
    }
    glMultiDrawElementsBaseVertex(GL_TRIANGLES, counts.data(), GL_UNSIGNED_INT, offsets.data(),
                                  static_cast<GLsizei>(counts.size()), bases.data());
  }
}

// Draws the sprites in list order, which decides how they blend. Depth is not written, so a sprite
// can't cut a hole in a later one. Culling is left off for cameraPass to restore.
void GlBackend::Impl::drawSprites(FrameData& f, const CameraPass& pass) {
  if (pass.sprites.empty()) return;
  glUseProgram(sprite.program);
  setMat4(sprite.viewProj, pass.projection * pass.view);
  glUniform3f(sprite.camPos, pass.position.x, pass.position.y, pass.position.z);
  glUniform3f(sprite.fogColor, f.fogColor.r, f.fogColor.g, f.fogColor.b);
  glBindVertexArray(spriteVao);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glActiveTexture(GL_TEXTURE0);
  for (const SpriteCommand& s : pass.sprites) {
    if (s.fog && f.fog)
      glUniform4f(sprite.fogParams, f.fogParams.x, f.fogParams.y, f.fogParams.z, f.fogParams.w);
    else
      glUniform4f(sprite.fogParams, 0.0f, 0.0f, 0.0f, 0.0f);
    glUniform1i(sprite.additive, s.additive ? 1 : 0);
    if (s.additive)
      glBlendFunc(GL_ONE, GL_ONE);
    else
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (s.depthTest)
      glEnable(GL_DEPTH_TEST);
    else
      glDisable(GL_DEPTH_TEST);
    glBindTexture(GL_TEXTURE_2D, textureName(s.texture, s.additive ? glow : dot));
    // Each command reuses the index buffer from its start and firstVertex shifts it: 2 sprites at
    // firstVertex 40 read 12 indices and touch vertices 40 to 47.
    glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(s.spriteCount * 6), GL_UNSIGNED_INT, nullptr,
                             static_cast<GLint>(s.firstVertex));
  }
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

// The order is clear, opaque, sky, transparent, sprites: the blended parts need the finished
// picture and depth beneath them. A viewport that rounds to nothing is skipped.
void GlBackend::Impl::cameraPass(FrameData& f, const CameraPass& pass) {
  const int x = static_cast<int>(std::lround(pass.viewport.x));
  const int w = static_cast<int>(std::lround(pass.viewport.width));
  const int h = static_cast<int>(std::lround(pass.viewport.height));
  // The viewport counts from the top and GL from the bottom: in a frame 720 high, one at y 0 and
  // 360 high starts at 720 - 0 - 360 = 360.
  const int y = f.height - static_cast<int>(std::lround(pass.viewport.y)) - h;
  if (w <= 0 || h <= 0) return;
  glViewport(x, y, w, h);
  // glClear ignores the viewport; the scissor box is what confines it to this camera's part of the
  // target.
  glScissor(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  switch (pass.clearFlags) {
    case 1:  // sky, drawn after the opaque geometry into what it left uncovered
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case 2:
      glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case 3: glClear(GL_DEPTH_BUFFER_BIT); break;
    // Other values clear nothing, so the pass draws over the colour and depth already there.
    default: break;
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Clockwise triangles face the camera, the reverse of GL's default.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glUseProgram(surface.program);
  setMat4(surface.viewProj, pass.projection * pass.view);
  setMat4(surface.shadowMatrix, f.shadow.lightViewProjection);
  glUniform3f(surface.lightDir, f.lightDirection.x, f.lightDirection.y, f.lightDirection.z);
  glUniform3f(surface.lightColor, f.lightColor.r, f.lightColor.g, f.lightColor.b);
  glUniform3f(surface.ambient, f.ambient.r, f.ambient.g, f.ambient.b);
  glUniform3f(surface.spotPos, f.spotPosition.x, f.spotPosition.y, f.spotPosition.z);
  glUniform3f(surface.spotDir, f.spotDirection.x, f.spotDirection.y, f.spotDirection.z);
  glUniform3f(surface.spotColor, f.spotColor.r, f.spotColor.g, f.spotColor.b);
  glUniform4f(surface.spotParams, f.spotRange, f.spotCosOuter, f.spotCosInner, 0.0f);
  glUniform3f(surface.camPos, pass.position.x, pass.position.y, pass.position.z);
  glUniform3f(surface.fogColor, f.fogColor.r, f.fogColor.g, f.fogColor.b);
  if (f.fog)
    glUniform4f(surface.fogParams, f.fogParams.x, f.fogParams.y, f.fogParams.z, f.fogParams.w);
  else
    glUniform4f(surface.fogParams, 0.0f, 0.0f, 0.0f, 0.0f);
  glUniform1f(surface.shadowStrength, f.shadow.strength);
  // Unit 0 is made active again right after, because the texture binds that follow go to whichever
  // unit is active.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowThisFrame ? shadowTex : 0);
  glActiveTexture(GL_TEXTURE0);

  glDisable(GL_BLEND);
  for (const DrawCommand& d : pass.opaque) drawSurface(d);
  if (pass.clearFlags == 1) drawSky(f, pass);
  if (!pass.transparent.empty()) {
    // drawSky may have switched programs, and drawSurface sets uniforms on the current one. The
    // camera and light values set above are still stored in the surface program.
    glUseProgram(surface.program);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are tested against the opaque depth but don't write their own, so one
    // doesn't hide another drawn later behind it.
    glDepthMask(GL_FALSE);
    for (const DrawCommand& d : pass.transparent) drawSurface(d);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
  drawSprites(f, pass);
  // Double-sided surfaces and drawSprites can leave culling off.
  glEnable(GL_CULL_FACE);
}

// Stretches the batch, laid out in o.size units with y running down, over the whole target. The
// early return also keeps the scale factors below from dividing by zero.
void GlBackend::Impl::drawOverlay(const OverlayBatch& o, int width, int height) {
  if (o.empty() || o.size.x <= 0.0f || o.size.y <= 0.0f || width <= 0 || height <= 0) return;
  // Comes first because the index uploads below go to whichever index buffer the bound vertex
  // array holds.
  glBindVertexArray(overlay.vao);
  glBindBuffer(GL_ARRAY_BUFFER, overlay.vbo);
  const auto vertexBytes = static_cast<GLsizeiptr>(o.vertices.size() * sizeof(OverlayVertex));
  // Grows at least twofold, so reallocation stays rare: from 1000 bytes, a need of 1200 gives 2000
  // and a need of 5000 gives 5000.
  if (vertexBytes > overlay.vertexCapacity) overlay.vertexCapacity = std::max(vertexBytes, overlay.vertexCapacity * 2);
  // A null upload asks for fresh storage, so the driver needn't wait for a draw still reading the
  // old contents. drawFrame does the same with its streams.
  glBufferData(GL_ARRAY_BUFFER, overlay.vertexCapacity, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, o.vertices.data());
  const auto indexBytes = static_cast<GLsizeiptr>(o.indices.size() * sizeof(std::uint32_t));
  if (indexBytes > overlay.indexCapacity) overlay.indexCapacity = std::max(indexBytes, overlay.indexCapacity * 2);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, overlay.indexCapacity, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, o.indices.data());

  // Straight alpha over the picture; the target's alpha gathers coverage the same way.
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Alpha is added with factor one: 0.5 over 0.5 gives 0.5 + 0.5 * (1 - 0.5) = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  glUseProgram(overlay.program);
  setMat4(overlay.projection, Mat4::orthographic(0.0f, o.size.x, o.size.y, 0.0f, -1.0f, 1.0f));
  glActiveTexture(GL_TEXTURE0);
  // Target pixels per overlay unit: a batch 800 wide on a target 1600 wide gives 2, so a clip edge
  // at 100 lands on pixel 200.
  const float sx = static_cast<float>(width) / o.size.x, sy = static_cast<float>(height) / o.size.y;
  for (const OverlayCommand& c : o.commands) {
    const float x0 = c.clip.xMin() * sx, y0 = c.clip.yMin() * sy;
    const float x1 = c.clip.xMax() * sx, y1 = c.clip.yMax() * sy;
    // Skips empty clips and keeps negative sizes from glScissor, which rejects them. On a target
    // 600 high, a clip from 100 to 150 becomes a box at 600 - 150 = 450, 50 high.
    if (x1 <= x0 || y1 <= y0 || c.indexCount == 0) continue;
    // GL's scissor box counts rows from the bottom.
    glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(height) - y1),
              static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
    glBindTexture(GL_TEXTURE_2D, textureName(c.texture, white));
    glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                             reinterpret_cast<const void*>(static_cast<std::uintptr_t>(c.firstIndex) * 4),
                             static_cast<GLint>(c.baseVertex));
  }
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
}

// Frees copies by age in frames. erase returns the next iterator, so the loop steps by itself only
// in the other branch. It runs at the end of drawFrame, when no pointer from upload is in use.
void GlBackend::Impl::evict() {
  for (auto it = meshes.begin(); it != meshes.end();) {
    if (frameNo - it->second.lastUsed > kEvictAfterFrames) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = meshes.erase(it);
    } else {
      ++it;
    }
  }
}

// The streams are filled before shadowPass because instanced casters read the instance buffer too.
// targetFbo is bound after it, since it may have bound its own framebuffer.
void GlBackend::Impl::drawFrame(FrameData& f, GLuint targetFbo) {
  ++frameNo;
  // Per-frame streams: instance matrices and sprite quads.
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  // Room for at least one matrix, so the buffer has storage even in a frame without instances.
  const auto instBytes = static_cast<GLsizeiptr>(std::max<std::size_t>(1, f.instances.size()) * sizeof(Mat4));
  if (instBytes > instanceCapacity) instanceCapacity = std::max(instBytes, instanceCapacity * 2);
  glBufferData(GL_ARRAY_BUFFER, instanceCapacity, nullptr, GL_STREAM_DRAW);
  if (!f.instances.empty())
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(f.instances.size() * sizeof(Mat4)), f.instances.data());
  if (!f.spriteVertices.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
    const auto bytes = static_cast<GLsizeiptr>(f.spriteVertices.size() * sizeof(SpriteVertex));
    if (bytes > spriteCapacity) spriteCapacity = std::max(bytes, spriteCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, spriteCapacity, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, f.spriteVertices.data());
    // The indices need to cover just the largest single command, not the sum: commands of 10 and
    // 300 sprites need 300 quads.
    std::uint32_t quads = 0;
    for (const CameraPass& p : f.passes)
      for (const SpriteCommand& s : p.sprites) quads = std::max(quads, s.spriteCount);
    if (quads > spriteQuadCapacity) {
      spriteQuadCapacity = std::max(quads, spriteQuadCapacity * 2);
      std::vector<std::uint32_t> idx;
      idx.reserve(static_cast<std::size_t>(spriteQuadCapacity) * 6);
      for (std::uint32_t q = 0; q < spriteQuadCapacity; ++q) {
        const std::uint32_t b = q * 4;
        // Two triangles share a diagonal: quad 1 gives 4, 5, 6, 4, 6, 7.
        idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
      }
      glBindVertexArray(spriteVao);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
      glBindVertexArray(0);
    }
  }
  glBindBuffer(GL_ARRAY_BUFFER, 0);

  shadowPass(f);
  glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
  glViewport(0, 0, f.width, f.height);
  if (f.passes.empty()) {
    // No camera: the screen is cleared to black, as an empty scene shows.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (const CameraPass& p : f.passes) cameraPass(f, p);
  glDisable(GL_SCISSOR_TEST);
  if (f.overlay) drawOverlay(*f.overlay, f.width, f.height);
  glUseProgram(0);
  // With a sweep once in 120 frames, a copy goes 901 to 1020 frames after its last use.
  if (frameNo % 120 == 0) evict();
}

GlBackend::GlBackend() : impl_(std::make_unique<Impl>()) {}

GlBackend::~GlBackend() {
  impl_->release();
  Texture::setGpuAvailable(false);
}

// Needs a current GL context. Returns null with error set if the version is too low or a program
// doesn't build.
std::unique_ptr<GlBackend> GlBackend::create(std::string& error) {
  // epoxy reports 3.3 as 33, so a result of 21 is shown as 2.1.
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is needed, the context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10);
    return nullptr;
  }
  std::unique_ptr<GlBackend> b(new GlBackend());
  // Set before init, which makes the fallback textures, and withdrawn if init fails.
  Texture::setGpuAvailable(true);
  if (!b->impl_->init(error)) {
    Texture::setGpuAvailable(false);
    return nullptr;
  }
  const std::string name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  b->impl_->software = name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
                       name.find("swrast") != std::string::npos;
  log::info("renderer: " + name + ", OpenGL " + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
            (b->impl_->software ? " (software: no anisotropic filtering)" : ""));
  return b;
}

bool GlBackend::softwareRasterizer() const { return impl_->software; }

void GlBackend::draw(FrameData& frame) { impl_->drawFrame(frame, 0); }

// Draws the frame offscreen at its own size and returns RGBA rows, top row first. An empty size or
// an incomplete framebuffer gives false with error set and rgba untouched. A capture advances
// frameNo like any other frame, and framebuffer 0 is bound when it returns.
bool GlBackend::drawToImage(FrameData& frame, std::vector<std::uint8_t>& rgba, std::string& error) {
  Impl& i = *impl_;
  const int w = frame.width, h = frame.height;
  if (w <= 0 || h <= 0) {
    error = "nothing to capture: the picture is empty";
    return false;
  }
  // The framebuffer is kept between captures, so repeated ones of the same size allocate no new
  // storage for it.
  if (!i.offFbo || i.offW != w || i.offH != h) {
    if (!i.offFbo) {
      glGenFramebuffers(1, &i.offFbo);
      glGenRenderbuffers(1, &i.offColor);
      glGenRenderbuffers(1, &i.offDepth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, i.offColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, i.offDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, i.offFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, i.offColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, i.offDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      error = "the offscreen framebuffer is incomplete";
      return false;
    }
    i.offW = w;
    i.offH = h;
  }
  i.drawFrame(frame, i.offFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, i.offFbo);
  std::vector<std::uint8_t> raw(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // GL rows run bottom to top; images top to bottom.
  rgba.resize(raw.size());
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  // In a picture 3 rows high, output row 0 comes from raw row 3 - 1 - 0 = 2.
  for (int y = 0; y < h; ++y)
    std::copy_n(raw.data() + static_cast<std::size_t>(h - 1 - y) * row, row,
                rgba.data() + static_cast<std::size_t>(y) * row);
  return true;
}

}  // namespace qm::render
