// Small world and helicopter dressings: the speed zone, the paint-texture variant, spinners and swings, the
// scrolling water texture, random textures, billboards, timed removal and the little state holders.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/gui/UIImage.h"
#include "engine/math/Random.h"
#include "engine/math/Scalar.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/store/Prefs.h"
#include "game/core/Config.h"
#include "game/flight/HelicopterController.h"
#include "game/world/BillboardLook.h"
#include "game/world/BillboardOne.h"
#include "game/world/ColorBox.h"
#include "game/world/DestroyTime.h"
#include "game/world/Muehlenrad.h"
#include "game/world/RotateY.h"
#include "game/world/Rotatewh.h"
#include "game/world/RotationWheel.h"
#include "game/world/SinRotate.h"
#include "game/world/TextureAnimatorLac.h"
#include "game/world/changeMaxSpeed.h"
#include "game/world/clr.h"
#include "game/world/randomTexture.h"
#include "game/world/testangle.h"
#include "game/world/textureUse.h"

namespace {

// Runs small components one at a time in a bare world and compares the state they leave with
// values worked out beforehand. A test builds its objects, fills in their public fields, steps the
// world through frame() or seconds(), then reads back transforms, materials or flags. Config, the
// prefs and the asset folder are global, so SetUp() puts them in a known state; TearDown() empties
// the world before it replaces the prefs. Rows of a table share one world, so they build fresh
// objects and clear up where leftovers would affect the next row.
class SmallEffectsTest : public testing::Test {
 protected:
  void SetUp() override {
    Config::resetToDefaults();
    qm::installPrefs(qm::SettingsStore());
    qm::Texture::setAssetsRoot(QM_DEFAULT_ASSETS);
  }
  void TearDown() override {
    world.clear();
    qm::installPrefs(qm::SettingsStore());
  }

  void frame(float dt = 0.02f) { world.frame(dt); }
  // Steps whole 0.02 s frames; the added 0.5 rounds to the nearest count. Without it, a float
  // difference such as 3.1f - 2.9f, slightly under 0.2, would be cut to 9 frames instead of 10.
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(s / 0.02f + 0.5f); ++i) frame();
  }

  // Adds the component to an object that is already inactive, so a test can fill in its fields
  // before activation code reads them. The caller switches the object on through the `object`
  // out-parameter when the fields are ready.
  template <class T>
  T& dormant(const std::string& name, qm::GameObject*& object) {
    object = &world.createObject(name);
    object->setActive(false);
    return object->addComponent<T>();
  }

  // Rotation of an object as (angle, axis) in its parent's space.
  static void turn(const qm::GameObject& o, float& degrees, qm::Vec3& axis) {
    o.transform().localRotation().toAngleAxis(degrees, axis);
  }

  qm::World world;
};

// --- speed zone ---------------------------------------------------------------------------------------------------

TEST_F(SmallEffectsTest, SpeedZoneAppliesItsTopSpeedOnceWhenAsked) {
  qm::GameObject& player = world.createObject("Player");
  auto& heli = player.addComponent<HelicopterController>();
  // Gives the helicopter its first frame before the marker goes in, so that nothing it sets up
  // then can overwrite the -1.
  frame();
  heli.FORWARD_ACC = -1.0f;  // a marker: only ChangeAllMaxspeed rewrites it
  auto& zone = world.createObject("SlowZone").addComponent<changeMaxSpeed>();
  zone.maxSpeed = 20.0f;

  // 25 frames with `changed` still false: the zone's 20 must not reach the helicopter, however
  // long it waits.
  seconds(0.5f);
  EXPECT_FLOAT_EQ(heli.FORWARD_MAXSPEED, 39.0f);
  EXPECT_FLOAT_EQ(heli.FORWARD_ACC, -1.0f);

  // The flag is a one-shot request: the zone looks up the helicopter, applies the speed and clears
  // the flag within one frame.
  zone.changed = true;
  frame();
  EXPECT_FALSE(zone.changed);
  EXPECT_EQ(zone.helicontroll.get(), &heli);
  EXPECT_FLOAT_EQ(heli.FORWARD_MAXSPEED, 20.0f);
  // 90 * 20 / 45 = 40, so the acceleration scales with the top speed, and the marker is gone.
  EXPECT_FLOAT_EQ(heli.FORWARD_ACC, 90.0f * 20.0f / 45.0f);  // the whole speed profile follows

  // Another part raises the top speed later: the zone does not take it back.
  heli.FORWARD_MAXSPEED = 45.0f;
  // With the flag cleared, 25 more frames must leave the 45 alone; a zone that reapplied its speed
  // per frame would pull it back to 20.
  seconds(0.5f);
  EXPECT_FLOAT_EQ(heli.FORWARD_MAXSPEED, 45.0f);
}

TEST_F(SmallEffectsTest, SpeedZoneWithoutAHelicopterWaitsForOne) {
  auto& zone = world.createObject("SlowZone").addComponent<changeMaxSpeed>();
  zone.maxSpeed = 15.0f;
  zone.changed = true;
  // No helicopter exists yet, so the request has to stay pending; clearing the flag here would
  // lose it. The next frame() finds the new helicopter and completes it.
  frame();
  EXPECT_TRUE(zone.changed);
  auto& heli = world.createObject("Player").addComponent<HelicopterController>();
  frame();
  EXPECT_FALSE(zone.changed);
  EXPECT_FLOAT_EQ(heli.FORWARD_MAXSPEED, 15.0f);
}

// --- paint-texture variant
// --------------------------------------------------------------------------------------------

TEST_F(SmallEffectsTest, PaintTextureVariantComesFromTheStoredIndexOfTheChosenModel) {
  struct Row {
    const char* what;
    int car;
    std::vector<std::pair<std::string, int>> stored;
    int shown;
  };
  // Model n reads the key numbered n - 1, so model 3 uses paletteN2. The key paletteN0 also acts
  // as a gate: unless it is stored, the model's own key is ignored. With three variants the valid
  // indices are 0 to 2, so both 3 and -1 fall back to variant 0.
  const Row rows[] = {
      {"model 3 with index 1 stored", 3, {{"paletteN0", 0}, {"paletteN2", 1}}, 1},
      {"no paletteN0: variant 0 whatever model 3's key holds", 3, {{"paletteN2", 2}}, 0},
      {"paletteN0 present, nothing for model 3", 3, {{"paletteN0", 2}}, 0},
      {"model 1 reads paletteN0 itself", 1, {{"paletteN0", 2}}, 2},
      {"an index past the variants shows variant 0", 2, {{"paletteN0", 0}, {"paletteN1", 3}}, 0},
      {"a negative index shows variant 0", 2, {{"paletteN0", 0}, {"paletteN1", -1}}, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    world.clear();
    // A key kept from the previous row would change the outcome, above all paletteN0, whose mere
    // presence matters.
    qm::installPrefs(qm::SettingsStore());
    Config::CAR = r.car;
    for (const auto& [key, value] : r.stored) qm::prefs().setInt(key, value);
    qm::GameObject* holder = nullptr;
    textureUse& use = dormant<textureUse>("Paint", holder);
    std::vector<qm::GameObject*> variants;
    for (int i = 0; i < 3; ++i) {
      qm::GameObject& v = world.createObject("Variant" + std::to_string(i));
      // Variants start switched off, so the one found active was switched on by the component.
      v.setActive(false);
      variants.push_back(&v);
      use.texture.push_back(&v);
    }
    // Activation alone must make the choice: no frame runs before the check, and the variant list
    // had to be complete by now.
    holder->setActive(true);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(variants[static_cast<std::size_t>(i)]->activeSelf(), i == r.shown) << i;
  }
}

// --- spinners and swings
// -----------------------------------------------------------------------------------------------

TEST_F(SmallEffectsTest, SpinnersTurnAboutTheirOwnAxes) {
  struct Row {
    const char* what;
    std::function<void(qm::GameObject&)> add;
    qm::Vec3 axis;
    float degreesPerSecond;
  };
  const Row rows[] = {
      {"mill wheel", [](qm::GameObject& g) { g.addComponent<Muehlenrad>(); }, {0, 0, 1}, 10.0f},
      {"fast spinner, set to 500 when first active",
       [](qm::GameObject& g) {
         // The 40 is a decoy: the first frame replaces it with 500, so 0.1 s gives 50 degrees and
         // not 4.
         g.addComponent<RotateY>().rotation = {0.0f, 40.0f, 0.0f};
       },
       {0, 1, 0},
       500.0f},
      {"wheel, defaults", [](qm::GameObject& g) { g.addComponent<RotationWheel>(); }, {1, 0, 0}, 60.0f},
      {"wheel about its own y",
       [](qm::GameObject& g) {
         auto& w = g.addComponent<RotationWheel>();
         w.direction = {0.0f, 1.0f, 0.0f};
         w.speed = 25.0f;
       },
       {0, 1, 0},
       25.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    qm::GameObject& parent = world.createObject("Parent");
    parent.transform().setEulerAngles({0.0f, 90.0f, 30.0f});  // the axes are the object's own
    qm::GameObject& g = world.createObject("Spinner");
    // turn() reads the whole local rotation, so the spinner has to start unrotated relative to its
    // parent for that reading to equal the turn made.
    g.transform().setParent(&parent.transform(), false);
    r.add(g);
    frame(0.1f);
    float degrees = 0.0f;
    qm::Vec3 axis;
    turn(g, degrees, axis);
    EXPECT_NEAR(degrees, std::fmod(r.degreesPerSecond * 0.1f, 360.0f), 1e-2f);
    // A reversed axis would give -1, so this checks the sense of the turn as well as its line.
    EXPECT_NEAR(qm::Vec3::dot(axis, r.axis), 1.0f, 1e-3f);  // quaternion axes of small turns are coarse
    world.destroy(&parent);
  }
}

TEST_F(SmallEffectsTest, CopiedTurnFollowsItsModelInTheWorld) {
  qm::GameObject& model = world.createObject("Wheel");
  qm::GameObject& parent = world.createObject("Car");
  parent.transform().setEulerAngles({0.0f, 45.0f, 0.0f});
  qm::GameObject& copy = world.createObject("WheelCover");
  // The parent's 45 degrees of yaw tell the two spaces apart: copying the model's rotation into
  // the local rotation would leave the cover 45 degrees off in the world.
  copy.transform().setParent(&parent.transform(), false);
  copy.addComponent<Rotatewh>().wh = &model;
  model.transform().setEulerAngles({30.0f, 10.0f, 5.0f});
  frame();
  EXPECT_LT(qm::Quat::angle(copy.transform().rotation(), model.transform().rotation()), 0.01f);
}

TEST_F(SmallEffectsTest, SwingGoesFortyFiveDegreesEitherSideOfItsYawOnceEverySixSeconds) {
  qm::GameObject& g = world.createObject("Sign");
  g.transform().setLocalEulerAngles({10.0f, 30.0f, 5.0f});
  auto& swing = g.addComponent<SinRotate>();
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 320; ++i) {  // 6.4 s
    frame();
    const qm::Vec3 e = g.transform().localEulerAngles();
    // Measures the yaw from the starting 30 as a signed angle. The far end of the swing is 30 - 45
    // = -15, which may read as 345; deltaAngle gives -45 for either form.
    const float yaw = qm::math::deltaAngle(30.0f, e.y);
    lo = std::min(lo, yaw);
    hi = std::max(hi, yaw);
    EXPECT_NEAR(e.x, 10.0f, 1e-2f);
    EXPECT_NEAR(e.z, 5.0f, 1e-2f);
    EXPECT_LE(swing.timeX, SinRotate::kTwoPi);
  }
  EXPECT_FLOAT_EQ(swing.Init, 30.0f);
  // Frames lie 0.02 rad apart, so one falls within 0.01 rad of a peak, where a sine has lost only
  // 45 * (1 - cos 0.01), about 0.002 degrees. The tolerance covers that.
  EXPECT_NEAR(hi, 45.0f, 0.05f);
  EXPECT_NEAR(lo, -45.0f, 0.05f);
  // One swing lasts 2 pi seconds: after 6.4 s the clock has wrapped once.
  EXPECT_NEAR(swing.timeX, 6.4f - SinRotate::kTwoPi, 1e-3f);
}

// --- textures --------------------------------------------------------------------------------------------------------

TEST_F(SmallEffectsTest, WaterTextureRocksOnItsOwnMaterialEveryFrameSkipFrames) {
  struct Row {
    int frameSkip;
    int moves;  // offset changes in 6 frames
  };
  const Row rows[] = {
      {0, 6},  // every frame
      {1, 6},  // every frame
      {3, 2},  // frames 3 and 6
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "frameSkip " << r.frameSkip);
    qm::GameObject& other = world.createObject("OtherLake");
    auto& otherRend = other.addComponent<qm::MeshRenderer>();
    otherRend.mesh = "plane";
    otherRend.color = {0.2f, 0.4f, 0.5f, 1.0f};
    qm::GameObject& lake = world.createObject("Lake");
    auto& rend = lake.addComponent<qm::MeshRenderer>();
    rend.mesh = "plane";
    rend.color = otherRend.color;  // the same shared material
    // Written through the shared material, so the other lake has this offset too until the
    // animator resets it.
    rend.sharedMaterial()->mainTextureOffset = {0.3f, 0.3f};
    auto& anim = lake.addComponent<TextureAnimatorLac>();
    anim.Speed = {1.0f, 2.0f};
    anim.Amplitude = {0.5f, 0.25f};
    anim.frameSkip = r.frameSkip;
    int moves = 0;
    // Starting at zero matters for frameSkip 3: the lake's own material must still read (0, 0) in
    // frames 1 and 2, or they would count as moves.
    qm::Vec2 last{0.0f, 0.0f};  // the offset it starts from
    for (int i = 0; i < 6; ++i) {
      frame(0.1f);
      const qm::Vec2 now = rend.material().mainTextureOffset;
      if (!(now == last)) ++moves;
      last = now;
    }
    EXPECT_EQ(moves, r.moves);
    // Each move advances by one frame's time: cos of the accumulated count times the amplitude.
    const float cx = 0.1f * static_cast<float>(r.moves), cy = 0.2f * static_cast<float>(r.moves);
    // Skipped frames add no time. With frameSkip 3 the two moves reach 0.2 rad, not 0.6, so x is
    // cos(0.2) * 0.5, about 0.49; y runs at twice the speed, giving cos(0.4) * 0.25, about 0.23.
    EXPECT_NEAR(last.x, std::cos(cx) * 0.5f, 1e-4f);
    EXPECT_NEAR(last.y, std::cos(cy) * 0.25f, 1e-4f);
    EXPECT_EQ(otherRend.sharedMaterial()->mainTextureOffset, qm::Vec2(0.0f, 0.0f));  // the shared one is reset
    EXPECT_TRUE(rend.hasOwnMaterial());
    world.destroy(&lake);
    world.destroy(&other);
    frame();
  }
}

TEST_F(SmallEffectsTest, WaterTextureCountWrapsToZeroPastTwoPi) {
  qm::GameObject& lake = world.createObject("Lake");
  lake.addComponent<qm::MeshRenderer>().mesh = "plane";
  auto& anim = lake.addComponent<TextureAnimatorLac>();
  anim.Speed = {10.0f, 0.0f};
  anim.Amplitude = {1.0f, 1.0f};
  for (int i = 0; i < 7; ++i) frame(0.1f);  // 7 x 1 rad: past 2 pi at the seventh
  // The count restarts at exactly 0 and drops the remainder: 7 - 2 pi is about 0.717, whose cosine
  // would give 0.754 instead of 1.
  EXPECT_FLOAT_EQ(anim.curCount.x, 0.0f);
  EXPECT_FLOAT_EQ(anim.curPos.x, 1.0f);
}

TEST_F(SmallEffectsTest, RandomTexturePicksFromItsSet) {
  // A fixed seed makes the 24 picks repeatable, so the test cannot fail by chance on a run that
  // draws one texture throughout.
  qm::Random::seed(3);
  const std::vector<qm::TextureAddress> set = {"Sky/clouds", "Effects/heli_shadow"};
  std::set<std::string> seen;
  for (int i = 0; i < 24; ++i) {
    qm::GameObject& house = world.createObject("House");
    auto& rend = house.addComponent<qm::MeshRenderer>();
    rend.mesh = "cube";
    // The set is assigned after the component is added, so the pick has to wait until the first
    // frame.
    house.addComponent<randomTexture>().img = set;
    frame();
    ASSERT_TRUE(rend.hasOwnMaterial());
    ASSERT_NE(rend.material().mainTexture, nullptr);
    seen.insert(rend.material().mainTexture->name());
  }
  EXPECT_EQ(seen.size(), 2u);
}

// --- billboards
// -------------------------------------------------------------------------------------------------------

TEST_F(SmallEffectsTest, BillboardFacesTheScreenPlane) {
  qm::GameObject& camObject = world.createObject("Main Camera");
  camObject.setTag("MainCamera");
  camObject.addComponent<qm::Camera>();
  camObject.transform().setEulerAngles({20.0f, 135.0f, 10.0f});
  qm::GameObject& tree = world.createObject("Tree");
  // Placed well off the camera's axis, so turning towards the camera's position would give a
  // different forward than copying its orientation, which is what the checks ask for. Comparing up
  // as well covers the camera's roll of 10 degrees.
  tree.transform().setPosition({40.0f, 0.0f, -12.0f});
  tree.addComponent<BillboardLook>();
  frame();
  const qm::Transform& cam = camObject.transform();
  EXPECT_NEAR(qm::Vec3::dot(tree.transform().forward(), cam.forward()), 1.0f, 1e-4f);
  EXPECT_NEAR(qm::Vec3::dot(tree.transform().up(), cam.up()), 1.0f, 1e-4f);
  camObject.transform().setEulerAngles({-5.0f, 10.0f, 0.0f});
  frame();
  EXPECT_NEAR(qm::Vec3::dot(tree.transform().forward(), cam.forward()), 1.0f, 1e-4f);
}

TEST_F(SmallEffectsTest, BillboardSwitchActsOnTheFirstCallAndOnlyOnChanges) {
  struct Row {
    const char* op;
    int state;
    bool mesh;
    bool billboard;
  };
  const Row rows[] = {
      {"SetMESH", BillboardOne::stateMesh, true, false},
      {"SetBB", BillboardOne::stateBillboard, false, true},
      {"SetNO", BillboardOne::stateNone, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.op);
    qm::GameObject& mesh = world.createObject("Mesh");
    qm::GameObject& bb = world.createObject("Billboard");
    // Both start in the opposite of what the first call asks for.
    mesh.setActive(!r.mesh);
    bb.setActive(!r.billboard);
    auto& one = world.createObject("Tree").addComponent<BillboardOne>();
    one.theMesh = &mesh;
    one.theBB = &bb;
    // The initial -1 has to differ from the three real states; otherwise the first call would
    // count as a repeat and change nothing.
    EXPECT_EQ(one.currentState, -1);
    auto call = [&] {
      if (r.state == BillboardOne::stateMesh)
        one.SetMESH();
      else if (r.state == BillboardOne::stateBillboard)
        one.SetBB();
      else
        one.SetNO();
    };
    call();
    EXPECT_EQ(one.currentState, r.state);
    EXPECT_EQ(mesh.activeSelf(), r.mesh);
    EXPECT_EQ(bb.activeSelf(), r.billboard);
    // Once in the state, a repeated call leaves the objects alone.
    mesh.setActive(!r.mesh);
    // The mesh was just flipped by hand, so a call that acted again would put it back and show up
    // here.
    call();
    EXPECT_EQ(mesh.activeSelf(), !r.mesh);
  }
}

// --- timed removal and state holders -----------------------------------------------------------------------------

TEST_F(SmallEffectsTest, TimedEffectIsRemovedAfterItsDelay) {
  struct Row {
    float timeDestroy;
    float aliveAt;
    float goneAt;
  };
  const Row rows[] = {
      {3.0f, 2.9f, 3.1f},  // the default
      {0.5f, 0.4f, 0.6f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.timeDestroy);
    qm::GameObject* o = nullptr;
    DestroyTime& d = dormant<DestroyTime>("Splash", o);
    EXPECT_FLOAT_EQ(DestroyTime().timeDestroy, 3.0f);
    // Set while the object is still inactive, so the delay is in place however early the component
    // reads it.
    d.timeDestroy = r.timeDestroy;
    // The Ref turns empty once the object is destroyed, whereas the plain pointer `o` would dangle
    // and could not be tested.
    qm::Ref<qm::GameObject> ref = o;
    o->setActive(true);
    seconds(r.aliveAt);
    EXPECT_TRUE(ref);
    seconds(r.goneAt - r.aliveAt);
    EXPECT_FALSE(ref);
  }
}

TEST_F(SmallEffectsTest, StateHoldersKeepWhatTheyAreGiven) {
  qm::GameObject* box = nullptr;
  ColorBox& colours = dormant<ColorBox>("Colours", box);
  colours.mt = {"Paint/Red", "Paint/Blue"};
  box->setActive(true);
  // The list is copied to the static `mts` on activation, with no frame in between.
  EXPECT_EQ(ColorBox::mts, colours.mt);

  qm::GameObject& swatch = world.createObject("Swatch");
  swatch.addComponent<qm::UIImage>().color = {0.1f, 0.2f, 0.3f, 0.4f};
  auto& c = swatch.addComponent<clr>();
  frame();
  EXPECT_EQ(c.clrs, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));

  auto& angle = world.createObject("Angle").addComponent<testangle>();
  // The two positions count as directions from the origin. They are perpendicular and of different
  // lengths, so the 90 degrees must not depend on length.
  angle.position1 = {3.0f, 0.0f, 0.0f};
  angle.position2 = {0.0f, 0.0f, -2.0f};
  frame();
  EXPECT_NEAR(angle.angle, 90.0f, 1e-3f);
}

}  // namespace
