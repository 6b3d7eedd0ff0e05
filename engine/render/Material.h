#pragma once
// How a surface looks: colour (with alpha), main texture with offset and scale, emission, lit or unlit,
// opaque or transparent. Renderers share materials; MeshRenderer::material() gives a renderer its own copy.
//
// Material assets: "materials/<address>.json" under the data folder, every key optional:
//   {"color": [r, g, b, a] | "#RRGGBB[AA]", "mainTexture": "<texture address>", "textureOffset": [u, v],
//    "textureScale": [u, v], "transparent": false, "emission": [r, g, b], "unlit": false, "fog": true,
//    "doubleSided": false, "vertexColors": false}
// Unknown keys are errors (logged with the file and key; the material is then not loaded).

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace qm {

class Texture;

class Material {
 public:
  Color color = Color::white();          ///< multiplies the texture; alpha is used when transparent
  std::shared_ptr<Texture> mainTexture;  ///< nullptr: plain colour
  Vec2 mainTextureOffset{0.0f, 0.0f};    ///< added to the texture coordinates (after the scale)
  Vec2 mainTextureScale{1.0f, 1.0f};
  bool transparent = false;         ///< alpha-blended, drawn after opaque geometry, far to near
  Color emission = Color::black();  ///< added after lighting
  bool unlit = false;               ///< colour as is, no light or shade
  bool fog = true;                  ///< takes the scene fog
  bool doubleSided = false;         ///< back faces drawn too
  bool vertexColors = false;        ///< multiplies by the mesh's vertex colours
  std::string name;

  /// The shared material of an asset address, loaded once; nullptr when missing or broken, reported once as a data
  /// error (DataErrors.h).
  static std::shared_ptr<Material> load(const std::string& address);
  /// Parses a material file's text. False with "label: /key: problem" in `error`.
  static bool parse(const std::string& text, const std::string& label, Material& out, std::string& error);
  /// Forgets loaded materials (scene tools, tests).
  static void clearCache();

  /// Loads and sets the main texture by address ("" clears it). False (logged) when the texture is missing.
  bool setMainTexture(const std::string& address);
  /// A copy with its own identity (the copy renderers make on first write).
  std::shared_ptr<Material> clone() const;
  /// Whether two materials draw the same (used to share inline materials and batch them).
  bool sameLook(const Material& o) const;
};

}  // namespace qm
