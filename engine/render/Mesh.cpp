/*
 * Builds primitive meshes in code, reads others from OBJ text, and shares both through one cache.
 * load tries the primitives first, then the file cache, then parseObj. Primitives are assembled
 * from vertices and triangles and pass through finish, which settles winding and bounds; parsed
 * meshes settle their own winding while mirroring x. Throughout, a front face is one whose cross(b
 * - a, c - a) points along its outward normal, and the vertex arrays run parallel to positions.
 */
#include "engine/render/Mesh.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <unordered_map>

#include "engine/core/DataErrors.h"
#include "engine/core/Log.h"
#include "engine/math/Scalar.h"
#include "engine/render/Texture.h"

namespace qm {
namespace {

// Ids start at 1, so 0 is not given to the first mesh, and the atomic counter keeps them distinct
// when several threads create meshes.
std::atomic<std::uint64_t> gNextMeshId{1};

// Every primitive is built from outward normals; this makes the index order agree with them, so no builder can
// get the winding wrong.
void orientToNormals(Mesh& m) {
  // The t + 2 bound leaves out an incomplete triple at the end.
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const std::uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
    const Vec3 n = Vec3::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    // Swapping two corners reverses the cross product. Zero-area triangles, such as those at a
    // sphere's poles, give 0 here and stay as they are.
    if (Vec3::dot(n, m.normals[a] + m.normals[b] + m.normals[c]) < 0.0f) std::swap(m.indices[t + 1], m.indices[t + 2]);
  }
}

// Grows the three arrays together, so the returned index is valid in each of them.
std::uint32_t addVertex(Mesh& m, const Vec3& p, const Vec3& n, const Vec2& uv) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(uv);
  return static_cast<std::uint32_t>(m.positions.size() - 1);
}

void addTriangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  m.indices.insert(m.indices.end(), {a, b, c});
}

// A flat face: centre c, half axes u and v; texture s runs from the viewer's left to right, t from top to bottom.
void addFace(Mesh& m, const Vec3& c, const Vec3& u, const Vec3& v, const Vec3& n) {
  // Seen from the front in this frame the viewer's right is -u when n = cross(u, v).
  const std::uint32_t a = addVertex(m, c - u - v, n, {1, 1});
  // For the quad, u = (-0.5, 0, 0) and v = (0, 0.5, 0): a lands at (0.5, -0.5, 0) with uv (1, 1)
  // and cc at (-0.5, 0.5, 0) with uv (0, 0), the upper left seen from -z.
  const std::uint32_t b = addVertex(m, c - u + v, n, {1, 0});
  const std::uint32_t cc = addVertex(m, c + u + v, n, {0, 0});
  const std::uint32_t d = addVertex(m, c + u - v, n, {0, 1});
  addTriangle(m, a, cc, b);
  addTriangle(m, a, d, cc);
}

// Each face has its own four vertices, 24 in all, because shared corners could not carry three
// different flat normals.
Mesh makeCube() {
  Mesh m;
  m.name = "cube";
  const float h = 0.5f;
  struct Face {
    Vec3 n, u, v;
  };
  // u x v = n for every face.
  const Face faces[] = {{{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
                        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}};
  for (const Face& f : faces) addFace(m, f.n * h, f.u * h, f.v * h, f.n);
  return m;
}

Mesh makeQuad() {
  Mesh m;
  m.name = "quad";
  addFace(m, {0, 0, 0}, {-0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
  return m;
}

// A 10 x 10 square facing up, split into unit cells: 11 x 11 = 121 vertices and 200 triangles.
Mesh makePlane() {
  Mesh m;
  m.name = "plane";
  const int n = 10;
  for (int iz = 0; iz <= n; ++iz)
    for (int ix = 0; ix <= n; ++ix) {
      const float x = -5.0f + static_cast<float>(ix), z = -5.0f + static_cast<float>(iz);
      addVertex(m, {x, 0, z}, {0, 1, 0}, {static_cast<float>(ix) / n, 1.0f - static_cast<float>(iz) / n});
    }
  for (int iz = 0; iz < n; ++iz)
    for (int ix = 0; ix < n; ++ix) {
      // Rows are n + 1 = 11 vertices wide, so i + w is the same column one row further along z.
      // The first cell uses 0, 11, 1 and 1, 11, 12.
      const auto i = static_cast<std::uint32_t>(iz * (n + 1) + ix);
      const auto w = static_cast<std::uint32_t>(n + 1);
      addTriangle(m, i, i + w, i + 1);
      addTriangle(m, i + 1, i + w, i + w + 1);
    }
  return m;
}

// Rings of a surface of revolution about y: profile points (radius, y) with their profile normals (nr, ny).
struct ProfilePoint {
  float r, y, nr, ny, t;
};

// Each ring has segments + 1 vertices: the first and last share a position but need u = 0 and u =
// 1, or the texture would run backwards across the last segment. Angle 0 points along +z and turns
// towards +x. Profile normals may have any length, as they are normalized here.
void addRevolution(Mesh& m, const std::vector<ProfilePoint>& profile, int segments) {
  const auto base = static_cast<std::uint32_t>(m.positions.size());
  for (const ProfilePoint& p : profile)
    for (int s = 0; s <= segments; ++s) {
      const float a = 2.0f * math::kPi * static_cast<float>(s) / static_cast<float>(segments);
      const float ca = std::cos(a), sa = std::sin(a);
      addVertex(m, {p.r * sa, p.y, p.r * ca}, Vec3{p.nr * sa, p.ny, p.nr * ca}.normalized(),
                {static_cast<float>(s) / static_cast<float>(segments), p.t});
    }
  const auto w = static_cast<std::uint32_t>(segments + 1);
  for (std::size_t ring = 0; ring + 1 < profile.size(); ++ring)
    for (int s = 0; s < segments; ++s) {
      // Starting from `base` lets the surface be appended to a mesh that already has vertices.
      // With base 0 and 24 segments, ring 1 and s = 3 give i = 28, and its neighbour in the next
      // ring is 53.
      const std::uint32_t i = base + static_cast<std::uint32_t>(ring) * w + static_cast<std::uint32_t>(s);
      addTriangle(m, i, i + 1, i + w);
      addTriangle(m, i + 1, i + w + 1, i + w);
    }
}

// The rim vertices are separate from those of the side wall, so the edge stays sharp in lighting.
// The triangles made here face up; a disc with ny = -1 depends on orientToNormals to turn them
// over.
void addDisc(Mesh& m, float y, float radius, float ny, int segments) {
  const std::uint32_t centre = addVertex(m, {0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
  for (int s = 0; s <= segments; ++s) {
    const float a = 2.0f * math::kPi * static_cast<float>(s) / static_cast<float>(segments);
    addVertex(m, {radius * std::sin(a), y, radius * std::cos(a)}, {0, ny, 0},
              {0.5f + 0.5f * std::sin(a), 0.5f - 0.5f * std::cos(a)});
  }
  for (int s = 0; s < segments; ++s)
    addTriangle(m, centre, centre + 1 + static_cast<std::uint32_t>(s), centre + 2 + static_cast<std::uint32_t>(s));
}

// Hemisphere rings from the pole (top = true: +y) to the equator, offset in y.
void hemisphereProfile(std::vector<ProfilePoint>& out, bool top, float yOffset, int rings, float tFrom, float tTo) {
  // Gives rings + 1 points with a fixed radius of 0.5. Halfway, at 4 of 8, phi is 45 degrees and
  // both r and y are about 0.354.
  for (int i = 0; i <= rings; ++i) {
    const float phi = 0.5f * math::kPi * static_cast<float>(i) / static_cast<float>(rings);  // 0 at the pole
    const float r = 0.5f * std::sin(phi), y = 0.5f * std::cos(phi);
    const float t = tFrom + (tTo - tFrom) * static_cast<float>(i) / static_cast<float>(rings);
    if (top)
      out.push_back({r, yOffset + y, std::sin(phi), std::cos(phi), t});
    else
      out.push_back({r, yOffset - y, std::sin(phi), -std::cos(phi), t});
  }
}

Mesh makeSphere() {
  Mesh m;
  m.name = "sphere";
  std::vector<ProfilePoint> p;
  hemisphereProfile(p, true, 0.0f, 8, 0.0f, 0.5f);
  std::vector<ProfilePoint> lower;
  hemisphereProfile(lower, false, 0.0f, 8, 1.0f, 0.5f);
  // The lower half was built from its pole, so it is added backwards to continue downwards.
  // Starting at size - 2 skips its equator, which the upper half already ends on: 9 + 8 = 17
  // rings.
  for (int i = static_cast<int>(lower.size()) - 2; i >= 0; --i) p.push_back(lower[static_cast<std::size_t>(i)]);
  addRevolution(m, p, 24);
  return m;
}

Mesh makeCapsule() {
  Mesh m;
  m.name = "capsule";
  std::vector<ProfilePoint> p;
  hemisphereProfile(p, true, 0.5f, 8, 0.0f, 0.25f);
  std::vector<ProfilePoint> lower;
  hemisphereProfile(lower, false, -0.5f, 8, 1.0f, 0.75f);
  // Unlike the sphere, both equators are kept, at y = 0.5 and y = -0.5: the strip between them is
  // the straight wall. That makes 18 rings and a total height of 2.
  for (int i = static_cast<int>(lower.size()) - 1; i >= 0; --i) p.push_back(lower[static_cast<std::size_t>(i)]);
  addRevolution(m, p, 24);
  return m;
}

Mesh makeCylinder() {
  Mesh m;
  m.name = "cylinder";
  // Two rings are enough for a straight wall. The cylinder is 2 high and 1 across, while the cube
  // measures 1 each way.
  addRevolution(m, {{0.5f, 1.0f, 1, 0, 0.0f}, {0.5f, -1.0f, 1, 0, 1.0f}}, 24);
  addDisc(m, 1.0f, 0.5f, 1.0f, 24);
  addDisc(m, -1.0f, 0.5f, -1.0f, 24);
  return m;
}

Mesh makeCone() {
  Mesh m;
  m.name = "cone";
  // Side normals lean up by the slope: radius 0.5 over height 1.
  const float nr = 1.0f, ny = 0.5f;
  // The tip is a whole ring of vertices at one point, so each segment keeps its own side normal
  // there. The slope runs (0.5, -1), and its dot product with (1, 0.5) is 0.
  addRevolution(m, {{0.0f, 0.5f, nr, ny, 0.0f}, {0.5f, -0.5f, nr, ny, 1.0f}}, 24);
  addDisc(m, -0.5f, 0.5f, -1.0f, 24);
  return m;
}

// Winding is fixed before the mesh becomes const; from then on it is shared and not meant to
// change.
std::shared_ptr<const Mesh> finish(Mesh m) {
  orientToNormals(m);
  m.recalculateBounds();
  return std::make_shared<const Mesh>(std::move(m));
}

struct MeshCache {
  std::mutex mutex;
  // std::less<> allows lookup by string_view without building a string first.
  std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> builtins;
  std::map<std::string, std::shared_ptr<const Mesh>> assets;  // nullptr for an address that failed (reported once)
};

MeshCache& meshCache() {
  static MeshCache c;
  return c;
}

// "nan" and "inf" read as numbers too, and would reach the renderer's integer cell keys.
bool parseFloat(std::string_view s, float& out) {
  const char* b = s.data();
  const char* e = s.data() + s.size();
  auto r = std::from_chars(b, e, out);
  // The whole word must be consumed, so "1.5x" is refused. from_chars ignores the locale but also
  // takes no leading '+'.
  return r.ec == std::errc() && r.ptr == e && std::isfinite(out);
}

// OBJ counts from 1, and negative numbers count back from the newest entry. With count 8, "1"
// gives 0, "-1" gives 7, and "0" and "9" are refused.
bool parseIndex(std::string_view s, int count, int& out) {
  if (s.empty()) return false;
  int v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || v == 0) return false;
  out = v > 0 ? v - 1 : count + v;
  return out >= 0 && out < count;
}

// The words of a line into `out` (cleared first; kept from line to line so that parsing allocates once).
void splitWords(std::string_view line, std::vector<std::string_view>& out) {
  // The words are views into the line, so they are valid only as long as its text. Treating '\r'
  // as a blank lets files with Windows line ends parse alike.
  out.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const std::size_t b = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > b) out.push_back(line.substr(b, i - b));
  }
}

}  // namespace

Mesh::Mesh() : id_(gNextMeshId++) {}

// The lock is held while building, so a primitive is made once even when several threads ask for
// it. Unknown names give nullptr and are not stored, which lets load go on to the files.
std::shared_ptr<const Mesh> Mesh::builtin(std::string_view name) {
  MeshCache& c = meshCache();
  std::lock_guard lock(c.mutex);
  auto it = c.builtins.find(name);
  if (it != c.builtins.end()) return it->second;
  Mesh m;
  if (name == "cube")
    m = makeCube();
  else if (name == "sphere")
    m = makeSphere();
  else if (name == "cylinder")
    m = makeCylinder();
  else if (name == "capsule")
    m = makeCapsule();
  else if (name == "plane")
    m = makePlane();
  else if (name == "quad")
    m = makeQuad();
  else if (name == "cone")
    m = makeCone();
  else
    return nullptr;
  auto made = finish(std::move(m));
  c.builtins.emplace(std::string(name), made);
  return made;
}

std::shared_ptr<const Mesh> Mesh::load(const std::string& address) {
  // Primitive names win, so a file named meshes/cube.obj is not reached. builtin has released the
  // mutex by the time it is taken again below.
  if (auto b = builtin(address)) return b;
  MeshCache& c = meshCache();
  {
    std::lock_guard lock(c.mutex);
    auto it = c.assets.find(address);
    // A stored nullptr ends here too, so a broken mesh is not read again.
    if (it != c.assets.end()) return it->second;
  }
  // A mesh many objects share fails for all of them at once: it is read and reported once, and stays missing.
  auto failed = [&](const std::string& why) {
    reportDataError(why);
    std::lock_guard lock(c.mutex);
    c.assets[address] = nullptr;
    return nullptr;
  };
  if (address.empty() || address.find("..") != std::string::npos || address.front() == '/')
    return failed("mesh '" + address + "' is neither a built-in primitive nor a mesh address");
  const std::string label = "meshes/" + address + ".obj";
  const std::filesystem::path path = std::filesystem::path(Texture::assetsRoot()) / label;
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return failed("mesh '" + address + "' not found (" + label + ")");
  // The stream was opened at its end, so tellg is the file size. A failed tellg gives -1, which
  // the max turns into an empty text.
  std::string text(static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg())), '\0');
  in.seekg(0);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Cuts the buffer to what was really read, so a short read leaves no zero bytes for the parser.
  text.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
  Mesh m;
  std::string error;
  if (!parseObj(text, label, m, error)) return failed(error);
  m.name = address;
  auto made = std::make_shared<const Mesh>(std::move(m));
  std::lock_guard lock(c.mutex);
  c.assets[address] = made;
  return made;
}

// Drops file meshes and remembered failures; primitives stay, since they cannot change on disk.
void Mesh::clearCache() {
  std::lock_guard lock(meshCache().mutex);
  meshCache().assets.clear();
}

// Works line by line into a local mesh and stops at the first problem, leaving `out` untouched on
// failure. On success only the geometry moves over, so `out` keeps its name. Indices refer to
// entries read so far, which means a face must come after the vertices it uses.
bool Mesh::parseObj(const std::string& text, const std::string& label, Mesh& out, std::string& error) {
  std::vector<Vec3> pos, nor;
  std::vector<Color> col;
  std::vector<Vec2> tex;
  bool anyColour = false;
  Mesh m;
  std::unordered_map<std::string_view, std::uint32_t> corners;  // "v/vt/vn" (in `text`) -> vertex
  std::vector<bool> hasNormal;
  std::vector<std::string_view> w;
  std::vector<std::uint32_t> face;
  int lineNo = 0;
  std::size_t start = 0;
  auto fail = [&](const std::string& what) {
    error = label + ": line " + std::to_string(lineNo) + ": " + what;
    return false;
  };
  // Using <= together with the break at the end of the text handles a last line without a newline.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    start = end + 1;
    ++lineNo;
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    splitWords(line, w);
    if (w.empty()) {
      if (end == text.size()) break;
      continue;
    }
    if (w[0] == "v") {
      if (w.size() != 4 && w.size() != 7) return fail("expected 'v x y z' or 'v x y z r g b'");
      // The last three values default to white, so plain vertices stay neutral in a file where
      // only some have colours.
      float f[6] = {0, 0, 0, 1, 1, 1};
      for (std::size_t i = 1; i < w.size(); ++i)
        if (!parseFloat(w[i], f[i - 1])) return fail("'" + std::string(w[i]) + "' is not a number");
      // Negating x changes the file's handedness. Normals get the same flip, and the reversed fan
      // below completes it; all three must change together.
      pos.push_back({-f[0], f[1], f[2]});
      col.push_back({f[3], f[4], f[5], 1});
      anyColour = anyColour || w.size() == 7;
    } else if (w[0] == "vt") {
      // A third coordinate is accepted but not read.
      if (w.size() < 3 || w.size() > 4) return fail("expected 'vt u v'");
      float u = 0, v = 0;
      if (!parseFloat(w[1], u) || !parseFloat(w[2], v)) return fail("texture coordinates must be numbers");
      tex.push_back({u, 1.0f - v});  // OBJ's v runs up the image; ours runs down it
    } else if (w[0] == "vn") {
      if (w.size() != 4) return fail("expected 'vn x y z'");
      float f[3];
      for (int i = 0; i < 3; ++i)
        if (!parseFloat(w[static_cast<std::size_t>(i) + 1], f[i])) return fail("normals must be numbers");
      nor.push_back(Vec3{-f[0], f[1], f[2]}.normalized());
    } else if (w[0] == "f") {
      if (w.size() < 4) return fail("a face needs at least three corners");
      // Faces are split into a fan around their first corner, which suits convex ones: corners 0 1
      // 2 3 become (0, 2, 1) and (0, 3, 2).
      face.clear();
      for (std::size_t i = 1; i < w.size(); ++i) {
        const std::string_view key = w[i];
        auto it = corners.find(key);
        if (it != corners.end()) {
          face.push_back(it->second);
          continue;
        }
        const std::string_view c = w[i];
        const std::size_t s1 = c.find('/');
        const std::size_t s2 = s1 == std::string_view::npos ? std::string_view::npos : c.find('/', s1 + 1);
        // -1 stands for a part that is not given; parseIndex never succeeds with a negative
        // result.
        int vi = -1, ti = -1, ni = -1;
        if (!parseIndex(c.substr(0, s1), static_cast<int>(pos.size()), vi))
          return fail("bad vertex index in '" + std::string(key) + "'");
        if (s1 != std::string_view::npos) {
          const std::string_view t =
              c.substr(s1 + 1, s2 == std::string_view::npos ? std::string_view::npos : s2 - s1 - 1);
          // An empty middle part is allowed, as in "3//5", which has a normal but no texture
          // coordinate.
          if (!t.empty() && !parseIndex(t, static_cast<int>(tex.size()), ti))
            return fail("bad texture index in '" + std::string(key) + "'");
          if (s2 != std::string_view::npos && !parseIndex(c.substr(s2 + 1), static_cast<int>(nor.size()), ni))
            return fail("bad normal index in '" + std::string(key) + "'");
        }
        const auto vi_ = static_cast<std::size_t>(vi);
        m.positions.push_back(pos[vi_]);
        m.colors.push_back(col[vi_]);
        m.uvs.push_back(ti >= 0 ? tex[static_cast<std::size_t>(ti)] : Vec2{0, 0});
        m.normals.push_back(ni >= 0 ? nor[static_cast<std::size_t>(ni)] : Vec3{});
        // Grows in step with m.positions and tells a missing normal from one that was given.
        hasNormal.push_back(ni >= 0);
        const auto idx = static_cast<std::uint32_t>(m.positions.size() - 1);
        corners.emplace(key, idx);
        face.push_back(idx);
      }
      // Mirroring x turns the file's front faces into back faces; reversing each fan restores them.
      for (std::size_t i = 1; i + 1 < face.size(); ++i) addTriangle(m, face[0], face[i + 1], face[i]);
    } else if (w[0] == "o" || w[0] == "g" || w[0] == "s" || w[0] == "usemtl" || w[0] == "mtllib" || w[0] == "l" ||
               w[0] == "p") {
      // Groups, smoothing and material names carry nothing a renderer here uses.
    } else {
      return fail("unknown statement '" + std::string(w[0]) + "'");
    }
    if (end == text.size()) break;
  }
  if (m.indices.empty()) {
    error = label + ": no faces";
    return false;
  }
  // An empty colour array means the mesh has none, which saves storing white for every vertex.
  if (!anyColour) m.colors.clear();
  bool missingNormals = false;
  for (bool h : hasNormal) missingNormals = missingNormals || !h;
  if (missingNormals) {
    // Faces without normals get smooth ones per shared position; given normals are kept.
    std::vector<Vec3> given = m.normals;
    // Vertices split by differing texture coordinates would each see only their own faces, leaving
    // a visible seam. Summing the computed normals by position gives all vertices at one point the
    // same result.
    Mesh tmp;
    tmp.positions = m.positions;
    tmp.indices = m.indices;
    tmp.recalculateNormals();
    std::map<std::tuple<float, float, float>, Vec3> byPosition;
    for (std::size_t i = 0; i < tmp.positions.size(); ++i) {
      const Vec3& p = tmp.positions[i];
      byPosition[{p.x, p.y, p.z}] += tmp.normals[i];
    }
    for (std::size_t i = 0; i < m.normals.size(); ++i)
      if (!hasNormal[i]) {
        const Vec3& p = m.positions[i];
        m.normals[i] = byPosition[{p.x, p.y, p.z}].normalized();
      }
  }
  m.recalculateBounds();
  out.positions = std::move(m.positions);
  out.normals = std::move(m.normals);
  out.uvs = std::move(m.uvs);
  out.colors = std::move(m.colors);
  out.indices = std::move(m.indices);
  // Only the arrays were moved, so the bounds have to be computed again for `out`.
  out.recalculateBounds();
  out.markModified();
  return true;
}

void Mesh::recalculateNormals() {
  normals.assign(positions.size(), Vec3{});
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    const std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    // The cross product is left unnormalized: its length is twice the triangle's area, so large
    // faces weigh more in the average.
    const Vec3 n = Vec3::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vec3& n : normals) {
    const Vec3 u = n.normalized();
    // Vertices with no usable triangle have a zero sum and get the up vector, so that every normal
    // has a direction.
    n = u.sqrLength() > 0.0f ? u : Vec3::up();
  }
  markModified();
}

void Mesh::recalculateBounds() {
  if (positions.empty()) {
    bounds_ = {};
    return;
  }
  // Starting from the first point rather than an empty box keeps the origin out of bounds that do
  // not contain it.
  bounds_ = {positions[0], positions[0]};
  for (const Vec3& p : positions) bounds_.encapsulate(p);
}

// Makes hand-edited arrays consistent: lengths match positions, and triangles with an index out of
// range are dropped whole while the rest keep their order. Empty uvs and colors stay empty, since
// that means they are not used.
void Mesh::sanitize() {
  const std::size_t n = positions.size();
  // This can run before the indices are filtered because recalculateNormals skips bad ones itself.
  // A wrong count replaces all normals, not just the missing ones.
  if (normals.size() != n) recalculateNormals();
  if (!uvs.empty() && uvs.size() != n) uvs.resize(n);
  if (!colors.empty() && colors.size() != n) colors.resize(n, Color::white());
  std::vector<std::uint32_t> kept;
  kept.reserve(indices.size());
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3)
    if (indices[t] < n && indices[t + 1] < n && indices[t + 2] < n)
      kept.insert(kept.end(), {indices[t], indices[t + 1], indices[t + 2]});
  indices = std::move(kept);
  recalculateBounds();
  markModified();
}

}  // namespace qm
