// Meshes: the built-in primitives face outwards, OBJ files are read into the game's frame, bad files are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/Mesh.h"

namespace qm {
namespace {

// Every triangle of a closed convex primitive must face away from its centre: the renderer culls the other side.
TEST(MeshTest, BuiltInPrimitivesFaceOutwardsAndHaveTheirDocumentedSize) {
  struct Case {
    const char* name;
    Vec3 size;  // of the bounds
    bool closed;
    Vec3 facing;  // for open shapes: the side every triangle faces
  };
  const Case cases[] = {
      {"cube", {1, 1, 1}, true, {}},          {"sphere", {1, 1, 1}, true, {}}, {"cylinder", {1, 2, 1}, true, {}},
      {"capsule", {1, 2, 1}, true, {}},       {"cone", {1, 1, 1}, true, {}},   {"plane", {10, 0, 10}, false, {0, 1, 0}},
      {"quad", {1, 1, 0}, false, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    auto m = Mesh::builtin(c.name);
    ASSERT_TRUE(m) << c.name;
    const Vec3 size = m->bounds().size();
    EXPECT_NEAR(size.x, c.size.x, 1e-3f) << c.name;
    EXPECT_NEAR(size.y, c.size.y, 1e-3f) << c.name;
    EXPECT_NEAR(size.z, c.size.z, 1e-3f) << c.name;
    const Vec3 centre = m->bounds().center();
    int inward = 0, faces = 0;
    for (std::size_t t = 0; t + 2 < m->indices.size(); t += 3) {
      const Vec3 a = m->positions[m->indices[t]], b = m->positions[m->indices[t + 1]],
                 cc = m->positions[m->indices[t + 2]];
      const Vec3 n = Vec3::cross(b - a, cc - a);
      if (n.sqrLength() < 1e-12f) continue;  // degenerate pole triangles
      ++faces;
      const Vec3 out = c.closed ? (a + b + cc) / 3.0f - centre : c.facing;
      if (Vec3::dot(n, out) <= 0.0f) ++inward;
    }
    EXPECT_GT(faces, 0) << c.name;
    EXPECT_EQ(inward, 0) << c.name << ": triangles facing inwards";
    EXPECT_EQ(m->normals.size(), m->positions.size()) << c.name;
  }
  EXPECT_EQ(Mesh::builtin("teapot"), nullptr);
}

TEST(MeshTest, ObjFilesAreMirroredIntoTheGameFrameKeepingTheirFrontFaces) {
  // A quad in the file's right-handed frame at z = 2, facing +z (counter-clockwise seen from +z), as a fan.
  const std::string obj =
      "# test\n"
      "o Panel\n"
      "v -1 0 2\nv 1 0 2\nv 1 1 2\nv -1 1 2\n"
      "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
      "f 1/1 2/2 3/3 4/4\n";
  Mesh m;
  std::string error;
  ASSERT_TRUE(Mesh::parseObj(obj, "meshes/panel.obj", m, error)) << error;
  ASSERT_EQ(m.triangleCount(), 2u);
  for (std::size_t t = 0; t < m.indices.size(); t += 3) {
    const Vec3 n = Vec3::cross(m.positions[m.indices[t + 1]] - m.positions[m.indices[t]],
                               m.positions[m.indices[t + 2]] - m.positions[m.indices[t]]);
    EXPECT_GT(n.z, 0.0f) << "the file's front face still faces +z";
  }
  for (const Vec3& n : m.normals) EXPECT_NEAR(n.z, 1.0f, 1e-5f) << "computed normals agree with the winding";
  // The file's +x (right when looking at its front from +z) is our -x.
  EXPECT_FLOAT_EQ(m.positions[0].x, 1.0f);
  EXPECT_FLOAT_EQ(m.uvs[0].y, 1.0f) << "v runs up the image in OBJ and down it here";
  EXPECT_FLOAT_EQ(m.bounds().max.z, 2.0f);

  Mesh negative;
  ASSERT_TRUE(Mesh::parseObj("v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nf -3//-1 -2//-1 -1//-1\n", "neg", negative, error))
      << error;
  EXPECT_EQ(negative.triangleCount(), 1u);
  EXPECT_FLOAT_EQ(negative.normals[0].z, 1.0f);
}

TEST(MeshTest, BrokenObjFilesNameTheLineAndChangeNothing) {
  struct Case {
    const char* what;
    const char* text;
    const char* errorHas;
  };
  const Case cases[] = {
      {"index past the vertices", "v 0 0 0\nv 1 0 0\nf 1 2 3\n", "line 3"},
      {"index zero", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n", "line 4"},
      {"a word instead of a number", "v 0 zero 0\n", "line 1"},
      {"a face of two corners", "v 0 0 0\nv 1 0 0\nf 1 2\n", "three corners"},
      {"an unknown statement", "v 0 0 0\nbogus 1\n", "unknown statement 'bogus'"},
      {"no faces at all", "v 0 0 0\n", "no faces"},
      // Numbers that are not finite would reach integer conversions downstream.
      {"a vertex at nan", "v 0 0 0\nv nan 0 0\nv 0 1 0\nf 1 2 3\n", "line 2: 'nan' is not a number"},
      {"a vertex at infinity", "v 0 0 0\nv 1 0 0\nv 0 -inf 0\nf 1 2 3\n", "line 3: '-inf' is not a number"},
      {"a vertex past a float", "v 1e39 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", "line 1"},
      {"a texture coordinate at nan", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt nan 0\nf 1 2 3\n", "line 4"},
      {"a normal at infinity", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 inf 0\nf 1 2 3\n", "line 4"},
  };
  for (const Case& c : cases) {
    Mesh m;
    m.positions = {{9, 9, 9}};
    std::string error;
    EXPECT_FALSE(Mesh::parseObj(c.text, "meshes/bad.obj", m, error)) << c.what;
    EXPECT_NE(error.find(c.errorHas), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find("meshes/bad.obj"), std::string::npos) << error;
    EXPECT_EQ(m.positions.size(), 1u) << c.what;
  }
}

// Every mesh asset the game ships reads cleanly, and its faces agree with its normals (so none is culled away).
TEST(MeshTest, EveryShippedMeshAssetReadsAndFacesTheWayItsNormalsPoint) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(QM_DEFAULT_ASSETS) / "meshes";
  int files = 0;
  for (const auto& e : fs::directory_iterator(folder)) {
    if (e.path().extension() != ".obj") continue;
    ++files;
    std::ifstream in(e.path());
    std::stringstream text;
    text << in.rdbuf();
    Mesh m;
    std::string error;
    ASSERT_TRUE(Mesh::parseObj(text.str(), e.path().filename().string(), m, error)) << error;
    int against = 0;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
      const std::uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
      const Vec3 n = Vec3::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
      if (n.sqrLength() > 1e-12f && Vec3::dot(n, m.normals[a] + m.normals[b] + m.normals[c]) <= 0.0f) ++against;
    }
    EXPECT_EQ(against, 0) << e.path().filename() << ": triangles facing against their normals";
  }
  EXPECT_GT(files, 0) << "no mesh assets under " << folder;
}

}  // namespace
}  // namespace qm
