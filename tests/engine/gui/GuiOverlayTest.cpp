// The GUI's frame as the renderer's overlay: the draw lists converted command by command (textures, clips, base
// vertices), and drawn for real over a GL picture.
#include <gtest/gtest.h>

#include <memory>

#include "engine/gui/OverlayFromDrawData.h"
#include "engine/render/OverlayBatch.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "tests/engine/gui/GuiFixture.h"
#include "tests/engine/render/GlContext.h"

namespace qm::test {
namespace {

constexpr Color kPanel{0.9f, 0.2f, 0.1f, 1.0f};

GuiStyle panelStyle() {
  GuiStyle s;
  s.normal.background = kPanel;
  s.normal.textColor = Color::white();
  s.fontSize = 24;
  return s;
}

class GuiOverlayTest : public GuiFixture {};

TEST_F(GuiOverlayTest, EveryCommandKeepsItsTextureItsClipAndPointsIntoItsOwnList) {
  auto picture = Texture::fromPixels(2, 2, std::vector<std::uint8_t>(16, 255), "picture");
  frame([&] {
    Gui::setDepth(1);  // a second list, further back
    Gui::box({10, 10, 300, 60}, "Fuel", panelStyle());
    Gui::setDepth(0);
    Gui::beginGroup({400, 100, 100, 50});
    Gui::drawTexture({-20, 0, 80, 80}, picture);  // reaches past the group on the left and below
    Gui::endGroup();
  });
  const ImDrawData* d = gui::builtDrawData();
  ASSERT_NE(d, nullptr);
  ASSERT_GE(d->CmdListsCount, 2);
  const ImTextureID atlasId = ImGui::GetIO().Fonts->TexID;
  auto atlas = Texture::fromPixels(1, 1, {255, 255, 255, 255}, "atlas");

  render::OverlayBatch o;
  o.vertices.resize(3);  // whatever was there before is replaced
  gui::overlayFromDrawData(*d, atlasId, atlas, o);
  EXPECT_EQ(o.size.x, 800.0f);
  EXPECT_EQ(o.size.y, 480.0f);
  EXPECT_EQ(o.vertices.size(), static_cast<std::size_t>(d->TotalVtxCount));
  EXPECT_EQ(o.indices.size(), static_cast<std::size_t>(d->TotalIdxCount));

  int pictures = 0, atlasCommands = 0;
  for (const render::OverlayCommand& c : o.commands) {
    ASSERT_GT(c.indexCount, 0u);
    ASSERT_LE(c.firstIndex + c.indexCount, o.indices.size());
    for (std::uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i)
      ASSERT_LT(c.baseVertex + o.indices[i], o.vertices.size()) << "an index past its list's vertices";
    if (c.texture == picture) {
      ++pictures;
      EXPECT_EQ(c.clip, (Rect{400, 100, 100, 50})) << "the group's clip";
      // Every vertex of the picture's command lies in the rectangle drawn, whatever the clip cuts off.
      for (std::uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
        const render::OverlayVertex& v = o.vertices[c.baseVertex + o.indices[i]];
        EXPECT_GE(v.position.x, 380.0f);
        EXPECT_LE(v.position.y, 180.0f);
      }
    } else {
      EXPECT_EQ(c.texture, atlas) << "solid shapes and text sample the atlas";
      ++atlasCommands;
    }
  }
  EXPECT_EQ(pictures, 1);
  EXPECT_GE(atlasCommands, 1);
  // The box's panel colour reached the overlay's vertices.
  bool panel = false;
  for (const render::OverlayVertex& v : o.vertices) panel = panel || v.color == kPanel.toRgba8();
  EXPECT_TRUE(panel);
}

// The same world with a GL renderer added after the GUI, as the game has it. The context outlives each test's
// world (and the renderer in it).
class GuiOverlayPixelTest : public GuiFixture {
 protected:
  static void SetUpTestSuite() {
#if !defined(__SANITIZE_ADDRESS__)
    gl_ = new GlContext();
#endif
  }
  static void TearDownTestSuite() {
    delete gl_;
    gl_ = nullptr;
  }
  void SetUp() override {
    GuiFixture::SetUp();
    // Under the address sanitizer the GL drivers leak at exit; the pictures are checked in the normal build.
    if (!gl_) GTEST_SKIP() << "render tests do not run under the address sanitizer";
    if (!gl_->skipReason.empty()) GTEST_SKIP() << gl_->skipReason;
    ASSERT_TRUE(gl_->ok) << gl_->error;
    renderer = &world.addSystem(std::make_unique<RenderSystem>(RenderBackend::OpenGL));
    ASSERT_TRUE(renderer->hasGpu());
  }
  Image shot() {
    Image img;
    img.width = 800;
    img.height = 480;
    std::string error;
    EXPECT_TRUE(renderer->renderToImage(world, 800, 480, img.rgba, error)) << error;
    if (img.rgba.size() != 800u * 480u * 4u) img.rgba.assign(800u * 480u * 4u, 0);
    return img;
  }

  RenderSystem* renderer = nullptr;

 private:
  static inline GlContext* gl_ = nullptr;
};

TEST_F(GuiOverlayPixelTest, APanelTextAndATintedPictureShowOnScreenWhereTheyWereDrawn) {
  // Rows top to bottom: green, then blue.
  auto stripes = Texture::fromPixels(1, 2, {0, 255, 0, 255, 0, 0, 255, 255}, "stripes");
  stripes->filter = TextureFilter::Nearest;
  frame([&] {
    Gui::box({100, 100, 300, 80}, "Winch", panelStyle());
    Gui::drawTexture({500, 100, 100, 200}, stripes, ScaleMode::StretchToFill);
    Gui::setColor({1, 1, 1, 0.5f});
    Gui::drawTexture({650, 100, 100, 200}, stripes, ScaleMode::StretchToFill);
  });
  const Image img = shot();
  EXPECT_TRUE(closeTo(img.at(110, 170), kPanel)) << "the panel's corner, clear of its text";
  EXPECT_TRUE(closeTo(img.at(90, 140), Color::black())) << "beside it, the cleared screen";
  int textPixels = 0;
  for (int y = 100; y < 180; ++y)
    for (int x = 100; x < 400; ++x)
      if (brightness(img.at(x, y)) > 0.9f) ++textPixels;
  EXPECT_GT(textPixels, 100) << "white glyphs on the panel";
  EXPECT_TRUE(closeTo(img.at(550, 150), Color::green())) << "the picture's top row at the top";
  EXPECT_TRUE(closeTo(img.at(550, 250), Color::blue()));
  EXPECT_TRUE(closeTo(img.at(700, 150), {0, 0.5f, 0, 1}, 0.08f)) << "half transparent over black";

  // A frame that draws nothing leaves nothing on screen.
  frame();
  EXPECT_TRUE(closeTo(shot().at(110, 170), Color::black()));
}

}  // namespace
}  // namespace qm::test
