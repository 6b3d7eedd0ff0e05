// Heightfield terrain: the file format, bilinear height sampling in world terms, the active terrain, and the
// terrain collider under bodies and rays.
#include <fstream>

#include "engine/core/Log.h"
#include "engine/physics/Heightfield.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/TempDir.h"

namespace qm::test {
namespace {

using TerrainTest = PhysicsTest;

// A 3 × 3 grid over 10 m × 20 m (samples every 5 m in x, 10 m in z); heightScale 65.535 makes one sample step 1 mm.
//   z = 0:   1000  2000  3000      (1, 2, 3 m)
//   z = 10:  4000  5000  9000      (4, 5, 9 m)
//   z = 20:     0     0     0
std::shared_ptr<const Heightfield> smallField() {
  // Samples run along x first and then z, at index z * 3 + x: the 9000 at index 5 lies at x = 10
  // m, z = 10 m.
  return std::make_shared<const Heightfield>(3, 3, 10.0f, 20.0f, 65.535f,
                                             std::vector<std::uint16_t>{1000, 2000, 3000, 4000, 5000, 9000, 0, 0, 0});
}

// The corner is the field's lowest x and z, not its centre, so a 100 m field centred on the origin
// goes at -50, -50. The corner's y is added to the sampled heights.
Terrain& makeTerrain(World& world, const Vec3& corner, std::shared_ptr<const Heightfield> field) {
  GameObject& o = world.createObject("Terrain");
  o.setTag("Terrain");
  o.transform().setPosition(corner);
  Terrain& t = o.addComponent<Terrain>();
  t.setHeightfield(std::move(field));
  o.addComponent<TerrainCollider>();
  return t;
}

TEST_F(TerrainTest, SampleHeightIsBilinearInWorldTerms) {
  Terrain& t = makeTerrain(world_, {100, 2, 200}, smallField());
  struct Row {
    const char* what;
    float x, z;  // world
    float expected;
  };
  // Expected heights are the object's 2 m plus the blend of four grid points. For x 101.25, z
  // 212.5 the local point is (1.25, 12.5): a quarter of the way along x and a quarter from row z =
  // 10 to row z = 20. Row 10 gives 0.75 * 4 + 0.25 * 5 = 4.25, row 20 gives 0, so the result is 2
  // + 0.75 * 4.25 = 5.1875.
  const Row rows[] = {
      {"min corner sample", 100, 200, 2 + 1},
      {"a grid point", 105, 210, 2 + 5},
      {"far corner", 110, 220, 2 + 0},
      {"half way along x", 102.5f, 200, 2 + 1.5f},
      {"half way along z", 100, 205, 2 + 2.5f},
      {"centre of a cell", 107.5f, 205, 2 + (2 + 3 + 5 + 9) / 4.0f},
      {"a quarter into a cell", 101.25f, 212.5f, 2 + (0.75f * (0.75f * 4 + 0.25f * 5) + 0.25f * 0)},
      {"outside: the nearest edge", 90, 190, 2 + 1},
      {"outside beyond the far side", 150, 210, 2 + 9},
  };
  // The query's y of 55 plays no part in the expected values; x and z alone pick the height.
  for (const Row& r : rows) EXPECT_NEAR(t.sampleHeight({r.x, 55, r.z}), r.expected, 1e-3f) << r.what;
  // The y of the size is the height scale, not the tallest sample, which is 9 m here.
  expectNear(t.size(), {10, 65.535f, 20}, 1e-4f);
}

TEST_F(TerrainTest, FileRoundTripAndBadFilesGiveClearErrors) {
  TempDir dir;
  // The function receives metres, while heightAt takes sample indices. Five samples over 40 m and
  // four over 30 m are both 10 m apart, so sample (4, 3) is the point (40, 30) with height 70.
  const Heightfield f = Heightfield::fromFunction(5, 4, 40.0f, 30.0f, 100.0f, [](float x, float z) { return x + z; });
  EXPECT_NEAR(f.heightAt(4, 3), 70.0f, 1e-2f);
  std::string error;
  ASSERT_TRUE(f.save(dir.str() + "/map.qmhf", error)) << error;
  Heightfield back;
  ASSERT_TRUE(Heightfield::load(dir.str() + "/map.qmhf", back, error)) << error;
  // Raw 16-bit samples are compared exactly: rounding happens when the field is built, and the
  // trip through the file must add none.
  EXPECT_EQ(back.samples(), f.samples());
  EXPECT_EQ(back.samplesX(), 5);
  EXPECT_EQ(back.samplesZ(), 4);
  EXPECT_FLOAT_EQ(back.sizeX(), 40.0f);
  EXPECT_FLOAT_EQ(back.heightScale(), 100.0f);

  std::ifstream in(dir.str() + "/map.qmhf", std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  struct Row {
    const char* what;
    std::string bytes;
    const char* message;
  };
  std::string wrongCount = good;
  // The header then promises 9 * 4 = 36 samples over data for 5 * 4 = 20.
  wrongCount[8] = 9;  // claims 9 samples along x
  std::string zeroSize = good;
  zeroSize.replace(16, 4, std::string(4, '\0'));
  // The smallest float: a quarter of it between samples rounds to 0, and heights to NaN.
  std::string underflow = good;
  // The explicit length of 4 matters: without it the string would end at the first zero byte, and
  // the replacement would shorten the file instead of changing one float.
  underflow.replace(16, 4, std::string("\x01\0\0\0", 4));
  std::string huge = good;
  huge.replace(20, 4, std::string("\xff\xff\x7f\x7f", 4));  // the largest float
  std::string tall = good;
  tall.replace(24, 4, std::string("\0\0\x80\x7f", 4));  // an infinite height scale
  const Row rows[] = {
      {"not a heightfield", "PNG\x0d\x0a" + std::string(40, 'x'), "not a heightfield file"},
      {"truncated samples", good.substr(0, good.size() - 3), "expected"},
      {"sample count disagrees with the data", wrongCount, "expected"},
      {"zero size", zeroSize, "size must be positive"},
      {"spacing below a millimetre", underflow, "samples at least 0.001 m apart"},
      {"size past a million metres", huge, "at most 1000000 m a side"},
      {"infinite height scale", tall, "height scale 0..100000 m"},
      {"empty file", "", "not a heightfield file"},
  };
  for (const Row& r : rows) {
    const std::string path = dir.write("bad.qmhf", r.bytes);
    // The output starts as a copy of the good field, so a load that fails after writing part of
    // its result shows up in the last check of the loop.
    Heightfield out = back;
    // The rows share one file name, so a message left from the row before could satisfy the path
    // check below.
    error.clear();
    EXPECT_FALSE(Heightfield::load(path, out, error)) << r.what;
    EXPECT_NE(error.find(path), std::string::npos) << r.what << ": " << error;
    EXPECT_NE(error.find(r.message), std::string::npos) << r.what << ": " << error;
    EXPECT_EQ(out.samples(), back.samples()) << r.what << ": the output is left as it was";
  }
  EXPECT_FALSE(Heightfield::load(dir.str() + "/missing.qmhf", back, error));
}

TEST_F(TerrainTest, TerrainReadsItsHeightmapFromTheAssetsFolder) {
  TempDir assets;
  std::string error;
  const Heightfield f = Heightfield::fromFunction(3, 3, 10.0f, 10.0f, 10.0f, [](float, float) { return 4.0f; });
  std::filesystem::create_directories(assets.path() / "terrain");
  ASSERT_TRUE(f.save(assets.str() + "/terrain/island.qmhf", error)) << error;

  // A second world is needed because the asset folder is handed to PhysicsWorld when it is built;
  // the relative heightmap path is looked up under it.
  World world;
  world.addSystem(std::make_unique<PhysicsWorld>(world, assets.str()));
  GameObject& o = world.createObject("Island");
  // The object stays inactive until the path is set, so the terrain wakes with a heightmap to
  // read.
  o.setActive(false);
  Terrain& t = o.addComponent<Terrain>();
  t.setHeightmap("terrain/island.qmhf");
  o.setActive(true);  // awake reads the file
  EXPECT_NEAR(t.sampleHeight({5, 0, 5}), 4.0f, 1e-3f);

  // Clearing the log first ties the last line found below to this failed load.
  log::clear();
  t.setHeightmap("terrain/missing.qmhf");  // logged; the heights it had stay
  EXPECT_NEAR(t.sampleHeight({5, 0, 5}), 4.0f, 1e-3f);
  const auto lines = log::recent(5);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("missing.qmhf"), std::string::npos);
}

TEST_F(TerrainTest, ActiveTerrainIsTheFirstEnabledOne) {
  // The active terrain is shared state outside the world, so this also requires that no terrain
  // from an earlier test is still registered.
  EXPECT_EQ(Terrain::active(), nullptr);
  Terrain& first = makeTerrain(world_, {0, 0, 0}, smallField());
  Terrain& second = makeTerrain(world_, {100, 0, 0}, smallField());
  EXPECT_EQ(Terrain::active(), &first);
  first.setEnabled(false);
  EXPECT_EQ(Terrain::active(), &second);
  // The first terrain takes its place back on being enabled again: order of creation decides here,
  // not which one was enabled last.
  first.setEnabled(true);
  EXPECT_EQ(Terrain::active(), &first);
  first.gameObject().setActive(false);
  EXPECT_EQ(Terrain::active(), &second);
}

TEST_F(TerrainTest, TerrainColliderCarriesBodiesAndIsHitFromAbove) {
  // A slope rising 1 m per 10 m along x over a 100 m square.
  const auto field = std::make_shared<const Heightfield>(
      Heightfield::fromFunction(11, 11, 100.0f, 100.0f, 20.0f, [](float x, float) { return 5.0f + x / 10.0f; }));
  Terrain& t = makeTerrain(world_, {-50, 1, -50}, field);
  t.gameObject().setLayer(9);
  RaycastHit hit;
  ASSERT_TRUE(physics_->raycast({0, 50, 0}, Vec3::down(), hit, 100.0f));
  EXPECT_EQ(hit.gameObject()->tag(), "Terrain");
  EXPECT_NEAR(hit.point.y, t.sampleHeight({0, 0, 0}), 1e-2f);
  // World x = 0 is 50 m into the field: 5 + 50 / 10 = 10 m, plus the object's 1 m, gives 11.
  EXPECT_NEAR(hit.point.y, 1 + 5 + 5, 1e-2f);
  EXPECT_GT(hit.normal.y, 0.99f);
  // A rise of 0.1 per metre gives a normal of about (-0.0995, 0.995, 0).
  EXPECT_LT(hit.normal.x, -0.05f);  // the slope faces down the hill
  EXPECT_FALSE(physics_->raycast({0, -20, 0}, Vec3::up(), hit, 100.0f)) << "from below it is not hit";

  Body& crate = body(box("Crate", {20, 15, 20}), 1.0f);
  // With x and z frozen the crate cannot slide downhill, so it is still above x = 20 when its
  // height is compared. Frozen rotation keeps it level on the slope.
  crate.setConstraints(BodyConstraints::FreezeRotation | BodyConstraints::FreezePositionX |
                       BodyConstraints::FreezePositionZ);
  stepSeconds(2.0f);
  EXPECT_NEAR(crate.position().y, t.sampleHeight({20, 0, 20}) + 0.5f, 0.1f);
}

TEST_F(TerrainTest, ABoxCaughtInTheGroundComesOutOnTop) {
  // The ground is solid, though met one thin triangle at a time: a box found more than halfway through the surface
  // (it landed fast, or settled into it) or just under it still comes out on top.
  const auto field = std::make_shared<const Heightfield>(
      Heightfield::fromFunction(21, 21, 60.0f, 60.0f, 20.0f, [](float x, float) { return 5.0f + x / 20.0f; }));
  Terrain& t = makeTerrain(world_, {-30, 0, -30}, field);
  struct Row {
    const char* what;
    float depth;  // m of the box's 0.2 m below the surface at the start
    float lift;   // m/s² upwards, against gravity
  };
  const Row rows[] = {
      {"a third of the way in", 0.07f, 0.0f},
      {"two thirds of the way in", 0.13f, 0.0f},
      {"nine tenths in", 0.18f, 0.0f},
      {"just under the surface, lifting", 0.205f, 25.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const Vec3 at{0.0f, 0.0f, 0.0f};
    const float ground = t.sampleHeight(at);
    // The box is 0.2 m tall, so its bottom starts exactly r.depth below the ground at its centre.
    // At 0.205 its top is 5 mm under the surface there.
    Body& b = body(box("Skid", {at.x, ground + 0.1f - r.depth, at.z}, {3.0f, 0.2f, 0.3f}), 5.0f);
    for (int i = 0; i < 50; ++i) {
      // The push is renewed before each step. 25 m/s² less gravity leaves about 15 upwards, which
      // would climb some 7.6 m in the 50 steps (1 s) if nothing held the box.
      if (r.lift > 0.0f) b.addForce({0.0f, r.lift, 0.0f}, ForceMode::Acceleration);
      steps(1);
    }
    const float bottom = b.position().y - 0.1f;
    if (r.lift > 0.0f) {
      EXPECT_GT(bottom, ground + 2.0f) << "free of the ground and climbing";
    } else {
      // The ground is sampled again where the box is now, since it may have slid along the slope.
      EXPECT_NEAR(bottom, t.sampleHeight(b.position()), 0.03f) << "resting on the surface";
    }
    // The old box is destroyed and a step run before the next row puts another in the same spot.
    world_.destroy(&b.gameObject());
    steps(1);
  }
}

}  // namespace
}  // namespace qm::test
