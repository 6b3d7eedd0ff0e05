// Materials: per-renderer copies on first write, shared inline materials, material files and their errors.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "support/TempDir.h"
#include "tests/engine/render/RenderFixture.h"

namespace qm {
namespace {

using test::RenderWorld;

// Places cube renderers in a RenderWorld without a GPU, and parses material text directly, to pin
// down which renderers share a Material and which own a copy. sharedMaterial() gives the object
// common to renderers with equal inline values or the same address, material() gives a renderer
// its own copy, and drawnMaterial() gives whichever of the two is in force. The file test at the
// end also changes the assets root and the material cache, which outlive its world, so it puts
// them back itself.
TEST(MaterialTest, WritingOneRenderersMaterialLeavesTheOthersAlone) {
  RenderWorld w;
  MeshRenderer& a = w.place("Car A", "cube", {0, 0, 10});
  MeshRenderer& b = w.place("Car B", "cube", {2, 0, 10});
  ASSERT_EQ(a.sharedMaterial(), b.sharedMaterial()) << "the same inline values make one shared material";

  a.material().color.a = 0.25f;  // a car fading out
  a.material().mainTextureOffset = {0.5f, 0.0f};
  EXPECT_EQ(b.drawnMaterial()->color, Color::white());
  EXPECT_EQ(a.sharedMaterial()->color, Color::white()) << "the shared material is not the copy";
  EXPECT_EQ(a.drawnMaterial()->color.a, 0.25f);
  EXPECT_EQ(&a.material(), a.drawnMaterial().get()) << "later calls return the same copy";

  // Changing the shared material reaches every renderer still using it, not the one with its own copy.
  b.sharedMaterial()->color = Color::green();
  EXPECT_EQ(b.drawnMaterial()->color, Color::green());
  EXPECT_EQ(a.drawnMaterial()->color.g, 1.0f);
  // Red is the channel that tells the two apart: the copy was taken from white and keeps 1, while
  // green has no red. The green channel is 1 in both.
  EXPECT_EQ(a.drawnMaterial()->color.r, 1.0f);

  // Setting a shared material drops the copy.
  auto blue = std::make_shared<Material>();
  blue->color = Color::blue();
  a.setSharedMaterial(blue);
  EXPECT_FALSE(a.hasOwnMaterial());
  EXPECT_EQ(a.drawnMaterial()->color, Color::blue());
}

TEST(MaterialTest, InlineValuesThatDifferMakeDifferentMaterials) {
  RenderWorld w;
  MeshRenderer& a = w.place("A", "cube", {0, 0, 10}, 0, Color::red());
  MeshRenderer& b = w.place("B", "cube", {0, 0, 10}, 0, Color::red());
  MeshRenderer& c = w.place("C", "cube", {0, 0, 10}, 0, Color::red());
  // The colour equals that of the other two, so this flag alone has to split c off. It is set
  // before the first sharedMaterial() call.
  c.transparent = true;
  EXPECT_EQ(a.sharedMaterial(), b.sharedMaterial());
  EXPECT_NE(a.sharedMaterial(), c.sharedMaterial());
  EXPECT_TRUE(c.sharedMaterial()->transparent);
}

TEST(MaterialTest, MaterialFilesAreReadWithClearErrors) {
  struct Case {
    const char* what;
    const char* text;
    bool ok;
    const char* errorHas;
  };
  // The first entry is parsed again after the loop to check its values, so it must stay first.
  const Case cases[] = {
      {"every key", R"({"color": [1, 0, 0, 0.5], "textureOffset": [0.1, 0.2], "textureScale": [2, 3],
                        "transparent": true, "emission": "#102030", "unlit": true, "fog": false,
                        "doubleSided": true, "vertexColors": true})",
       true, ""},
      {"an unknown key is an error", R"({"colour": [1, 0, 0]})", false, "/colour: unknown material key"},
      {"a value of the wrong kind names the key", R"({"transparent": 1})", false, "/transparent"},
      {"a missing texture is an error", R"({"mainTexture": "no/such/texture"})", false, "no/such/texture"},
      {"not JSON", R"({"color": )", false, "not valid JSON"},
      {"not an object", R"([1, 2])", false, "expected an object"},
  };
  for (const Case& c : cases) {
    Material m;
    // Gray appears in none of the texts, so finding it after a failed parse shows that the output
    // was not touched, not even by a partial read.
    m.color = Color::gray();
    std::string error;
    const bool ok = Material::parse(c.text, "materials/Test.json", m, error);
    EXPECT_EQ(ok, c.ok) << c.what << ": " << error;
    if (!c.ok) {
      EXPECT_NE(error.find(c.errorHas), std::string::npos) << c.what << ": " << error;
      EXPECT_NE(error.find("materials/Test.json"), std::string::npos) << error;
      EXPECT_EQ(m.color, Color::gray()) << c.what << ": a failed read changes nothing";
    }
  }
  Material m;
  std::string error;
  ASSERT_TRUE(Material::parse(cases[0].text, "x", m, error));
  EXPECT_EQ(m.color, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(m.mainTextureScale, (Vec2{2, 3}));
  EXPECT_TRUE(m.transparent && m.unlit && !m.fog && m.doubleSided && m.vertexColors);
  // The last two hex digits are the blue byte: 0x30 is 48, and 48 / 255 is about 0.188.
  EXPECT_NEAR(m.emission.b, 0x30 / 255.0f, 1e-6f);
}

TEST(MaterialTest, RendererWithABrokenMaterialAddressStillDraws) {
  test::TempDir dir;
  // The colour is valid and only the second key is unknown, so the file as a whole is refused
  // although part of it could be read.
  dir.write("materials/Broken.json", R"({"color": [1, 0, 0], "shine": 3})");
  dir.write("materials/Red.json", R"({"color": [1, 0, 0]})");
  const std::string savedRoot = Texture::assetsRoot();
  Texture::setAssetsRoot(dir.str());
  // Cleared here and again at the end, so that a material read under one assets root is not served
  // for the same address under the other.
  Material::clearCache();
  {
    // The inner scope destroys the world and its renderers before the cache is cleared and the old
    // root comes back.
    RenderWorld w;
    MeshRenderer& broken = w.place("Broken", "cube", {0, 0, 10});
    broken.materialAddress = "Broken";
    MeshRenderer& red = w.place("Red", "cube", {1, 0, 10});
    red.materialAddress = "Red";
    MeshRenderer& red2 = w.place("Red 2", "cube", {1, 0, 10});
    red2.materialAddress = "Red";
    // Emptied just before the frame, so the lines searched below were written from here on.
    log::clear();
    w.frame();
    EXPECT_TRUE(broken.isVisible());
    ASSERT_NE(broken.drawnMaterial(), nullptr);
    EXPECT_EQ(red.sharedMaterial(), red2.sharedMaterial()) << "one asset, one shared material";
    EXPECT_EQ(red.sharedMaterial()->color, Color::red());
    // Both words must stand in the same line; two separate messages would not pass.
    bool logged = false;
    for (const std::string& line : log::recent())
      logged = logged || (line.find("Broken") != std::string::npos && line.find("shine") != std::string::npos);
    EXPECT_TRUE(logged) << "the error names the file and the key";
  }
  Material::clearCache();
  Texture::setAssetsRoot(savedRoot);
}

}  // namespace
}  // namespace qm
