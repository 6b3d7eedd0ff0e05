#pragma once
// Draws a mesh at its object with a material.
//
// Scene data: `mesh` names a built-in primitive ("cube", "sphere", "cylinder", "capsule", "plane", "quad", "cone")
// or a mesh asset address (meshes/<address>.obj). `material` names a shared material asset
// (materials/<address>.json); when it is empty the inline fields (`color`, `mainTexture`, ...) make the material,
// shared by every renderer with the same inline values. Both are read on first use (drawing, material(),
// sharedMaterial()); change them at run time with setMesh / setSharedMaterial / material().
//
// Renderers flagged `static` that share a material and layer are merged into one batch when the scene is loaded
// (drawn in few calls). A static renderer that later moves, or gets its own material, leaves its batch and is drawn
// on its own.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/AssetAddress.h"
#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace qm {

class Material;
class Mesh;

class MeshRenderer final : public Component {
 public:
  // --- scene data ---
  MeshAddress mesh;                 ///< built-in primitive name or mesh asset address
  MaterialAddress materialAddress;  ///< shared material asset ("material" in scene files); "" = inline fields
  Color color = Color::white();     ///< inline material fields, used when materialAddress is empty
  TextureAddress mainTexture;       ///< texture address
  Vec2 textureOffset{0.0f, 0.0f};
  Vec2 textureScale{1.0f, 1.0f};
  bool transparent = false;
  Color emission = Color::black();
  bool unlit = false;
  bool doubleSided = false;
  bool fog = true;
  bool vertexColors = false;
  bool castShadows = true;
  bool receiveShadows = true;
  bool isStatic = false;  ///< "static" in scene files: merged into a batch at scene load

  // --- materials ---
  /// This renderer's own material, copied from the shared one on first call; writing it changes only this
  /// renderer.
  Material& material();
  /// The shared material (changing it changes every renderer that shares it).
  const std::shared_ptr<Material>& sharedMaterial();
  void setSharedMaterial(std::shared_ptr<Material> material);
  /// Whether material() has made this renderer's own copy.
  bool hasOwnMaterial() const { return ownMaterial_ != nullptr; }
  /// The material drawn: the own copy if any, else the shared one (never null after first use).
  const std::shared_ptr<Material>& drawnMaterial();

  // --- mesh ---
  const std::shared_ptr<const Mesh>& meshData();
  void setMesh(std::shared_ptr<const Mesh> mesh);
  void setMesh(const std::string& nameOrAddress);

  /// Seen by some camera in the last frame drawn (inside its frustum, mask and cull distance).
  bool isVisible() const;
  /// World-space bounds of the mesh at the object's current pose.
  Bounds bounds();

  // --- runtime-internal ---
  void markVisible(std::int64_t frame) { visibleFrame_ = frame; }
  std::int64_t visibleFrame() const { return visibleFrame_; }
  int registrySlot_ = -1;
  int looseSlot_ = -1;   ///< in RenderLists::loose
  int batchIndex_ = -1;  ///< static batch holding this renderer, -1 when drawn on its own
  int batchMember_ = -1;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void resolve();
  // Tells the null backend's settled renderers of a change before it takes effect (SettledRenderers::Change).
  void changing(int change);
  bool resolved_ = false;
  std::shared_ptr<const Mesh> mesh_;
  std::shared_ptr<Material> shared_;
  std::shared_ptr<Material> ownMaterial_;
  std::int64_t visibleFrame_ = -1000;
};

}  // namespace qm
