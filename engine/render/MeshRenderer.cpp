/*
 * Turns a renderer's scene fields into a mesh and a material on first use, and keeps the world's
 * render lists in step with it. Mesh, material and bounds queries start with resolve(), which
 * loads once; after that the setters swap the held pointers. A swap or an enable change of a
 * batched renderer is announced through changing() while the old state is still in place.
 * Visibility is answered either by the settled renderers or by the frame number last stamped on
 * this object.
 */
#include "engine/render/MeshRenderer.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SettledRenderers.h"
#include "engine/render/Texture.h"

namespace qm {

QM_COMPONENT(MeshRenderer, Component) {
  type.field("mesh", &MeshRenderer::mesh);
  // The scene key differs from the member name because material() already uses it; `static` below
  // is a C++ keyword, hence isStatic.
  type.field("material", &MeshRenderer::materialAddress);
  type.field("color", &MeshRenderer::color);
  type.field("mainTexture", &MeshRenderer::mainTexture);
  type.field("textureOffset", &MeshRenderer::textureOffset);
  type.field("textureScale", &MeshRenderer::textureScale);
  type.field("transparent", &MeshRenderer::transparent);
  type.field("emission", &MeshRenderer::emission);
  type.field("unlit", &MeshRenderer::unlit);
  type.field("doubleSided", &MeshRenderer::doubleSided);
  type.field("fog", &MeshRenderer::fog);
  type.field("vertexColors", &MeshRenderer::vertexColors);
  type.field("castShadows", &MeshRenderer::castShadows);
  type.field("receiveShadows", &MeshRenderer::receiveShadows);
  type.field("static", &MeshRenderer::isStatic);
}

namespace {

// Inline materials with the same values are one shared material, so that static renderers authored the same way
// batch together and changing sharedMaterial() behaves as for an asset.
std::shared_ptr<Material> inlineMaterial(const MeshRenderer& r) {
  // Weak pointers let a material die with its last user; lock() then fails, and the same key gets
  // a fresh material. The map is per thread, so sharing is too.
  thread_local std::map<std::string, std::weak_ptr<Material>> shared;
  char key[512];
  // Every field copied below must also be in the key, or renderers that differ in it would share
  // one material. All defaults give "1 1 1 1||0 0 1 1|0|0 0 0|0010", where the last 1 is fog.
  std::snprintf(key, sizeof key, "%g %g %g %g|%s|%g %g %g %g|%d|%g %g %g|%d%d%d%d", r.color.r, r.color.g, r.color.b,
                r.color.a, r.mainTexture.c_str(), r.textureOffset.x, r.textureOffset.y, r.textureScale.x,
                r.textureScale.y, r.transparent ? 1 : 0, r.emission.r, r.emission.g, r.emission.b, r.unlit ? 1 : 0,
                r.doubleSided ? 1 : 0, r.fog ? 1 : 0, r.vertexColors ? 1 : 0);
  if (auto m = shared[key].lock()) return m;
  auto m = std::make_shared<Material>();
  m->name = "inline";
  m->color = r.color;
  if (!r.mainTexture.empty()) m->mainTexture = Texture::load(r.mainTexture);
  m->mainTextureOffset = r.textureOffset;
  m->mainTextureScale = r.textureScale;
  m->transparent = r.transparent;
  m->emission = r.emission;
  m->unlit = r.unlit;
  m->doubleSided = r.doubleSided;
  m->fog = r.fog;
  m->vertexColors = r.vertexColors;
  shared[key] = m;
  return m;
}

std::shared_ptr<Material> fallbackMaterial() {
  static const auto m = [] {
    auto f = std::make_shared<Material>();
    f->name = "missing";
    f->color = {1.0f, 0.0f, 1.0f, 1.0f};  // loud, so a broken address is seen
    return f;
  }();
  return m;
}

}  // namespace

void MeshRenderer::resolve() {
  if (resolved_) return;
  // Set before loading, so a failed load is not tried again on each call.
  resolved_ = true;
  // A mesh that cannot be loaded is reported by Mesh::load, once for all the renderers that share it.
  if (!mesh_ && !mesh.empty()) mesh_ = Mesh::load(mesh);
  if (!shared_) {
    if (!materialAddress.empty()) {
      shared_ = Material::load(materialAddress);
      // Cloned per renderer, so editing one renderer's sharedMaterial() does not recolour the
      // others that failed to load.
      if (!shared_) shared_ = fallbackMaterial()->clone();  // reported by Material::load
    } else {
      shared_ = inlineMaterial(*this);
    }
  }
}

void MeshRenderer::changing(int change) {
  // Renderers outside a batch have nothing to announce.
  if (batchIndex_ < 0) return;
  if (render::SettledRenderers* s = renderLists(gameObject().world()).settled)
    s->changing(*this, static_cast<render::SettledRenderers::Change>(change));
}

Material& MeshRenderer::material() {
  resolve();
  if (!ownMaterial_) {
    // Must come before the clone is stored, while the old material is still the one drawn. The
    // returned reference lasts until setSharedMaterial() drops the own copy.
    changing(static_cast<int>(render::SettledRenderers::Change::Material));
    ownMaterial_ = shared_->clone();
  }
  return *ownMaterial_;
}

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() {
  resolve();
  return shared_;
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> m) {
  resolve();
  if (!m) return;
  if (m != shared_) changing(static_cast<int>(render::SettledRenderers::Change::Material));
  shared_ = std::move(m);
  ownMaterial_.reset();
}

// Returns a reference to the member, not a copy: a later setSharedMaterial() changes or empties
// what it refers to.
const std::shared_ptr<Material>& MeshRenderer::drawnMaterial() {
  resolve();
  return ownMaterial_ ? ownMaterial_ : shared_;
}

const std::shared_ptr<const Mesh>& MeshRenderer::meshData() {
  resolve();
  return mesh_;
}

void MeshRenderer::setMesh(std::shared_ptr<const Mesh> m) {
  // Resolving first keeps a later resolve() from loading the authored mesh over a null one set
  // here.
  resolve();
  if (m != mesh_) changing(static_cast<int>(render::SettledRenderers::Change::Mesh));
  mesh_ = std::move(m);
}

void MeshRenderer::setMesh(const std::string& nameOrAddress) {
  mesh = nameOrAddress;
  setMesh(Mesh::load(nameOrAddress));
}

bool MeshRenderer::isVisible() const {
  if (!isActiveAndEnabled()) return false;
  const RenderLists& lists = renderLists(gameObject().world());
  if (lists.lastRenderedFrame <= 0) return false;
  bool seen = false;
  // visible() returns whether it can answer, and puts the answer in `seen`; otherwise the frame
  // stamp decides.
  if (batchIndex_ >= 0 && lists.settled && lists.settled->visible(*this, seen)) return seen;
  return visibleFrame_ == lists.lastRenderedFrame;
}

Bounds MeshRenderer::bounds() {
  resolve();
  const Transform& t = transform();
  if (!mesh_) return {t.position(), t.position()};
  const Bounds& b = mesh_->bounds();
  const Mat4 m = t.localToWorldMatrix();
  const Vec3 c = m.transformPoint(b.center());
  const Vec3 e = b.extents();
  // Extents of a transformed box: |M| times the local extents.
  Vec3 we;
  // The first index of m.m is the column. A unit cube turned 45 degrees about y gets 0.707 * 0.5 +
  // 0.707 * 0.5 = 0.707 along x.
  for (int i = 0; i < 3; ++i)
    we[i] = std::fabs(m.m[0][i]) * e.x + std::fabs(m.m[1][i]) * e.y + std::fabs(m.m[2][i]) * e.z;
  return {c - we, c + we};
}

void MeshRenderer::onEnable() {
  changing(static_cast<int>(render::SettledRenderers::Change::Enable));
  RenderLists& lists = renderLists(gameObject().world());
  lists.renderers.add(this, registrySlot_);
  // A renderer held by the settled set stays out of `loose`, so it is not listed in both.
  if (!lists.settled || !lists.settled->holds(*this)) lists.loose.add(this, looseSlot_);
}

void MeshRenderer::onDisable() {
  changing(static_cast<int>(render::SettledRenderers::Change::Disable));
  RenderLists& lists = renderLists(gameObject().world());
  lists.renderers.remove(registrySlot_);
  lists.loose.remove(looseSlot_);
}

}  // namespace qm
