/*
 * Paints the ground texel by texel in layers, where a later layer covers an earlier one. The order
 * runs from grass, rock and snow through forest floor, parcels and site grounds to beaches, water
 * beds, roads and pads, so moving a block changes what wins where two overlap. Colours stay
 * doubles in one buffer while a second pass darkens a spot under trees, and bytes are made last.
 * Both passes place texels with texelToWorld.
 */
#include "tools/map/ColorMap.h"

#include <algorithm>
#include <cmath>

namespace mapgen {
namespace {

struct Tone {
  double r, g, b;
};
// t is clamped, so callers may add weights without overshooting: a steep texel high up can ask for
// 1.0 + 0.6 of rock and still gets plain rock.
Tone mix(Tone a, Tone b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Tone scale(Tone a, double s) { return {a.r * s, a.g * s, a.b * s}; }

// Sunlit ground is brighter than these by about half again.
const Tone kGrassA{0.27, 0.42, 0.17}, kGrassB{0.37, 0.48, 0.2}, kDry{0.5, 0.5, 0.28};
const Tone kSand{0.8, 0.74, 0.56}, kWetSand{0.6, 0.55, 0.41}, kSeabed{0.42, 0.44, 0.34};
const Tone kRock{0.5, 0.47, 0.43}, kRockDark{0.39, 0.37, 0.35}, kAlpine{0.47, 0.49, 0.31}, kSnow{0.95, 0.96, 0.98};
const Tone kForestFloor{0.13, 0.22, 0.09};
const Tone kCrops[5] = {
    {0.82, 0.69, 0.37}, {0.44, 0.62, 0.22}, {0.46, 0.34, 0.23}, {0.9, 0.81, 0.24}, {0.5, 0.62, 0.28}};
const Tone kTrack{0.55, 0.47, 0.35};
const Tone kAsphaltTone{0.27, 0.27, 0.29}, kVerge{0.55, 0.52, 0.45};
// The channel is painted like water: from afar the terrain's coarse levels bridge over the real water surface.
const Tone kBank{0.48, 0.44, 0.33}, kRiverBed{0.17, 0.3, 0.34};
const Tone kPad{0.56, 0.56, 0.54};

Tone siteColour(const std::string& g) {
  if (g == "paved") return {0.6, 0.59, 0.56};
  if (g == "gravel") return {0.64, 0.6, 0.5};
  if (g == "dirt") return {0.52, 0.43, 0.31};
  return {0.4, 0.55, 0.24};
}

// Texel-sized grain so the ground does not look like smooth paint up close.
double grain(int i, int j) {
  const std::uint64_t h = hashOf(static_cast<std::uint64_t>(i), static_cast<std::uint64_t>(j), 5);
  return 0.94 + 0.12 * static_cast<double>(h % 1000) / 1000.0;
}

}  // namespace

// Texels in the second half stand for the negative side: with n = 4 on a 400 m map, i = 0, 1, 2, 3
// give 50, 150, -150 and -50.
double texelToWorld(int i, int n, double mapSize) {
  double u = (i + 0.5) / n;
  if (u >= 0.5) u -= 1.0;
  return u * mapSize;
}

std::vector<std::uint8_t> paintGround(const Description& d, const Ground& ground, const Layout& layout,
                                      const GroundAt& at, int n) {
  std::vector<Tone> px(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
  const double texel = d.size / n;
  const double sandTop = d.waterLevel + d.look.sandAbove;

  // Forest outlines' bounds, to skip the polygon test far from them.
  struct Box {
    double x0, x1, z0, z1;
  };
  std::vector<Box> forestBoxes;
  for (const Forest& f : d.forests) {
    Box b{1e30, -1e30, 1e30, -1e30};
    for (const XZ& p : f.outline)
      b = {std::min(b.x0, p.x), std::max(b.x1, p.x), std::min(b.z0, p.z), std::max(b.z1, p.z)};
    forestBoxes.push_back(b);
  }

  for (int j = 0; j < n; ++j) {
    const double z = texelToWorld(j, n, d.size);
    for (int i = 0; i < n; ++i) {
      const double x = texelToWorld(i, n, d.size);
      const XZ p{x, z};
      const double h = at(x, z);
      // The step grows with coarse textures: at 8 m per texel the slope is taken across 16 m, so
      // it suits the area the texel shows.
      const double e = std::max(1.5, texel);
      const double dx = (at(x + e, z) - at(x - e, z)) / (2 * e), dz = (at(x, z + e) - at(x, z - e)) / (2 * e);
      const double slope = std::atan(std::hypot(dx, dz)) * kDeg;
      // n1 varies over hundreds of metres, n2 over tens. n2 is reused below to shift heights,
      // slopes and distances, so layer edges waver instead of following contours.
      const double n1 = noise(x / 310.0 + 3.3, z / 310.0 + 8.1), n2 = noise(x / 47.0 - 2.2, z / 47.0 + 5.5);

      // Grass, drier on the crests, with patches.
      Tone c = mix(kGrassA, kGrassB, 0.5 + n1 * 1.8 + n2 * 0.5);
      c = mix(c, kDry, std::clamp((n1 - 0.18) * 4.0, 0.0, 0.6) + std::clamp((h - 150.0) / 300.0, 0.0, 0.3));
      // Alpine meadow above the tree line, rock on steep slopes and high up, snow on the top.
      c = mix(c, kAlpine, smoothstep(d.look.treeLine - 30.0, d.look.treeLine + 40.0, h + n2 * 40.0));
      const Tone rock = mix(kRock, kRockDark, 0.5 + n2 * 2.0);
      c = mix(
          c, rock,
          smoothstep(30.0, 40.0, slope + n2 * 8.0) + smoothstep(d.look.snowHeight - 70.0, d.look.snowHeight, h) * 0.6);
      c = mix(c, kSnow,
              smoothstep(d.look.snowHeight - 15.0, d.look.snowHeight + 10.0, h + n2 * 30.0) *
                  (1.0 - smoothstep(40.0, 52.0, slope)));
      // Forest floor.
      for (std::size_t f = 0; f < d.forests.size(); ++f) {
        const Box& b = forestBoxes[f];
        // The 40 m margin equals the sum of forestDepth's two noise amplitudes, 30 + 10; raise it
        // along with them, or wandering edges get cut off at the box.
        if (x < b.x0 - 40.0 || x > b.x1 + 40.0 || z < b.z0 - 40.0 || z > b.z1 + 40.0) continue;
        const double depth = forestDepth(p, d.forests[f].outline);
        if (depth <= -8.0) continue;
        c = mix(c, kForestFloor,
                smoothstep(-8.0, 14.0, depth + n2 * 10.0) * (1.0 - smoothstep(32.0, 42.0, slope)) *
                    (1.0 - smoothstep(d.look.treeLine - 20.0, d.look.treeLine + 30.0, h)));
      }
      // Fields: parcels with rows, tracks between them.
      for (const Parcel& f : layout.parcels) {
        const XZ rel = p - f.center;
        const XZ fwd = direction(f.yaw);
        // Distances from the centre across and along the parcel's own heading, so a turned parcel
        // is tested as a plain rectangle with a 4 m track around it.
        const double ax = std::fabs(dot(rel, fwd.right())), az = std::fabs(dot(rel, fwd));
        if (ax > f.halfX + 4.0 || az > f.halfZ + 4.0) continue;
        if (ax > f.halfX || az > f.halfZ) {
          c = mix(c, kTrack, 0.7);
          continue;
        }
        const XZ rows = direction(f.rowsYaw);
        // Rows repeat every 3.2 m, half bright and half dimmed: 4 m from the centre line leaves
        // 0.8, bright; 5 m leaves 1.8, dimmed to 0.88.
        const double stripe = std::fmod(std::fabs(dot(rel, rows.right())), 3.2) < 1.6 ? 1.0 : 0.88;
        Tone crop = scale(kCrops[f.crop], stripe * (0.96 + n2 * 0.2));
        c = mix(c, crop, 0.92);
      }
      // Sites' own ground.
      for (const Site& s : d.sites) {
        if (s.ground.empty() || s.groundRadius <= 0.0) continue;
        const double dist = distance(p, s.position);
        if (dist > s.groundRadius + 10.0) continue;
        c = mix(c, scale(siteColour(s.ground), 0.97 + n2 * 0.15),
                1.0 - smoothstep(s.groundRadius - 6.0, s.groundRadius + 8.0, dist + n2 * 10.0));
      }
      // Beaches, the sea floor and the beds of rivers and lakes.
      c = mix(c, kSand, smoothstep(sandTop + 1.2, sandTop - 0.5, h + n2 * 2.0));
      c = mix(c, kWetSand, smoothstep(d.waterLevel + 0.6, d.waterLevel - 0.6, h));
      c = mix(c, kSeabed, smoothstep(d.waterLevel - 1.0, d.waterLevel - 8.0, h));
      const double river = ground.riverEdgeDistance(p);
      if (river < 8.0) {
        c = mix(c, kBank, smoothstep(8.0, 1.0, river + n2 * 4.0) * 0.8);
        c = mix(c, kRiverBed, smoothstep(1.0, -3.0, river));
      }
      const double lake = ground.lakeEdgeDistance(p);
      if (lake < 8.0) {
        c = mix(c, kBank, smoothstep(8.0, 1.0, lake + n2 * 4.0) * 0.7);
        c = mix(c, kRiverBed, smoothstep(1.0, -4.0, lake));
      }
      // Roads: verges, then the asphalt.
      const double road = ground.roadEdgeDistance(p);
      if (road < 4.0 && river > 5.0) {  // not under the bridges
        c = mix(c, kVerge, smoothstep(3.5, 0.8, road));
        c = mix(c, kAsphaltTone, smoothstep(0.4, -0.4, road));
      }
      for (const Pad& pad : d.pads) {
        const double ax = std::fabs(x - pad.position.x), az = std::fabs(z - pad.position.z);
        if (ax < pad.sx / 2 + 3.0 && az < pad.sz / 2 + 3.0) c = mix(c, kPad, 0.9);
      }
      px[static_cast<std::size_t>(j) * n + i] = scale(c, grain(i, j));
    }
  }

  // A soft dark spot under each tree, so woods read as woods from afar too.
  const double inv = n / d.size;
  for (const Item& it : layout.items) {
    if ((it.group != Group::Tree && it.group != Group::Forest) || it.owner == "Rocks") continue;
    const double r = 2.6 * it.scale;
    // The radius in texels, rounded up, plus one because the tree may stand anywhere within its
    // own texel.
    const int reach = static_cast<int>(std::ceil(r * inv)) + 1;
    auto index = [&](double w) {
      double u = w / d.size;
      if (u < 0.0) u += 1.0;
      return static_cast<int>(std::floor(u * n));
    };
    const int ci = index(it.x), cj = index(it.z);
    for (int dj = -reach; dj <= reach; ++dj)
      for (int di = -reach; di <= reach; ++di) {
        // The added n turns a negative remainder positive, so -1 becomes n - 1 and a spot near the
        // map's centre can cross the texture's corner.
        const int i = ((ci + di) % n + n) % n, j = ((cj + dj) % n + n) % n;
        const double wx = texelToWorld(i, n, d.size), wz = texelToWorld(j, n, d.size);
        // Measured in the world without wrapping, so texels that are neighbours in the texture but
        // lie on opposite map borders are skipped.
        const double dist = std::hypot(wx - it.x, wz - it.z);
        if (dist >= r) continue;
        Tone& c = px[static_cast<std::size_t>(j) * n + i];
        // Darkest at the tree, 0.62, and back to 1 at the radius; overlapping spots multiply, so
        // dense woods get darker.
        c = scale(c, 0.62 + 0.38 * (dist / r) * (dist / r));
      }
  }

  std::vector<std::uint8_t> out(px.size() * 4);
  for (std::size_t k = 0; k < px.size(); ++k) {
    // Grain can lift snow above 1, hence the clamp before the conversion; adding 0.5 rounds to the
    // nearest step.
    out[k * 4 + 0] = static_cast<std::uint8_t>(std::clamp(px[k].r, 0.0, 1.0) * 255.0 + 0.5);
    out[k * 4 + 1] = static_cast<std::uint8_t>(std::clamp(px[k].g, 0.0, 1.0) * 255.0 + 0.5);
    out[k * 4 + 2] = static_cast<std::uint8_t>(std::clamp(px[k].b, 0.0, 1.0) * 255.0 + 0.5);
    out[k * 4 + 3] = 255;
  }
  return out;
}

}  // namespace mapgen
