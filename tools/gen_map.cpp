// Map generator: turns a flying map's short description (assets/maps/<Name>.json) into the data the game loads:
// the terrain's heightfield (assets/terrain/<Name>.qmhf) and the world template (assets/templates/Maps/
// <Name>World.json) with the terrain, the water, the landing pads, the solid obstacles, the deadly volumes and the
// border volumes that push the helicopter back. Both outputs are committed; the game never regenerates them.
//
//   gen_map [--assets DIR] NAME...      (default DIR: this repository's assets/)
//
// The same description always gives the same files (the noise is fixed, output numbers are rounded to 1 cm).
//
// Sections of this file:
//   1. Reading the description (strict: unknown keys and wrong types are errors naming the JSON path)
//   2. The height function: base and hills, mountains, coast, rivers, pads
//   3. The world template: one builder per kind of feature
//   4. main
//
// To add a kind of feature: read it in section 1 (a struct and a read function), shape the ground for it in section 2
// if it needs that, and write its objects in section 3.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Noise.h"
#include "engine/physics/Heightfield.h"

#ifndef QM_DEFAULT_ASSETS
#define QM_DEFAULT_ASSETS "assets"
#endif

namespace fs = std::filesystem;
using nlohmann::json;
using Out = nlohmann::ordered_json;  // the template keeps its keys in the order written

namespace {

// ================================================================================================================
// 1. Reading the description

struct DataError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A JSON object being read: every key must be taken, so a misspelt key is an error rather than silently ignored.
class Node {
 public:
  Node(const json& j, std::string path) : j_(j), path_(std::move(path)) {
    if (!j_.is_object()) fail("expected an object");
  }
  ~Node() = default;

  const std::string& path() const { return path_; }
  [[noreturn]] void fail(const std::string& what) const { throw DataError(path_ + ": " + what); }

  bool has(const std::string& key) const { return j_.contains(key); }

  double number(const std::string& key) const {
    const json& v = at(key);
    if (!v.is_number()) failAt(key, "expected a number");
    return v.get<double>();
  }
  double number(const std::string& key, double fallback) const { return has(key) ? number(key) : fallback; }
  double positive(const std::string& key) const {
    const double v = number(key);
    if (!(v > 0.0)) failAt(key, "expected a number above 0");
    return v;
  }
  int integer(const std::string& key) const {
    const json& v = at(key);
    if (!v.is_number_integer()) failAt(key, "expected a whole number");
    return v.get<int>();
  }
  std::string text(const std::string& key) const {
    const json& v = at(key);
    if (!v.is_string()) failAt(key, "expected a text");
    return v.get<std::string>();
  }
  bool flag(const std::string& key, bool fallback) const {
    if (!has(key)) return fallback;
    const json& v = at(key);
    if (!v.is_boolean()) failAt(key, "expected true or false");
    return v.get<bool>();
  }
  std::vector<double> numbers(const std::string& key, std::size_t count) const {
    const json& v = at(key);
    if (!v.is_array() || v.size() != count) failAt(key, "expected " + std::to_string(count) + " numbers");
    std::vector<double> out;
    for (const json& e : v) {
      if (!e.is_number()) failAt(key, "expected " + std::to_string(count) + " numbers");
      out.push_back(e.get<double>());
    }
    return out;
  }
  Node object(const std::string& key) const { return Node(at(key), path_ + "/" + key); }
  /// A list of [x, z] pairs.
  std::vector<std::pair<double, double>> pairList(const std::string& key) const {
    const json& v = at(key);
    if (!v.is_array()) failAt(key, "expected a list of [x, z] points");
    std::vector<std::pair<double, double>> out;
    for (std::size_t i = 0; i < v.size(); ++i) {
      const json& e = v[i];
      if (!e.is_array() || e.size() != 2 || !e[0].is_number() || !e[1].is_number())
        failAt(key + "/" + std::to_string(i), "expected [x, z]");
      out.emplace_back(e[0].get<double>(), e[1].get<double>());
    }
    return out;
  }
  /// The elements of a list (each read with `read`).
  template <class T>
  std::vector<T> list(const std::string& key, const std::function<T(const Node&)>& read) const {
    std::vector<T> out;
    if (!has(key)) return out;
    const json& v = at(key);
    if (!v.is_array()) failAt(key, "expected a list");
    for (std::size_t i = 0; i < v.size(); ++i) out.push_back(read(Node(v[i], path_ + "/" + key + "/" + std::to_string(i))));
    return out;
  }
  /// Fails on any key not in `known` (notes: "comment" and keys starting with "//").
  void only(std::initializer_list<const char*> known) const {
    for (auto it = j_.begin(); it != j_.end(); ++it) {
      const std::string& k = it.key();
      if (k == "comment" || k.rfind("//", 0) == 0) continue;
      if (std::none_of(known.begin(), known.end(), [&](const char* n) { return k == n; })) failAt(k, "unknown key");
    }
  }

 private:
  const json& at(const std::string& key) const {
    if (!j_.contains(key)) fail("missing \"" + key + "\"");
    return j_.at(key);
  }
  [[noreturn]] void failAt(const std::string& key, const std::string& what) const {
    throw DataError(path_ + "/" + key + ": " + what);
  }
  const json& j_;
  std::string path_;
};

struct XZ {
  double x = 0.0;
  double z = 0.0;
};

XZ readXZ(const Node& n, const std::string& key) {
  const std::vector<double> v = n.numbers(key, 2);
  return {v[0], v[1]};
}

std::vector<XZ> readPoints(const Node& n, const std::string& key) {
  std::vector<XZ> out;
  for (const auto& [x, z] : n.pairList(key)) out.push_back({x, z});
  return out;
}

struct Hills {
  double amplitude = 0.0;   // m, peak to peak of the noise
  double wavelength = 1.0;  // m, of the first octave
  int octaves = 1;
  double persistence = 0.5;
  XZ offset;                // noise-space shift, picks another patch of the same noise
};

struct Mountain {
  std::string name;
  XZ center;
  double radius = 0.0;     // m, where it meets the plain
  double height = 0.0;     // m above the plain at the summit
  double roughness = 0.0;  // 0..1 share of ridge noise on its flanks
};

struct Coast {
  double at = 0.0;         // m, x of the shore line (sea to the west)
  double beach = 1.0;      // m, width of the slope from land down to the sea floor
  double seaFloor = 0.0;   // m
  double wobble = 0.0;     // m the shore line wanders east and west
  double wobbleWavelength = 1.0;
};

struct River {
  std::string name;
  double width = 0.0;  // m of water at its bed height
  double bank = 0.0;   // m of slope on each side
  double bed = 0.0;    // m, height of the river bed
  std::vector<XZ> points;
};

struct Pad {
  std::string name;
  XZ position;
  double sx = 0.0, sy = 0.0, sz = 0.0;  // m: slab size
  double flatten = 0.0;                 // m from the centre over which the ground is levelled
  bool main = false;
  double ground = 0.0;                  // filled in: m, the levelled ground height
};

struct Solid {
  std::string name;
  int layer = 0;
  std::string shape;
  XZ position;
  double sx = 0.0, sy = 0.0, sz = 0.0;
  double yaw = 0.0;
  std::vector<double> color;
};

struct Deadly {
  std::string name;
  XZ from, to;
  double heightAboveGround = 0.0;
  double thickness = 0.0, depth = 0.0;  // m: height and width of the volume across the line
  int wires = 0;
  std::vector<double> color;
};

struct Borders {
  double inner = 0.0, outer = 0.0, height = 0.0, force = 0.0;
};

struct Description {
  std::string name;
  double size = 0.0;
  int samples = 0;
  double heightScale = 0.0;
  double baseHeight = 0.0;
  Hills hills;
  std::vector<Mountain> mountains;
  std::optional<Coast> coast;
  std::vector<River> rivers;
  double waterLevel = 0.0;
  double sandAbove = 0.0, snowHeight = 0.0;
  std::vector<Pad> pads;
  std::vector<Solid> solids;
  std::vector<Deadly> deadly;
  Borders borders;
};

std::vector<double> readColor(const Node& n) {
  std::vector<double> c = n.numbers("color", 3);
  for (double v : c)
    if (v < 0.0 || v > 1.0) n.fail("color: components are 0..1");
  return c;
}

Description readDescription(const json& doc, const std::string& file) {
  const Node root(doc, file);
  root.only({"name", "terrain", "waterLevel", "look", "pads", "solids", "deadly", "borders"});
  Description d;
  d.name = root.text("name");

  const Node t = root.object("terrain");
  t.only({"size", "samples", "heightScale", "baseHeight", "hills", "mountains", "coast", "rivers"});
  d.size = t.positive("size");
  d.samples = t.integer("samples");
  if (d.samples < 2 || d.samples > 4097) t.fail("samples: expected 2..4097");
  d.heightScale = t.positive("heightScale");
  d.baseHeight = t.number("baseHeight");

  const Node h = t.object("hills");
  h.only({"amplitude", "wavelength", "octaves", "persistence", "offset"});
  d.hills = {h.number("amplitude"), h.positive("wavelength"), h.integer("octaves"), h.number("persistence"),
             readXZ(h, "offset")};
  if (d.hills.octaves < 1 || d.hills.octaves > 10) h.fail("octaves: expected 1..10");

  d.mountains = t.list<Mountain>("mountains", [](const Node& m) {
    m.only({"name", "center", "radius", "height", "roughness"});
    return Mountain{m.text("name"), readXZ(m, "center"), m.positive("radius"), m.number("height"),
                    m.number("roughness", 0.0)};
  });
  if (t.has("coast")) {
    const Node c = t.object("coast");
    c.only({"at", "beach", "seaFloor", "wobble", "wobbleWavelength"});
    d.coast = Coast{c.number("at"), c.positive("beach"), c.number("seaFloor"), c.number("wobble", 0.0),
                    c.number("wobbleWavelength", 1000.0)};
  }
  d.rivers = t.list<River>("rivers", [](const Node& r) {
    r.only({"name", "width", "bank", "bed", "points"});
    River river{r.text("name"), r.positive("width"), r.positive("bank"), r.number("bed"), readPoints(r, "points")};
    if (river.points.size() < 2) r.fail("points: expected at least two [x, z] points");
    return river;
  });

  d.waterLevel = root.number("waterLevel");
  const Node look = root.object("look");
  look.only({"sandAbove", "snowHeight"});
  d.sandAbove = look.number("sandAbove");
  d.snowHeight = look.number("snowHeight");

  d.pads = root.list<Pad>("pads", [](const Node& p) {
    p.only({"name", "position", "size", "flatten", "main"});
    const std::vector<double> s = p.numbers("size", 3);
    if (s[0] <= 0 || s[1] <= 0 || s[2] <= 0) p.fail("size: expected three sizes above 0");
    return Pad{p.text("name"), readXZ(p, "position"), s[0], s[1], s[2], p.positive("flatten"),
               p.flag("main", false), 0.0};
  });
  if (std::count_if(d.pads.begin(), d.pads.end(), [](const Pad& p) { return p.main; }) != 1)
    root.fail("pads: exactly one pad must be \"main\" (the helicopter's default start)");

  d.solids = root.list<Solid>("solids", [](const Node& s) {
    s.only({"name", "layer", "shape", "position", "size", "yaw", "color"});
    const int layer = s.integer("layer");
    if (layer != 11 && layer != 16 && layer != 17 && layer != 25)
      s.fail("layer: solid obstacles are on layer 11, 16, 17 or 25");
    const std::string shape = s.text("shape");
    if (shape != "box") s.fail("shape: expected \"box\"");
    const std::vector<double> z = s.numbers("size", 3);
    if (z[0] <= 0 || z[1] <= 0 || z[2] <= 0) s.fail("size: expected three sizes above 0");
    return Solid{s.text("name"), layer, shape, readXZ(s, "position"), z[0], z[1], z[2], s.number("yaw", 0.0),
                 readColor(s)};
  });

  d.deadly = root.list<Deadly>("deadly", [](const Node& v) {
    v.only({"name", "from", "to", "heightAboveGround", "thickness", "wires", "color"});
    const std::vector<double> th = v.numbers("thickness", 2);
    if (th[0] <= 0 || th[1] <= 0) v.fail("thickness: expected two sizes above 0");
    Deadly out{v.text("name"), readXZ(v, "from"), readXZ(v, "to"), v.number("heightAboveGround"), th[1], th[0],
               v.integer("wires"), readColor(v)};
    if (std::hypot(out.to.x - out.from.x, out.to.z - out.from.z) < 1.0) v.fail("from and to are the same point");
    return out;
  });

  const Node b = root.object("borders");
  b.only({"inner", "outer", "height", "force"});
  d.borders = {b.positive("inner"), b.positive("outer"), b.positive("height"), b.number("force")};
  if (d.borders.outer <= d.borders.inner) b.fail("outer: must be beyond inner");
  return d;
}

// ================================================================================================================
// 2. The height function (world x, z in m -> world height in m)

double smoothstep(double e0, double e1, double v) {
  const double t = std::clamp((v - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

double noise(double x, double z) { return static_cast<double>(qm::math::perlinNoise(static_cast<float>(x), static_cast<float>(z))) - 0.5; }

// Sum of octaves of the noise, about -0.5..0.5 times the amplitude.
double fractal(const Hills& h, double x, double z) {
  double sum = 0.0, amp = 1.0, norm = 0.0, f = 1.0 / h.wavelength;
  for (int o = 0; o < h.octaves; ++o) {
    sum += amp * noise(x * f + h.offset.x + 31.7 * o, z * f + h.offset.z - 17.3 * o);
    norm += amp;
    amp *= h.persistence;
    f *= 2.0;
  }
  return h.amplitude * sum / norm * 2.0;
}

double distanceToSegment(XZ p, XZ a, XZ b) {
  const double dx = b.x - a.x, dz = b.z - a.z;
  const double len2 = dx * dx + dz * dz;
  const double t = len2 > 0.0 ? std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / len2, 0.0, 1.0) : 0.0;
  return std::hypot(p.x - (a.x + t * dx), p.z - (a.z + t * dz));
}

double distanceToRiver(XZ p, const River& r) {
  double best = 1e30;
  for (std::size_t i = 1; i < r.points.size(); ++i) best = std::min(best, distanceToSegment(p, r.points[i - 1], r.points[i]));
  return best;
}

// Everything except the pads (they are levelled on this ground afterwards).
double naturalHeight(const Description& d, double x, double z) {
  double h = d.baseHeight + fractal(d.hills, x, z);
  for (const Mountain& m : d.mountains) {
    const double r = std::hypot(x - m.center.x, z - m.center.z) / m.radius;
    if (r >= 1.0) continue;
    // A cone with a sharp top and concave flanks; the ridge noise is strongest half way up.
    const double profile = std::pow(1.0 - r, 1.7);
    const double ridges = m.roughness * std::sin(r * 3.14159265) * noise(x / 140.0 + 5.1, z / 140.0 - 2.3) * 2.0;
    h += m.height * profile * (1.0 + ridges);
  }
  if (d.coast) {
    const Coast& c = *d.coast;
    const double shore = c.at + c.wobble * 2.0 * noise(z / c.wobbleWavelength + 3.7, 0.5);
    const double land = smoothstep(shore - c.beach / 2.0, shore + c.beach / 2.0, x);
    h = c.seaFloor + (h - c.seaFloor) * land;
  }
  for (const River& r : d.rivers) {
    const double dist = distanceToRiver({x, z}, r);
    const double halfWidth = r.width / 2.0;
    if (dist >= halfWidth + r.bank) continue;
    const double keep = smoothstep(halfWidth, halfWidth + r.bank, dist);
    h = std::min(h, r.bed + (h - r.bed) * keep);
  }
  return h;
}

double finalHeight(const Description& d, double x, double z) {
  double h = naturalHeight(d, x, z);
  for (const Pad& p : d.pads) {
    const double half = std::max(p.sx, p.sz) / 2.0;
    const double dist = std::max(std::fabs(x - p.position.x), std::fabs(z - p.position.z));
    if (dist >= p.flatten) continue;
    const double keep = smoothstep(half + 2.0, p.flatten, dist);
    h = p.ground + (h - p.ground) * keep;
  }
  return h;
}

// ================================================================================================================
// 3. The world template

double cm(double v) { return std::round(v * 100.0) / 100.0; }
Out vec3(double x, double y, double z) { return Out::array({cm(x), cm(y), cm(z)}); }
Out color(const std::vector<double>& c) { return Out::array({cm(c[0]), cm(c[1]), cm(c[2]), 1.0}); }

Out box(const std::string& name, int layer, Out position, Out rotation, Out scale, const Out& components) {
  Out o = {{"name", name}, {"layer", layer}, {"position", std::move(position)}};
  if (!rotation.is_null()) o["rotation"] = std::move(rotation);
  if (!scale.is_null()) o["scale"] = std::move(scale);
  o["components"] = components;
  return o;
}

Out meshRenderer(const std::string& mesh, const std::vector<double>& c, bool transparent = false, double alpha = 1.0) {
  Out r = {{"type", "MeshRenderer"}, {"mesh", mesh}, {"color", color(c)}, {"static", true}};
  if (transparent) {
    r["transparent"] = true;
    r["color"][3] = alpha;
  }
  return r;
}

class WorldBuilder {
 public:
  WorldBuilder(const Description& d, const qm::Heightfield& field) : d_(d), field_(field) {}

  /// Ground height (m) at a world point, from the heightfield the game loads (so features sit where the game puts
  /// the ground, quantisation included).
  double ground(double x, double z) const {
    const double half = d_.size / 2.0;
    return field_.sampleLocal(static_cast<float>(x + half), static_cast<float>(z + half));
  }
  /// Lowest ground under a rotated rectangle (so a building never floats on a slope).
  double lowestUnder(XZ c, double sx, double sz, double yawDeg) const {
    const double a = yawDeg * 3.14159265358979 / 180.0;
    double lowest = ground(c.x, c.z);
    for (int i = -1; i <= 1; ++i)
      for (int k = -1; k <= 1; ++k) {
        const double lx = i * sx / 2.0, lz = k * sz / 2.0;
        lowest = std::min(lowest, ground(c.x + lx * std::cos(a) + lz * std::sin(a), c.z - lx * std::sin(a) + lz * std::cos(a)));
      }
    return lowest;
  }

  Out terrain() const {
    const double half = d_.size / 2.0;
    return {{"name", "Terrain"}, {"tag", "Terrain"}, {"layer", 9}, {"position", vec3(-half, 0.0, -half)},
            {"components", Out::array({
                {{"type", "Terrain"}, {"heightmap", "terrain/" + d_.name + ".qmhf"}},
                {{"type", "TerrainCollider"}},
                {{"type", "TerrainRenderer"}, {"sandHeight", cm(d_.waterLevel + d_.sandAbove)},
                 {"snowHeight", cm(d_.snowHeight)}},
            })}};
  }

  // One trigger box over the whole map whose top is the water surface: every sea and river shows through the
  // ground where the ground is lower. The height ray sees its top (layer 4); flying into it is a crash.
  Out water() const {
    const double depth = d_.waterLevel + 50.0;
    return {{"name", "Water"}, {"layer", 4}, {"position", vec3(0.0, d_.waterLevel, 0.0)},
            {"components", Out::array({
                {{"type", "BoxCollider"}, {"isTrigger", true}, {"center", vec3(0.0, -depth / 2.0, 0.0)},
                 {"size", vec3(d_.size, depth, d_.size)}},
                {{"type", "WaterSurface"}, {"size", Out::array({cm(d_.size), cm(d_.size)})}},
            })}};
  }

  // A pad: a slab on the levelled ground (layer 9, the landing surface) with an "H" painted on it.
  Out pad(const Pad& p) const {
    const double top = p.sy;
    const std::vector<double> concrete{0.56, 0.56, 0.54}, paint{0.95, 0.95, 0.92};
    Out children = Out::array();
    children.push_back(box("Slab", 9, vec3(0, top / 2.0, 0), nullptr, vec3(p.sx, p.sy, p.sz),
                           Out::array({meshRenderer("cube", concrete), {{"type", "BoxCollider"}}})));
    const double h = std::min(p.sx, p.sz) * 0.5;
    children.push_back(box("MarkLeft", 9, vec3(-h * 0.35, top + 0.01, 0), nullptr, vec3(h * 0.12, 0.02, h),
                           Out::array({meshRenderer("cube", paint)})));
    children.push_back(box("MarkRight", 9, vec3(h * 0.35, top + 0.01, 0), nullptr, vec3(h * 0.12, 0.02, h),
                           Out::array({meshRenderer("cube", paint)})));
    children.push_back(box("MarkBar", 9, vec3(0, top + 0.01, 0), nullptr, vec3(h * 0.7, 0.02, h * 0.12),
                           Out::array({meshRenderer("cube", paint)})));
    return {{"name", p.name}, {"layer", 9}, {"position", vec3(p.position.x, p.ground, p.position.z)},
            {"children", children}};
  }

  Out solid(const Solid& s) const {
    const double base = lowestUnder(s.position, s.sx, s.sz, s.yaw);
    return box(s.name, s.layer, vec3(s.position.x, base + s.sy / 2.0, s.position.z), vec3(0, s.yaw, 0),
               vec3(s.sx, s.sy, s.sz), Out::array({meshRenderer("cube", s.color), {{"type", "BoxCollider"}}}));
  }

  // A deadly line (power wires): a trigger box on layer 13 along the line, with the wires drawn inside it.
  Out deadly(const Deadly& v) const {
    const double ya = ground(v.from.x, v.from.z) + v.heightAboveGround;
    const double yb = ground(v.to.x, v.to.z) + v.heightAboveGround;
    const double dx = v.to.x - v.from.x, dz = v.to.z - v.from.z, dy = yb - ya;
    const double flat = std::hypot(dx, dz);
    const double length = std::hypot(flat, dy);
    const double yaw = std::atan2(dx, dz) * 180.0 / 3.14159265358979;
    const double pitch = -std::atan2(dy, flat) * 180.0 / 3.14159265358979;  // positive pitch lowers +z
    Out wires = Out::array();
    for (int i = 0; i < v.wires; ++i) {
      const double offset = v.wires > 1 ? (i / double(v.wires - 1) - 0.5) * v.depth * 0.8 : 0.0;
      // The cylinder primitive is 2 m long along y: turned onto +z and stretched to the line's length.
      wires.push_back(box("Wire" + std::to_string(i + 1), 13, vec3(offset, 0, 0), vec3(90, 0, 0),
                          vec3(0.08, length / 2.0, 0.08), Out::array({meshRenderer("cylinder", v.color)})));
    }
    Out o = {{"name", v.name}, {"layer", 13},
              {"position", vec3((v.from.x + v.to.x) / 2.0, (ya + yb) / 2.0, (v.from.z + v.to.z) / 2.0)},
              {"rotation", vec3(pitch, yaw, 0)},
              {"components", Out::array({{{"type", "BoxCollider"}, {"isTrigger", true},
                                           {"size", vec3(v.depth, v.thickness, length)}}})},
              {"children", wires}};
    return o;
  }

  // Four trigger volumes beyond the inner square, each pushing back towards the middle. Layer 2 keeps them out of
  // ordinary ray casts; they still meet the helicopter (layer 8).
  Out borders() const {
    const Borders& b = d_.borders;
    const double mid = (b.inner + b.outer) / 2.0, depth = b.outer - b.inner, span = 2.0 * b.outer;
    Out list = Out::array();
    struct Side {
      const char* name;
      int x, z;
    };
    for (const Side& s : {Side{"BorderEast", -1, 0}, Side{"BorderWest", 1, 0}, Side{"BorderNorth", 0, -1},
                          Side{"BorderSouth", 0, 1}}) {
      const double px = -s.x * mid, pz = -s.z * mid;
      const Out size = s.x != 0 ? vec3(depth, b.height, span) : vec3(span, b.height, depth);
      list.push_back({{"name", s.name}, {"layer", 2}, {"position", vec3(px, b.height / 2.0 - 100.0, pz)},
                      {"components", Out::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", size}},
                                                  {{"type", "RepousseLimite"}, {"X", s.x}, {"Z", s.z},
                                                   {"force", cm(b.force)}}})}});
    }
    return list;
  }

  Out world() const {
    Out children = Out::array({terrain(), water()});
    Out pads = Out::array(), solids = Out::array(), deadly = Out::array();
    for (const Pad& p : d_.pads) pads.push_back(pad(p));
    for (const Solid& s : d_.solids) solids.push_back(solid(s));
    for (const Deadly& v : d_.deadly) deadly.push_back(this->deadly(v));
    children.push_back({{"name", "Pads"}, {"children", pads}});
    children.push_back({{"name", "Solids"}, {"children", solids}});
    children.push_back({{"name", "Deadly"}, {"children", deadly}});
    children.push_back({{"name", "Borders"}, {"children", borders()}});
    return {{"comment", "Generated by tools/gen_map from maps/" + d_.name + ".json; do not edit by hand."},
            {"object", {{"name", d_.name + "World"}, {"children", children}}}};
  }

 private:
  const Description& d_;
  const qm::Heightfield& field_;
};

// ================================================================================================================
// 4. main

// JSON text for people: one key per line, short lists of numbers on one line.
void format(const Out& v, int depth, std::string& out) {
  const std::string pad(static_cast<std::size_t>(depth + 1) * 2, ' ');
  const std::string close(static_cast<std::size_t>(depth) * 2, ' ');
  if (v.is_object()) {
    out += "{\n";
    std::size_t i = 0;
    for (auto it = v.begin(); it != v.end(); ++it, ++i) {
      out += pad + Out(it.key()).dump() + ": ";
      format(it.value(), depth + 1, out);
      out += i + 1 < v.size() ? ",\n" : "\n";
    }
    out += close + "}";
  } else if (v.is_array()) {
    const bool flat = std::all_of(v.begin(), v.end(), [](const Out& e) { return e.is_primitive(); });
    if (flat) {
      out += v.dump(-1);
      return;
    }
    out += "[\n";
    for (std::size_t i = 0; i < v.size(); ++i) {
      out += pad;
      format(v[i], depth + 1, out);
      out += i + 1 < v.size() ? ",\n" : "\n";
    }
    out += close + "]";
  } else {
    out += v.dump();
  }
}

bool writeText(const fs::path& path, const std::string& text, std::string& error) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) {
    error = path.string() + ": cannot be written";
    return false;
  }
  return true;
}

bool generate(const std::string& assets, const std::string& name) {
  const fs::path source = fs::path(assets) / "maps" / (name + ".json");
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "gen_map: %s: cannot be read\n", source.string().c_str());
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  Description d;
  try {
    const json doc = json::parse(text.str());
    d = readDescription(doc, "maps/" + name + ".json");
  } catch (const json::parse_error& e) {
    std::fprintf(stderr, "gen_map: maps/%s.json: not valid JSON (%s)\n", name.c_str(), e.what());
    return false;
  } catch (const DataError& e) {
    std::fprintf(stderr, "gen_map: %s\n", e.what());
    return false;
  }
  if (d.name != name) {
    std::fprintf(stderr, "gen_map: maps/%s.json: /name: expected \"%s\"\n", name.c_str(), name.c_str());
    return false;
  }

  // Pads are levelled at the natural ground of their centre; one in the water is an error.
  for (Pad& p : d.pads) {
    p.ground = naturalHeight(d, p.position.x, p.position.z);
    if (p.ground < d.waterLevel + 1.0) {
      std::fprintf(stderr, "gen_map: maps/%s.json: pad '%s' would be in the water (ground %.1f m)\n", name.c_str(),
                   p.name.c_str(), p.ground);
      return false;
    }
  }
  const double half = d.size / 2.0;
  const qm::Heightfield field = qm::Heightfield::fromFunction(
      d.samples, d.samples, static_cast<float>(d.size), static_cast<float>(d.size), static_cast<float>(d.heightScale),
      [&](float lx, float lz) { return static_cast<float>(finalHeight(d, lx - half, lz - half)); });
  for (Pad& p : d.pads) {
    // What the game will find there after quantisation.
    p.ground = field.sampleLocal(static_cast<float>(p.position.x + half), static_cast<float>(p.position.z + half));
  }

  std::string error;
  const fs::path terrainFile = fs::path(assets) / "terrain" / (name + ".qmhf");
  fs::create_directories(terrainFile.parent_path());
  if (!field.save(terrainFile.string(), error)) {
    std::fprintf(stderr, "gen_map: %s\n", error.c_str());
    return false;
  }
  const WorldBuilder builder(d, field);
  const fs::path worldFile = fs::path(assets) / "templates" / "Maps" / (name + "World.json");
  std::string worldText;
  format(builder.world(), 0, worldText);
  if (!writeText(worldFile, worldText + "\n", error)) {
    std::fprintf(stderr, "gen_map: %s\n", error.c_str());
    return false;
  }
  std::printf("%s: %s (%d x %d samples, %.0f..%.0f m), %s\n", name.c_str(), terrainFile.string().c_str(),
              d.samples, d.samples, field.minHeight(), field.maxHeight(), worldFile.string().c_str());
  for (const Pad& p : d.pads)
    std::printf("  pad %-10s top at (%.2f, %.2f, %.2f)%s\n", p.name.c_str(), p.position.x, p.ground + p.sy,
                p.position.z, p.main ? "  <- main pad" : "");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string assets = QM_DEFAULT_ASSETS;
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--assets" && i + 1 < argc) {
      assets = argv[++i];
    } else if (a == "--help" || a == "-h") {
      std::printf("usage: gen_map [--assets DIR] NAME...\n");
      return 0;
    } else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr, "gen_map: unknown option '%s' (usage: gen_map [--assets DIR] NAME...)\n", a.c_str());
      return 2;
    } else {
      names.push_back(a);
    }
  }
  if (names.empty()) {
    std::fprintf(stderr, "usage: gen_map [--assets DIR] NAME...\n");
    return 2;
  }
  bool ok = true;
  for (const std::string& n : names) ok = generate(assets, n) && ok;
  return ok ? 0 : 1;
}
