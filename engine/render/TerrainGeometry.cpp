/*
 * Turns a heightfield into one terrain mesh cut into square chunks, with several levels of detail.
 * build() writes each chunk's vertices in one fixed layout, grid first and then four skirts, and
 * measures how far each level strays from the full samples. Because the layout is the same
 * everywhere, one index list per level serves all chunks, offset by the chunk's base vertex.
 * chooseLod() then picks a level from the stored errors and the viewing distance.
 */
#include "engine/render/TerrainGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Noise.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Heightfield.h"
#include "engine/render/Mesh.h"
#include "engine/render/TerrainRenderer.h"

namespace qm::render {
namespace {

Color mix(const Color& a, const Color& b, float t) { return Color::lerp(a, b, t); }

// Blends in layers, each over the result of the one before: grass, sand by height, snow by height
// and slope, then rock by slope. Changing the order changes which ground covers which.
Color groundColour(const TerrainRenderer& look, const Vec3& p, const Vec3& n) {
  const float slope = std::acos(math::clamp(n.y, -1.0f, 1.0f)) * math::kRad2Deg;
  // Stretches the noise about its middle for more contrast: 0.5 stays 0.5, while 0.2 becomes 0.02
  // and 0.8 becomes 0.98.
  Color c = mix(look.grassColor, look.grassColor2, math::perlinNoise(p.x * 0.013f, p.z * 0.013f) * 1.6f - 0.3f);
  // Sand is full 1.5 m below sandHeight, half at it and gone 1.5 m above.
  c = mix(c, look.sandColor, math::clamp01((look.sandHeight + 1.5f - p.y) / 3.0f));
  // Snow builds up over 40 m above snowHeight. It is unaffected by slopes up to 40 degrees and
  // gone at 55.
  const float snow = math::clamp01((p.y - look.snowHeight) / 40.0f) * math::clamp01((55.0f - slope) / 15.0f);
  c = mix(c, look.snowColor, snow);
  // Rock starts at rockSlope and is complete 8 degrees steeper; under full snow it reaches only 40
  // percent.
  c = mix(c, look.rockColor, math::clamp01((slope - look.rockSlope) / 8.0f) * (1.0f - 0.6f * snow));
  // Fine brightness variation breaks up large flat areas.
  const float v = 0.9f + 0.2f * math::perlinNoise(p.x * 0.11f + 17.0f, p.z * 0.11f - 5.0f);
  return {c.r * v, c.g * v, c.b * v, 1.0f};
}

}  // namespace

TerrainGeometry TerrainGeometry::build(const Heightfield& field, const Vec3& origin, const TerrainRenderer* lookIn) {
  TerrainGeometry g;
  const TerrainRenderer defaults;
  const TerrainRenderer& look = lookIn ? *lookIn : defaults;
  if (field.empty()) return g;
  const int sx = field.samplesX(), sz = field.samplesZ();
  const int cells = std::max(sx, sz) - 1;
  // Chunk sizes are powers of two, so the step of every level divides a chunk evenly.
  const int C = cells >= 256 ? 64 : cells >= 64 ? 32 : 16;
  g.chunkCells = C;
  const float dx = field.spacingX(), dz = field.spacingZ();
  // Rounded up, so the last chunk may run past the field: 300 samples make 299 cells, which need 5
  // chunks of 64. The clamping in h and pos folds the surplus vertices onto the field's edge.
  const int chunksX = (sx - 1 + C - 1) / C, chunksZ = (sz - 1 + C - 1) / C;
  const int side = C + 1;
  const int gridVerts = side * side;
  const int vertsPerChunk = gridVerts + 4 * side;

  int lodCount = 0;
  for (int s = 1; s <= C && lodCount < kMaxLods; s *= 2) ++lodCount;
  // Skirts reach below the largest error of the coarsest level.
  const float skirt = std::max(2.0f, field.heightScale() * 0.02f);

  auto h = [&](int ix, int iz) { return field.heightAt(std::clamp(ix, 0, sx - 1), std::clamp(iz, 0, sz - 1)); };
  auto pos = [&](int ix, int iz) {
    const int cx = std::clamp(ix, 0, sx - 1), cz = std::clamp(iz, 0, sz - 1);
    return Vec3{origin.x + static_cast<float>(cx) * dx, origin.y + field.heightAt(cx, cz),
                origin.z + static_cast<float>(cz) * dz};
  };
  // Takes the slope from the samples on either side, so a rise of 2 m across two 1 m cells tilts
  // the normal 45 degrees. Indices are those of the whole field, which gives chunks the same
  // normal along a shared border.
  auto normal = [&](int ix, int iz) {
    const float hx = h(ix + 1, iz) - h(ix - 1, iz);
    const float hz = h(ix, iz + 1) - h(ix, iz - 1);
    return Vec3{-hx / (2.0f * dx), 1.0f, -hz / (2.0f * dz)}.normalized();
  };

  auto mesh = std::make_shared<Mesh>();
  mesh->name = "terrain";
  const std::size_t total = static_cast<std::size_t>(chunksX * chunksZ * vertsPerChunk);
  mesh->positions.reserve(total);
  mesh->normals.reserve(total);
  mesh->uvs.reserve(total);
  mesh->colors.reserve(total);
  for (int cz = 0; cz < chunksZ; ++cz)
    for (int cx = 0; cx < chunksX; ++cx) {
      Chunk chunk;
      chunk.baseVertex = static_cast<std::int32_t>(mesh->positions.size());
      const int x0 = cx * C, z0 = cz * C;
      // Normal and colour are worked out before the drop, so a skirt vertex looks just like the
      // edge vertex it hangs from.
      auto vertex = [&](int ix, int iz, float drop) {
        Vec3 p = pos(x0 + ix, z0 + iz);
        const Vec3 n = normal(x0 + ix, z0 + iz);
        const Color col = groundColour(look, p, n);
        p.y -= drop;
        mesh->positions.push_back(p);
        mesh->normals.push_back(n);
        mesh->uvs.push_back({p.x * look.textureScale, p.z * look.textureScale});
        mesh->colors.push_back(col);
      };
      // The order of these pushes is a contract with grid() and skirtVertex() below: rows along x
      // first, then edges 0 to 3.
      for (int iz = 0; iz <= C; ++iz)
        for (int ix = 0; ix <= C; ++ix) vertex(ix, iz, 0.0f);
      for (int e = 0; e < 4; ++e)
        for (int k = 0; k <= C; ++k) {
          // Edges 0 to 3 are z = 0, x = C, z = C and x = 0, the order that outward[] follows too.
          const int ix = e == 0 || e == 2 ? k : (e == 1 ? C : 0);
          const int iz = e == 1 || e == 3 ? k : (e == 2 ? C : 0);
          vertex(ix, iz, skirt);
        }
      // Starts from a real vertex, so the box doesn't take in the world origin by accident. The
      // skirts are included.
      chunk.bounds = {mesh->positions[static_cast<std::size_t>(chunk.baseVertex)],
                      mesh->positions[static_cast<std::size_t>(chunk.baseVertex)]};
      for (int i = 0; i < vertsPerChunk; ++i)
        chunk.bounds.encapsulate(mesh->positions[static_cast<std::size_t>(chunk.baseVertex + i)]);
      // Error of each level: how far the finer samples lie from the level's cell surface.
      for (int l = 0; l < lodCount; ++l) {
        const int s = 1 << l;
        float err = 0.0f;
        if (s > 1)
          for (int iz = 0; iz <= C; ++iz)
            for (int ix = 0; ix <= C; ++ix) {
              // Finds the level's cell around the sample and interpolates its corners. With s = 4,
              // ix = 6 lies between 4 and 8 at fx 0.5; on the last sample ax equals bx, and fx is
              // set to 0 to avoid dividing by zero.
              const int ax = (ix / s) * s, az = (iz / s) * s;
              const int bx = std::min(ax + s, C), bz = std::min(az + s, C);
              const float fx = bx > ax ? static_cast<float>(ix - ax) / static_cast<float>(bx - ax) : 0.0f;
              const float fz = bz > az ? static_cast<float>(iz - az) / static_cast<float>(bz - az) : 0.0f;
              const float top = math::lerpUnclamped(h(x0 + ax, z0 + az), h(x0 + bx, z0 + az), fx);
              const float bottom = math::lerpUnclamped(h(x0 + ax, z0 + bz), h(x0 + bx, z0 + bz), fx);
              err = std::max(err, std::fabs(h(x0 + ix, z0 + iz) - math::lerpUnclamped(top, bottom, fz)));
            }
        // A coarser level is never taken as finer than the one before it.
        chunk.error[l] = l > 0 ? std::max(err, chunk.error[l - 1]) : err;
      }
      g.chunks.push_back(chunk);
    }

  // Index lists per level, relative to a chunk's first vertex.
  auto grid = [&](int ix, int iz) { return static_cast<std::uint32_t>(iz * side + ix); };
  auto skirtVertex = [&](int e, int k) { return static_cast<std::uint32_t>(gridVerts + e * side + k); };
  // Idealised positions decide the winding: grid at y = 0, skirts at y = -1, chunk cell units.
  auto ideal = [&](std::uint32_t v) {
    if (v < static_cast<std::uint32_t>(gridVerts))
      return Vec3{static_cast<float>(v % side), 0.0f, static_cast<float>(v / side)};
    const int e = static_cast<int>(v - gridVerts) / side, k = static_cast<int>(v - gridVerts) % side;
    const int ix = e == 0 || e == 2 ? k : (e == 1 ? C : 0);
    const int iz = e == 1 || e == 3 ? k : (e == 2 ? C : 0);
    return Vec3{static_cast<float>(ix), -1.0f, static_cast<float>(iz)};
  };
  // Swaps two corners when the triangle faces away from the wanted side. Real positions would not
  // do here, as the list is shared by all chunks and folded edge cells have no area.
  auto tri = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vec3& facing) {
    const Vec3 n = Vec3::cross(ideal(b) - ideal(a), ideal(c) - ideal(a));
    if (Vec3::dot(n, facing) < 0.0f) std::swap(b, c);
    mesh->indices.insert(mesh->indices.end(), {a, b, c});
  };
  const Vec3 outward[4] = {{0, 0, -1}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}};
  for (int l = 0; l < lodCount; ++l) {
    const int s = 1 << l;
    Lod lod;
    lod.firstIndex = static_cast<std::uint32_t>(mesh->indices.size());
    for (int iz = 0; iz < C; iz += s)
      for (int ix = 0; ix < C; ix += s) {
        const int ix1 = std::min(ix + s, C), iz1 = std::min(iz + s, C);
        tri(grid(ix, iz), grid(ix, iz1), grid(ix1, iz), Vec3::up());
        tri(grid(ix1, iz), grid(ix, iz1), grid(ix1, iz1), Vec3::up());
      }
    for (int e = 0; e < 4; ++e)
      for (int k = 0; k < C; k += s) {
        const int k1 = std::min(k + s, C);
        auto edge = [&](int kk) {
          const int ix = e == 0 || e == 2 ? kk : (e == 1 ? C : 0);
          const int iz = e == 1 || e == 3 ? kk : (e == 2 ? C : 0);
          return grid(ix, iz);
        };
        // The skirt uses the same step as the level's grid, so its top edge meets the surface
        // without gaps while it covers cracks towards a neighbour at another level.
        tri(edge(k), edge(k1), skirtVertex(e, k), outward[e]);
        tri(edge(k1), skirtVertex(e, k1), skirtVertex(e, k), outward[e]);
      }
    lod.indexCount = static_cast<std::uint32_t>(mesh->indices.size()) - lod.firstIndex;
    g.lods.push_back(lod);
  }
  mesh->recalculateBounds();
  mesh->markModified();
  g.mesh = std::move(mesh);
  return g;
}

// Projects each level's error to pixels and returns the coarsest one allowed. An error of 0.5 m at
// 250 m with 1000 pixels per radian is 2 pixels: accepted for a pixelError of 2, refused for 1.
// Stopping at the first refusal is enough because build() never lets the error fall from one level
// to the next. The floor on distance prevents a division by zero.
int TerrainGeometry::chooseLod(const Chunk& c, float distance, float pixelsPerRadian, float pixelError) const {
  const float d = std::max(distance, 1.0f);
  const float allowed = std::max(0.5f, pixelError);
  int best = 0;
  for (int l = 1; l < static_cast<int>(lods.size()); ++l)
    if (c.error[l] * pixelsPerRadian / d <= allowed)
      best = l;
    else
      break;
  return best;
}

}  // namespace qm::render
