#pragma once
// The address of an asset as scene data names it, typed by the kind of asset, so that a field holding one is known
// to be an address: scene files give it as a string, the state dump writes it as a string, and the content check
// (tools/check_content) resolves every such field of every scene and template against the data folder.
//
//   kind      address                     resolves to (under the data folder)
//   Template  "Props/House"               templates/Props/House.json
//   Scene     "FreeFlight1"               scenes/<name>.json, the name without regard to case
//   Sound     "rotor_loop"                sounds/rotor_loop.wav (".wav" may be given)
//   Texture   "ui/fade"                   textures/ui/fade.png, .jpg or .tga
//   Mesh      "cube" or "prop_barn"       a built-in primitive (cube, sphere, cylinder, capsule, plane, quad, cone)
//                                         or meshes/prop_barn.obj
//   Material  "Heli/Body"                 materials/Heli/Body.json
//   Font      "Arabic"                    a family name of gui/Fonts.json
//   DataFile  "terrain/FreeFlight1.qmhf"  that file, by its path in the data folder
// An empty address means "none" and is never checked.
//
// It converts to `const std::string&` where a string is expected (loaders take the string), assigns from text, and
// compares and joins with text like a string.

#include <string>
#include <string_view>

namespace qm {

enum class AssetKind { Template, Scene, Sound, Texture, Mesh, Material, Font, DataFile };

/// "template", "scene", "sound", "texture", "mesh", "material", "font", "data file".
const char* assetKindName(AssetKind kind);

template <AssetKind K>
class AssetAddress {
 public:
  static constexpr AssetKind kind = K;

  AssetAddress() = default;
  AssetAddress(std::string address) : address_(std::move(address)) {}  // NOLINT(google-explicit-constructor)
  AssetAddress(const char* address) : address_(address) {}             // NOLINT(google-explicit-constructor)

  const std::string& str() const { return address_; }
  operator const std::string&() const { return address_; }  // NOLINT(google-explicit-constructor)
  bool empty() const { return address_.empty(); }
  const char* c_str() const { return address_.c_str(); }

  friend bool operator==(const AssetAddress& a, const AssetAddress& b) { return a.address_ == b.address_; }
  friend bool operator==(const AssetAddress& a, const std::string& b) { return a.address_ == b; }
  friend bool operator==(const AssetAddress& a, std::string_view b) { return a.address_ == b; }
  friend bool operator==(const AssetAddress& a, const char* b) { return a.address_ == b; }
  // Joins with text as the address string would (messages, paths).
  friend std::string operator+(const std::string& a, const AssetAddress& b) { return a + b.address_; }
  friend std::string operator+(const char* a, const AssetAddress& b) { return a + b.address_; }
  friend std::string operator+(const AssetAddress& a, const std::string& b) { return a.address_ + b; }
  friend std::string operator+(const AssetAddress& a, const char* b) { return a.address_ + b; }

 private:
  std::string address_;
};

using TemplateAddress = AssetAddress<AssetKind::Template>;
using SceneAddress = AssetAddress<AssetKind::Scene>;
using SoundAddress = AssetAddress<AssetKind::Sound>;
using TextureAddress = AssetAddress<AssetKind::Texture>;
using MeshAddress = AssetAddress<AssetKind::Mesh>;
using MaterialAddress = AssetAddress<AssetKind::Material>;
using FontName = AssetAddress<AssetKind::Font>;
using DataFilePath = AssetAddress<AssetKind::DataFile>;

}  // namespace qm
