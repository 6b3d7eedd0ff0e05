// Pictures from the GL backend, checked for content: what is in front of the camera is drawn, what is behind is not,
// fog, light direction, shadows, the sky, camera order, batches, terrain, water, particles and flares, and the 2D
// overlay over it all.
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/Heightfield.h"
#include "engine/physics/Terrain.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/OverlayBatch.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpotLight.h"
#include "engine/render/Texture.h"
#include "engine/render/WaterSurface.h"
#include "tests/engine/render/GlContext.h"
#include "tests/engine/render/RenderFixture.h"

namespace qm {
namespace {

using test::brightness;
using test::closeTo;
using test::Image;

constexpr int kW = 96, kH = 72;
const Color kBackground{0.1f, 0.2f, 0.9f, 1.0f};

class RenderPixelTest : public testing::Test {
 protected:
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
    // The GL drivers and the desktop bus leak at exit, which the leak checker would report against every test;
    // the pictures are checked in the normal build.
    GTEST_SKIP() << "render tests do not run under the address sanitizer";
#endif
    gl_ = std::make_unique<test::GlContext>();
    if (!gl_->skipReason.empty()) GTEST_SKIP() << gl_->skipReason;
    ASSERT_TRUE(gl_->ok) << gl_->error;
    w_ = std::make_unique<test::RenderWorld>(RenderBackend::OpenGL, kW, kH);
    ASSERT_TRUE(w_->renderer->hasGpu());
    cam().setClear(CameraClearFlags::SolidColor);
    cam().backgroundColor = kBackground;
  }
  void TearDown() override {
    w_.reset();
    gl_.reset();
  }
  test::RenderWorld& w() { return *w_; }
  Camera& cam() { return *w_->camera; }
  Image shot() {
    Image img;
    img.width = kW;
    img.height = kH;
    std::string error;
    EXPECT_TRUE(w_->renderer->renderToImage(w_->world, kW, kH, img.rgba, error)) << error;
    if (img.rgba.size() != static_cast<std::size_t>(kW * kH * 4))
      img.rgba.assign(static_cast<std::size_t>(kW * kH * 4), 0);
    return img;
  }
  MeshRenderer& unlit(const char* name, const char* mesh, const Vec3& at, const Color& c) {
    MeshRenderer& r = w_->place(name, mesh, at, 0, c);
    r.unlit = true;
    return r;
  }
  Light& sun(const Vec3& euler, float intensity = 1.0f) {
    GameObject& o = w_->world.createObject("Directional light");
    o.transform().setEulerAngles(euler);
    Light& l = o.addComponent<Light>();
    l.intensity = intensity;
    return l;
  }

 private:
  std::unique_ptr<test::GlContext> gl_;
  std::unique_ptr<test::RenderWorld> w_;
};

TEST_F(RenderPixelTest, ObjectsInFrontOfTheCameraAreDrawnAndObjectsBehindAreNot) {
  unlit("Red cube", "cube", {0, 0, 5}, Color::red());
  unlit("Green cube behind", "cube", {0, 0, -5}, Color::green());
  const Image img = shot();
  EXPECT_TRUE(closeTo(img.centre(), Color::red())) << "the cube at +z covers the centre";
  EXPECT_TRUE(closeTo(img.at(kW / 2 + 3, kH / 2 - 3), Color::red()));
  EXPECT_TRUE(closeTo(img.at(1, 1), kBackground)) << "the corners show the background";
  EXPECT_TRUE(closeTo(img.at(kW - 2, kH - 2), kBackground));

  cam().transform().setEulerAngles({0, 180, 0});
  EXPECT_TRUE(closeTo(shot().centre(), Color::green())) << "turned round, the camera sees the other cube";
  cam().transform().setEulerAngles({0, 90, 0});
  EXPECT_TRUE(closeTo(shot().centre(), kBackground));
}

TEST_F(RenderPixelTest, PositiveXIsOnTheRightAndPositiveYAtTheTopOfThePicture) {
  unlit("Right", "cube", {3, 0, 10}, Color::red());
  unlit("Top", "cube", {0, 2, 10}, Color::green());
  const Image img = shot();
  const Vec3 right = cam().worldToScreenPoint({3, 0, 10});
  const Vec3 top = cam().worldToScreenPoint({0, 2, 10});
  EXPECT_GT(right.x, kW / 2.0f);
  EXPECT_LT(top.y, kH / 2.0f);
  EXPECT_TRUE(closeTo(img.at(static_cast<int>(right.x), static_cast<int>(right.y)), Color::red()))
      << "the picture agrees with worldToScreenPoint";
  EXPECT_TRUE(closeTo(img.at(static_cast<int>(top.x), static_cast<int>(top.y)), Color::green()));
}

TEST_F(RenderPixelTest, TexturesAreNotMirroredOnAQuadFacingTheCamera) {
  // 2 x 2 texels, rows top to bottom: red, green / blue, white.
  auto tex = Texture::fromPixels(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}, "corners");
  tex->filter = TextureFilter::Nearest;
  MeshRenderer& quad = unlit("Sign", "quad", {0, 0, 3}, Color::white());
  quad.transform().setLocalScale({3, 3, 1});
  quad.material().mainTexture = tex;
  const Image img = shot();
  auto seen = [&](float x, float y) {
    const Vec3 s = cam().worldToScreenPoint({x, y, 3});
    return img.at(static_cast<int>(s.x), static_cast<int>(s.y));
  };
  EXPECT_TRUE(closeTo(seen(-0.7f, 0.7f), Color::red())) << "top left";
  EXPECT_TRUE(closeTo(seen(0.7f, 0.7f), Color::green())) << "top right";
  EXPECT_TRUE(closeTo(seen(-0.7f, -0.7f), Color::blue())) << "bottom left";
  EXPECT_TRUE(closeTo(seen(0.7f, -0.7f), Color::white())) << "bottom right";
}

TEST_F(RenderPixelTest, FogTurnsFarObjectsTowardsTheFogColour) {
  unlit("Far wall", "cube", {0, 0, 150}, Color::white()).transform().setLocalScale({200, 200, 1});
  unlit("Near cube", "cube", {0, 0, 4}, Color::white()).transform().setLocalScale({0.2f, 0.2f, 0.2f});
  // A pixel of the wall just beside the near cube: the wall is about 151 m away there.
  const int px = kW / 2 + 8, py = kH / 2;
  const Image clear = shot();
  EXPECT_TRUE(closeTo(clear.at(px, py), Color::white()));
  RenderSettings::fog = true;
  RenderSettings::fogColor = {0.0f, 0.6f, 0.0f, 1.0f};
  RenderSettings::fogMode = FogMode::ExponentialSquared;
  RenderSettings::fogDensity = 0.012f;  // exp(-(0.012 * 150)^2) = 0.04 of the wall's own colour left
  const Image foggy = shot();
  EXPECT_TRUE(closeTo(foggy.at(px, py), {0.04f, 0.6f, 0.04f}, 0.05f)) << "the far wall is nearly the fog colour";
  EXPECT_GT(brightness(foggy.centre()), 0.9f) << "the near cube keeps its colour";
  RenderSettings::fogMode = FogMode::Linear;
  RenderSettings::fogStartDistance = 100;
  RenderSettings::fogEndDistance = 200;  // half way at 150
  EXPECT_TRUE(closeTo(shot().at(px, py), {0.5f, 0.8f, 0.5f}, 0.05f));
}

TEST_F(RenderPixelTest, LightShinesAlongItsForwardAxisOverTheAmbientLight) {
  RenderSettings::ambientLight = {0.2f, 0.2f, 0.2f, 1.0f};
  w().place("Ball", "sphere", {0, 0, 5}).transform().setLocalScale({3, 3, 3});
  Light& light = sun({0, 0, 0});  // shining along +z, the way the camera looks: the visible side is lit
  light.shadows = false;
  const float lit = brightness(shot().centre());
  light.transform().setEulerAngles({0, 180, 0});  // towards the camera: the visible side is in its own shade
  const float dark = brightness(shot().centre());
  EXPECT_GT(lit, 0.95f);
  EXPECT_NEAR(dark, 0.2f, 0.03f) << "only the ambient light";
  light.color = {1.0f, 0.0f, 0.0f, 1.0f};
  light.transform().setEulerAngles({0, 0, 0});
  const Color red = shot().centre();
  EXPECT_GT(red.r, 0.95f);
  EXPECT_NEAR(red.g, 0.2f, 0.03f);
}

TEST_F(RenderPixelTest, ASpotLightLightsOnlyInsideItsConeAndItsRange) {
  RenderSettings::ambientLight = {0.1f, 0.1f, 0.1f, 1.0f};
  w().place("Wall", "cube", {0, 0, 20}).transform().setLocalScale({60, 45, 1});
  GameObject& lamp = w().world.createObject("Searchlight");
  SpotLight& spot = lamp.addComponent<SpotLight>();
  spot.range = 60.0f;
  spot.spotAngle = 20.0f;  // about 3.5 m across on the wall, which fills the picture 60 degrees wide
  spot.intensity = 1.5f;
  const Image lit = shot();
  EXPECT_GT(brightness(lit.centre()), 0.9f) << "the middle of the pool of light";
  EXPECT_NEAR(brightness(lit.at(4, 4)), 0.1f, 0.03f) << "outside the cone only the ambient light";
  spot.color = {0.0f, 0.0f, 1.0f, 1.0f};
  const Color blue = shot().centre();
  EXPECT_GT(blue.b, 0.9f);
  EXPECT_NEAR(blue.r, 0.1f, 0.03f) << "the light's own colour";
  spot.color = Color::white();
  lamp.transform().setEulerAngles({0, 90, 0});  // aimed away from the wall
  EXPECT_NEAR(brightness(shot().centre()), 0.1f, 0.03f);
  lamp.transform().setEulerAngles({0, 0, 0});
  spot.range = 15.0f;  // short of the wall
  EXPECT_NEAR(brightness(shot().centre()), 0.1f, 0.03f);
  spot.range = 60.0f;
  spot.setEnabled(false);
  EXPECT_NEAR(brightness(shot().centre()), 0.1f, 0.03f) << "a disabled light does nothing";
}

TEST_F(RenderPixelTest, ObjectsCastShadowsOnTheGroundAtNormalQualityButNotAtFast) {
  cam().transform().setPosition({0, 12, -12});
  cam().transform().setEulerAngles({45, 0, 0});
  w().place("Ground", "plane", {0, 0, 0}).transform().setLocalScale({4, 1, 4});
  w().place("Block", "cube", {0, 3, 0}).transform().setLocalScale({3, 1, 3});
  sun({90, 0, 0}).shadowStrength = 1.0f;  // straight down
  RenderSettings::ambientLight = {0.25f, 0.25f, 0.25f, 1.0f};
  // A point of the ground beside the block, seen past it, under the block's shadow (straight below the block's
  // front edge) and well away from it.
  const Vec3 shaded = cam().worldToScreenPoint({0, 0, -1.2f});
  const Vec3 open = cam().worldToScreenPoint({0, 0, -6.0f});
  Image img = shot();
  const float inShadow = brightness(img.at(static_cast<int>(shaded.x), static_cast<int>(shaded.y)));
  const float inSun = brightness(img.at(static_cast<int>(open.x), static_cast<int>(open.y)));
  EXPECT_GT(inSun, 0.9f);
  EXPECT_LT(inShadow, 0.4f);
  Platform::setQualityLevel(0);
  img = shot();
  EXPECT_GT(brightness(img.at(static_cast<int>(shaded.x), static_cast<int>(shaded.y))), 0.9f);
}

TEST_F(RenderPixelTest, SkyClearDrawsAGradientWithTheZenithAboveAndTheGroundBelow) {
  cam().setClear(CameraClearFlags::Skybox);
  RenderSettings::skyZenithColor = {0.0f, 0.0f, 1.0f, 1.0f};
  RenderSettings::skyHorizonColor = {1.0f, 1.0f, 1.0f, 1.0f};
  RenderSettings::skyGroundColor = {0.0f, 1.0f, 0.0f, 1.0f};
  cam().transform().setEulerAngles({-85, 0, 0});  // looking almost straight up
  EXPECT_TRUE(closeTo(shot().centre(), {0.0f, 0.0f, 1.0f}, 0.15f));
  cam().transform().setEulerAngles({85, 0, 0});
  EXPECT_TRUE(closeTo(shot().centre(), {0.0f, 1.0f, 0.0f}, 0.15f));
  cam().transform().setEulerAngles({0, 0, 0});
  EXPECT_TRUE(closeTo(shot().centre(), {1.0f, 1.0f, 1.0f}, 0.1f)) << "the horizon";
}

TEST_F(RenderPixelTest, CamerasDrawInDepthOrderAndDepthOnlyKeepsWhatIsBelow) {
  GameObject& overlay = w().world.createObject("Overlay camera");
  Camera& top = overlay.addComponent<Camera>();
  top.depth = 5;
  top.setClear(CameraClearFlags::DepthOnly);
  top.cullingMask = 1 << 3;
  top.rect = {0.0f, 0.0f, 0.5f, 1.0f};  // the left half
  cam().cullingMask = ~(1 << 3);
  unlit("Scenery", "cube", {0, 0, 5}, Color::red()).transform().setLocalScale({20, 20, 1});
  MeshRenderer& marker = w().place("Marker", "cube", {0, 0, 3}, 3, Color::green());
  marker.unlit = true;
  marker.transform().setLocalScale({20, 0.5f, 1});
  const Image img = shot();
  EXPECT_TRUE(closeTo(img.at(kW / 4, kH / 2), Color::green())) << "the overlay draws its layer on the left half";
  EXPECT_TRUE(closeTo(img.at(kW / 4, 4), Color::red())) << "and keeps the picture below elsewhere";
  EXPECT_TRUE(closeTo(img.at(3 * kW / 4, kH / 2), Color::red())) << "the main camera does not draw the layer";
}

TEST_F(RenderPixelTest, StaticBatchesLookTheSameAsTheRenderersTheyMerge) {
  sun({50, 30, 0});
  std::vector<MeshRenderer*> parts;
  for (int i = 0; i < 6; ++i) {
    MeshRenderer& r = w().place("Wall", i % 2 ? "cube" : "sphere", {static_cast<float>(i) - 2.5f, -0.5f, 8});
    r.transform().setEulerAngles({0, 30.0f * i, 10});
    r.transform().setLocalScale({0.9f, 1.0f + 0.3f * i, 0.7f});
    r.color = {0.8f, 0.6f, 0.3f, 1.0f};
    r.isStatic = true;
    parts.push_back(&r);
  }
  const Image single = shot();
  w().renderer->rebuildStaticBatches(w().world);
  ASSERT_EQ(w().renderer->stats().staticBatches, 1);
  const Image batched = shot();
  int differing = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (!closeTo(single.at(x, y), batched.at(x, y), 0.02f)) ++differing;
  EXPECT_LE(differing, 3) << "pixels that differ between the batched and the single draws";
}

TEST_F(RenderPixelTest, TerrainWaterParticlesAndFlaresAreDrawn) {
  // A terrain of 200 m with a hill, seen from above.
  GameObject& ground = w().world.createObject("Terrain");
  ground.transform().setPosition({-100, 0, -100});
  Terrain& terrain = ground.addComponent<Terrain>();
  terrain.setHeightfield(std::make_shared<Heightfield>(Heightfield::fromFunction(
      65, 65, 200, 200, 60, [](float x, float z) { return 10.0f + 0.002f * (x - 100) * (x - 100) + 0.0f * z; })));
  cam().transform().setPosition({0, 40, 0});
  cam().transform().setEulerAngles({90, 0, 0});
  sun({60, 0, 0});
  Image img = shot();
  EXPECT_FALSE(closeTo(img.centre(), kBackground, 0.1f)) << "the ground fills the view";
  EXPECT_GT(img.centre().g, img.centre().b) << "grass on gentle ground";

  // Water over it lets the ground show through.
  GameObject& lake = w().world.createObject("Lake");
  lake.transform().setPosition({0, 15, 0});  // above the valley floor (10 m) under the camera
  WaterSurface& water = lake.addComponent<WaterSurface>();
  water.color = {0.0f, 0.0f, 1.0f, 0.5f};
  water.waveHeight = 0.0f;
  const Color ground0 = img.centre();
  img = shot();
  const Color wet = img.centre();
  EXPECT_GT(wet.b, ground0.b + 0.1f);
  EXPECT_GT(wet.g, 0.2f * ground0.g) << "half transparent";
  lake.setActive(false);

  // A flare in the middle of a black picture.
  ground.setActive(false);
  cam().backgroundColor = Color::black();
  GameObject& beacon = w().world.createObject("Beacon");
  beacon.transform().setPosition({0, 20, 0});
  LensFlare& flare = beacon.addComponent<LensFlare>();
  flare.brightness = 3.0f;
  flare.color = Color::red();
  img = shot();
  EXPECT_GT(img.centre().r, 0.5f);
  EXPECT_LT(img.at(2, 2).r, 0.05f);
  cam().lensFlares = false;
  EXPECT_LT(shot().centre().r, 0.05f) << "cameras with lens flares off draw none";
  beacon.setActive(false);

  // Particles rising towards the camera.
  GameObject& smoke = w().world.createObject("Smoke");
  smoke.transform().setPosition({0, 10, 0});
  smoke.transform().setEulerAngles({-90, 0, 0});
  ParticleSystem& ps = smoke.addComponent<ParticleSystem>();
  ps.rateOverTime = 200;
  ps.startSpeed = 2.0f;
  ps.startSize = 3.0f;
  ps.endSize = 3.0f;
  ps.startColor = ps.endColor = Color::white();
  for (int i = 0; i < 30; ++i) w().frame();
  ASSERT_GT(ps.particleCount(), 50);
  EXPECT_GT(brightness(shot().centre()), 0.5f);
}

// An overlay rectangle from (x0, y0) to (x1, y1) in overlay pixels, drawn with `texture` inside `clip`.
void addQuad(render::OverlayBatch& o, float x0, float y0, float x1, float y1, const Color& colour,
             std::shared_ptr<Texture> texture, const Rect& clip) {
  const auto base = static_cast<std::uint32_t>(o.vertices.size());
  const std::uint32_t c = colour.toRgba8();
  o.vertices.push_back({{x0, y0}, {0, 0}, c});
  o.vertices.push_back({{x1, y0}, {1, 0}, c});
  o.vertices.push_back({{x1, y1}, {1, 1}, c});
  o.vertices.push_back({{x0, y1}, {0, 1}, c});
  render::OverlayCommand cmd;
  cmd.clip = clip;
  cmd.texture = std::move(texture);
  cmd.firstIndex = static_cast<std::uint32_t>(o.indices.size());
  cmd.indexCount = 6;
  cmd.baseVertex = base;
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) o.indices.push_back(i);
  o.commands.push_back(std::move(cmd));
}

TEST_F(RenderPixelTest, TheOverlayIsBlendedOverThePictureInsideEachCommandsClip) {
  unlit("Red cube", "cube", {0, 0, 5}, Color::red()).transform().setLocalScale({2, 2, 2});  // 25 px across
  // Rows top to bottom: green, then blue.
  auto stripes = Texture::fromPixels(1, 2, {0, 255, 0, 255, 0, 0, 255, 255}, "stripes");
  stripes->filter = TextureFilter::Nearest;
  auto overlay = std::make_shared<render::OverlayBatch>();
  overlay->size = {kW, kH};
  const Rect everywhere{0, 0, kW, kH};
  // Opaque white over the whole picture, cut to the top of the left quarter by its clip.
  addQuad(*overlay, 0, 0, kW, kH, Color::white(), nullptr, {0, 0, kW / 4, kH / 2});
  // The stripes over the right quarter, top half green and bottom half blue.
  addQuad(*overlay, kW * 3 / 4, 0, kW, kH, Color::white(), stripes, everywhere);
  // Half-transparent black over the centre, where the cube is.
  addQuad(*overlay, kW / 2 - 4, kH / 2 - 4, kW / 2 + 4, kH / 2 + 4, {0, 0, 0, 0.5f}, nullptr, everywhere);
  // Drawn nowhere: an empty clip.
  addQuad(*overlay, 0, 0, kW, kH, Color::black(), nullptr, {10, 10, 0, 20});
  w().renderer->setOverlay(overlay);

  Image img = shot();
  EXPECT_TRUE(closeTo(img.at(2, 2), Color::white())) << "inside the first clip";
  EXPECT_TRUE(closeTo(img.at(2, kH - 3), kBackground)) << "below it";
  EXPECT_TRUE(closeTo(img.at(kW / 4 + 2, 2), kBackground)) << "beside it";
  EXPECT_TRUE(closeTo(img.at(kW - 3, 3), Color::green())) << "the texture's top row at the top";
  EXPECT_TRUE(closeTo(img.at(kW - 3, kH - 3), Color::blue()));
  EXPECT_TRUE(closeTo(img.centre(), {0.5f, 0, 0, 1}, 0.08f)) << "half the cube's red shows through";
  EXPECT_TRUE(closeTo(img.at(kW / 2, kH / 2 + 8), Color::red())) << "below the dark square the cube is untouched";

  // Laid out on a screen half as large, the overlay is stretched over the picture.
  overlay->size = {kW / 2, kH / 2};
  img = shot();
  EXPECT_TRUE(closeTo(img.at(kW / 4 + 2, 2), Color::white())) << "the first clip now reaches half way across";
  EXPECT_TRUE(closeTo(img.at(kW / 2 + 2, 2), kBackground));

  w().renderer->setOverlay(nullptr);
  EXPECT_TRUE(closeTo(shot().at(2, 2), kBackground)) << "no overlay, nothing over the picture";
}

}  // namespace
}  // namespace qm
