// The terrain mesh: vertices on the heightfield, every level of detail facing up with outward skirts, level errors
// that grow with coarseness, and level choice by distance and the allowed pixel error.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Heightfield.h"
#include "engine/render/Mesh.h"
#include "engine/render/TerrainGeometry.h"

namespace qm {
namespace {

using render::TerrainGeometry;

// Bumps of up to 8 either side of 20, with a slight tilt along x. The frequencies differ between x
// and z, so swapped axes give wrong heights.
Heightfield bumpy() {
  return Heightfield::fromFunction(129, 129, 256, 256, 50, [](float x, float z) {
    return 20.0f + 8.0f * std::sin(x * 0.15f) * std::cos(z * 0.11f) + 0.05f * x;
  });
}

TEST(TerrainGeometryTest, VerticesLieOnTheFieldAndEveryLevelFacesUpWithOutwardSkirts) {
  const Heightfield field = bumpy();
  // Nonzero on all three axes, so an offset left out on one of them fails the position checks.
  const Vec3 origin{-128, 5, -128};
  const TerrainGeometry g = TerrainGeometry::build(field, origin, nullptr);
  ASSERT_FALSE(g.chunks.empty());
  ASSERT_GE(g.lods.size(), 4u);
  const Mesh& m = *g.mesh;
  const int side = g.chunkCells + 1;
  // Grid vertices of the first chunk sit on the samples.
  for (int iz = 0; iz <= g.chunkCells; iz += 7)
    for (int ix = 0; ix <= g.chunkCells; ix += 5) {
      // No baseVertex is added, as the first chunk's vertices start the array, row by row along x.
      const Vec3& p = m.positions[static_cast<std::size_t>(iz * side + ix)];
      EXPECT_NEAR(p.x, origin.x + ix * field.spacingX(), 1e-3f);
      EXPECT_NEAR(p.y, origin.y + field.heightAt(ix, iz), 1e-3f);
      EXPECT_NEAR(p.z, origin.z + iz * field.spacingZ(), 1e-3f);
    }
  for (const TerrainGeometry::Chunk& c : g.chunks) {
    for (const TerrainGeometry::Lod& l : g.lods) {
      int down = 0, skirtInward = 0;
      // The index ranges belong to the levels, not the chunks: each chunk reuses them by adding
      // its baseVertex.
      for (std::uint32_t i = l.firstIndex; i < l.firstIndex + l.indexCount; i += 3) {
        const std::uint32_t ia = m.indices[i], ib = m.indices[i + 1], ic = m.indices[i + 2];
        ASSERT_LT(c.baseVertex + static_cast<std::int32_t>(std::max({ia, ib, ic})),
                  static_cast<std::int32_t>(m.positions.size()));
        const Vec3& a = m.positions[static_cast<std::size_t>(c.baseVertex) + ia];
        const Vec3& b = m.positions[static_cast<std::size_t>(c.baseVertex) + ib];
        const Vec3& cc = m.positions[static_cast<std::size_t>(c.baseVertex) + ic];
        // Points along the side from which a, b, c run counter-clockwise: edges +z then +x give
        // +y, which is up.
        const Vec3 n = Vec3::cross(b - a, cc - a);
        // The grid fills the first side * side vertices of a chunk, so a triangle that touches a
        // later one is part of the skirt.
        const bool skirt = std::max({ia, ib, ic}) >= static_cast<std::uint32_t>(side * side);
        if (!skirt && n.y <= 0.0f) ++down;
        if (skirt) {
          // Outward: away from the chunk's middle.
          const Vec3 mid = c.bounds.center();
          const Vec3 centroid = (a + b + cc) / 3.0f;
          // Triangles with almost no area have no usable direction and are skipped. Height is left
          // out, since only the sideways facing matters.
          if (n.sqrLength() > 1e-9f &&
              Vec3::dot(Vec3{n.x, 0, n.z}, Vec3{centroid.x - mid.x, 0, centroid.z - mid.z}) <= 0.0f)
            ++skirtInward;
        }
      }
      EXPECT_EQ(down, 0);
      EXPECT_EQ(skirtInward, 0);
    }
  }
}

TEST(TerrainGeometryTest, CoarserLevelsAreChosenFartherAwayAndForALargerPixelError) {
  const TerrainGeometry g = TerrainGeometry::build(bumpy(), {}, nullptr);
  const TerrainGeometry::Chunk& c = g.chunks.front();
  EXPECT_FLOAT_EQ(c.error[0], 0.0f);
  for (std::size_t l = 2; l < g.lods.size(); ++l) EXPECT_GE(c.error[l], c.error[l - 1]) << "level " << l;
  EXPECT_GT(c.error[g.lods.size() - 1], 1.0f);

  // A 60 degree view (0.5236 is half of it, in radians) 720 pixels high gives about 624, so 1 m of
  // error seen from 200 m covers about 3 pixels.
  const float pixelsPerRadian = 720.0f / (2.0f * std::tan(0.5236f));
  int previous = 0;
  for (float d : {1.0f, 50.0f, 200.0f, 800.0f, 3000.0f}) {
    const int lod = g.chooseLod(c, d, pixelsPerRadian, 5.0f);
    EXPECT_GE(lod, previous) << "at " << d << " m";
    previous = lod;
  }
  EXPECT_EQ(g.chooseLod(c, 1.0f, pixelsPerRadian, 5.0f), 0) << "full detail up close";
  EXPECT_EQ(g.chooseLod(c, 3000.0f, pixelsPerRadian, 5.0f), static_cast<int>(g.lods.size()) - 1);
  // At 200 m, 5 pixels allow about 1.6 m of error and 100 pixels about 32 m.
  EXPECT_GT(g.chooseLod(c, 200.0f, pixelsPerRadian, 100.0f), g.chooseLod(c, 200.0f, pixelsPerRadian, 5.0f));

  // With equal heights, dropping samples costs no error, so even 1 m away the coarsest level must
  // win.
  const Heightfield flat = Heightfield::fromFunction(65, 65, 100, 100, 10, [](float, float) { return 3.0f; });
  const TerrainGeometry f = TerrainGeometry::build(flat, {}, nullptr);
  EXPECT_EQ(f.chooseLod(f.chunks.front(), 1.0f, pixelsPerRadian, 1.0f), static_cast<int>(f.lods.size()) - 1)
      << "flat ground needs no detail anywhere";
}

}  // namespace
}  // namespace qm
