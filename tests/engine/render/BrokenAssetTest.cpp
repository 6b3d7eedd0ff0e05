// Mesh, material and texture files that fail: each is a data error, read and reported once however many objects
// use it, and a picture too large is refused from its header.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/DataErrors.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "support/TempDir.h"
#include "tests/engine/render/RenderFixture.h"

namespace qm {
namespace {

class BrokenAssetTest : public testing::Test {
 protected:
  void SetUp() override {
    savedRoot_ = Texture::assetsRoot();
    Texture::setAssetsRoot(dir.str());
    forget();
  }
  void TearDown() override {
    forget();
    Texture::setAssetsRoot(savedRoot_);
  }
  static void forget() {
    Mesh::clearCache();
    Material::clearCache();
    Texture::releaseAll();
    clearDataErrors();
  }
  static std::size_t logLinesWith(const std::string& part) {
    std::size_t n = 0;
    for (const std::string& line : log::recent(400)) n += line.find(part) != std::string::npos;
    return n;
  }

  test::TempDir dir;

 private:
  std::string savedRoot_;
};

TEST_F(BrokenAssetTest, AFileManyRenderersShareIsReportedOnce) {
  struct Case {
    const char* what;
    std::function<void(MeshRenderer&)> use;  // points a renderer at the broken file
    const char* reported;                    // part of the one error line
  };
  dir.write("meshes/Props/Bent.obj", "v 0 0 0\nv 1 0 0\nv 0 nan 0\nf 1 2 3\n");
  dir.write("materials/Shiny.json", R"({"color": [1, 0, 0], "shine": 3})");
  const Case cases[] = {
      {"missing mesh", [](MeshRenderer& r) { r.mesh = "Props/Gone"; }, "mesh 'Props/Gone' not found"},
      {"broken mesh", [](MeshRenderer& r) { r.mesh = "Props/Bent"; }, "meshes/Props/Bent.obj: line 3"},
      {"broken material", [](MeshRenderer& r) { r.materialAddress = "Shiny"; }, "materials/Shiny.json: /shine"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    forget();
    log::clear();
    {
      test::RenderWorld w;
      for (int i = 0; i < 403; ++i) c.use(w.place("Tree " + std::to_string(i), "cube", {0, 0, 10}));
      w.frame(2);
    }
    EXPECT_EQ(logLinesWith(c.reported), 1u);
    ASSERT_TRUE(firstDataError().has_value());
    EXPECT_NE(firstDataError()->find(c.reported), std::string::npos) << *firstDataError();
  }
}

TEST_F(BrokenAssetTest, APictureLargerThanTheLimitIsRefusedFromItsHeader) {
  std::filesystem::create_directories(dir.path() / "textures");
  std::string error;
  // Wide enough to be refused, yet a real picture that decodes in a few kilobytes.
  ASSERT_TRUE(writePng(dir.str() + "/textures/Wide.png", Texture::kMaxSide + 1, 1,
                       std::vector<std::uint8_t>((Texture::kMaxSide + 1) * 4, 128), error))
      << error;
  ASSERT_TRUE(writePng(dir.str() + "/textures/Edge.png", Texture::kMaxSide, 1,
                       std::vector<std::uint8_t>(Texture::kMaxSide * 4, 128), error))
      << error;
  // A file of a few bytes declaring 16384 x 16384 pixels: 1 GB were it decoded.
  const unsigned char header[] = {0x89, 'P',  'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0,
                                  0,    0x40, 0,   0,   0,    0x40, 0,    8,    6, 0, 0, 0,  0,   0,   0,   0};
  dir.write("textures/Huge.png", std::string(reinterpret_cast<const char*>(header), sizeof header));

  EXPECT_NE(Texture::load("Edge"), nullptr) << "at the limit";
  EXPECT_FALSE(firstDataError().has_value());
  struct Case {
    const char* address;
    const char* size;
  };
  for (const Case& c : {Case{"Wide", "4097x1"}, Case{"Huge", "16384x16384"}}) {
    SCOPED_TRACE(c.address);
    clearDataErrors();
    EXPECT_EQ(Texture::load(c.address), nullptr);
    ASSERT_TRUE(firstDataError().has_value());
    EXPECT_NE(firstDataError()->find(std::string(c.address) + ".png' is " + c.size +
                                     " pixels; textures may be at most 4096 pixels a side"),
              std::string::npos)
        << *firstDataError();
  }
}

TEST_F(BrokenAssetTest, WithoutAGpuPixelsThatDoNotDecodeAreReportedWhenFirstRead) {
  // A sound header (64 x 32) over pixel data cut short: the header check passes, the decoding fails.
  std::filesystem::create_directories(dir.path() / "textures");
  const std::string path = dir.str() + "/textures/Torn.png";
  std::string error;
  ASSERT_TRUE(writePng(path, 64, 32, std::vector<std::uint8_t>(64 * 32 * 4, 200), error)) << error;
  std::filesystem::resize_file(path, 60);
  Texture::setGpuAvailable(false);  // as headless

  const auto torn = Texture::load("Torn");
  ASSERT_NE(torn, nullptr) << "checked from its header; nothing is decoded yet";
  EXPECT_EQ(torn->width(), 64);
  EXPECT_EQ(torn->height(), 32);
  EXPECT_FALSE(firstDataError().has_value());
  EXPECT_TRUE(torn->pixels().empty());
  ASSERT_TRUE(firstDataError().has_value()) << "reading the pixels meets the damage";
  EXPECT_NE(firstDataError()->find("Torn.png' cannot be read"), std::string::npos) << *firstDataError();
  EXPECT_EQ(torn->width(), 0) << "an empty picture from then on";
  EXPECT_EQ(torn->pixel(3, 3).a, 0.0f);
  EXPECT_EQ(logLinesWith("Torn.png' cannot be read"), 1u) << "reported once";

  // A sound file decodes when read, to the pixels it holds.
  ASSERT_TRUE(writePng(dir.str() + "/textures/Whole.png", 4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 200), error));
  clearDataErrors();
  const auto whole = Texture::load("Whole");
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->pixels().size(), 4u * 2u * 4u);
  EXPECT_NEAR(whole->pixel(1, 1).r, 200.0f / 255.0f, 1e-6f);
  EXPECT_FALSE(firstDataError().has_value());
}

}  // namespace
}  // namespace qm
