// The committed vehicle meshes, read as the game reads them, keep the measures the vehicle templates are built on:
// their size, the wheels turning free in their arches (with the suspension compressed), and the flat landing decks
// of the truck and the ferry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace {

qm::Mesh readMesh(const std::string& name) {
  const std::string path = std::string(QM_ASSETS) + "/meshes/" + name + ".obj";
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  qm::Mesh mesh;
  std::string error;
  EXPECT_TRUE(qm::Mesh::parseObj(text.str(), path, mesh, error)) << error;
  return mesh;
}

struct Tri {
  qm::Vec3 a, b, c;
};

std::vector<Tri> trianglesOf(const qm::Mesh& m) {
  std::vector<Tri> out;
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3)
    out.push_back({m.positions[m.indices[i]], m.positions[m.indices[i + 1]], m.positions[m.indices[i + 2]]});
  return out;
}

// The highest surface over (x, z), if any triangle covers it.
std::optional<float> topAt(const std::vector<Tri>& tris, float x, float z) {
  std::optional<float> top;
  for (const Tri& t : tris) {
    const float d = (t.b.z - t.c.z) * (t.a.x - t.c.x) + (t.c.x - t.b.x) * (t.a.z - t.c.z);
    if (std::fabs(d) < 1e-9f) continue;  // seen edge-on from above
    const float u = ((t.b.z - t.c.z) * (x - t.c.x) + (t.c.x - t.b.x) * (z - t.c.z)) / d;
    const float v = ((t.c.z - t.a.z) * (x - t.c.x) + (t.a.x - t.c.x) * (z - t.c.z)) / d;
    if (u < 0 || v < 0 || u + v > 1) continue;
    const float y = u * t.a.y + v * t.b.y + (1 - u - v) * t.c.y;
    if (!top || y > *top) top = y;
  }
  return top;
}

struct Wheels {
  float x, y, zFront, zRear;  // m: the wheel centres (x on both sides)
  float radius, width;
};

struct Deck {
  float y;               // m: the landing surface
  float x0, x1, z0, z1;  // the area that must be flat and clear
};

struct Size {
  const char* mesh;
  float length, width;  // m over the body (z and x), centred on the origin
  float bottom, top;    // m: lowest and highest points
  std::optional<Wheels> wheels;
  std::optional<Deck> deck;
};

const Size kVehicles[] = {
    // the car, resting on its wheels
    {"vehicle_car", 4.2f, 1.8f, 0.25f, 1.45f, Wheels{0.78f, 0.34f, 1.30f, -1.30f, 0.34f, 0.22f}, {}},
    // the car's shape with the light bar over the 1.45 m roof
    {"vehicle_police", 4.2f, 1.8f, 0.25f, 1.61f, Wheels{0.78f, 0.34f, 1.30f, -1.30f, 0.34f, 0.22f}, {}},
    // the saloon, on the small wheel scaled 0.36 / 0.34
    {"vehicle_gangster", 4.6f, 1.85f, 0.25f, 1.40f, Wheels{0.80f, 0.36f, 1.42f, -1.42f, 0.36f, 0.233f}, {}},
    // the bus on the large wheels
    {"vehicle_bus", 11.0f, 2.5f, 0.3f, 3.1f, Wheels{1.0f, 0.5f, 3.6f, -3.4f, 0.5f, 0.3f}, {}},
    // the truck: its bed (behind the cab) is a landing deck at 1.5 m
    {"vehicle_truck", 8.5f, 2.5f, 0.5f, 3.0f, Wheels{1.0f, 0.5f, 2.8f, -2.6f, 0.5f, 0.3f},
     Deck{1.5f, -1.1f, 1.1f, -4.1f, 1.5f}},
    // the ferry: hull bottom 3.5 m under its origin, the landing deck at 1.0 over z -12..+4
    {"vehicle_boat_ferry", 30.0f, 9.0f, -3.5f, 9.0f, {}, Deck{1.0f, -4.0f, 4.0f, -12.0f, 4.0f}},
    // the speedboat, hull bottom 2.6 m under its origin
    {"vehicle_boat_speed", 8.0f, 2.6f, -2.6f, -0.5f, {}, {}},
};

TEST(VehicleMeshes, KeepTheirSizeTheirWheelsFreeAndTheirDecksFlat) {
  const float tol = 0.05f;  // markings and lamps stand a little proud of the panels
  for (const Size& v : kVehicles) {
    SCOPED_TRACE(v.mesh);
    const qm::Mesh mesh = readMesh(v.mesh);
    ASSERT_GT(mesh.triangleCount(), 0u);
    const qm::Bounds& b = mesh.bounds();
    EXPECT_NEAR(b.max.z, v.length / 2, tol);
    EXPECT_NEAR(b.min.z, -v.length / 2, tol);
    EXPECT_NEAR(b.max.x, v.width / 2, tol);
    EXPECT_NEAR(b.min.x, -v.width / 2, tol);
    EXPECT_GE(b.min.y, v.bottom - 0.01f);
    EXPECT_LE(b.max.y, v.top + 0.01f);
    if (v.bottom < 0) {
      EXPECT_NEAR(b.min.y, v.bottom, 0.01f);  // a hull reaches its draught
    }
    const std::vector<Tri> tris = trianglesOf(mesh);

    if (v.wheels) {
      // No part of the body inside a wheel's space: a cylinder 2 cm wider than the tyre all round, from the wheel's
      // rest position up to 10 cm above it (the suspension fully compressed).
      const Wheels& w = *v.wheels;
      const float reach = w.radius + 0.02f, travel = 0.1f;
      int inside = 0;
      for (const Tri& t : tris)
        for (int i = 0; i <= 8; ++i)
          for (int j = 0; i + j <= 8; ++j) {
            const float u = i / 8.0f, s = j / 8.0f;
            const qm::Vec3 p = t.a + (t.b - t.a) * u + (t.c - t.a) * s;
            for (float wx : {w.x, -w.x})
              for (float wz : {w.zFront, w.zRear}) {
                if (std::fabs(p.x - wx) > w.width / 2 + 0.02f) continue;
                const float dy = p.y - std::clamp(p.y, w.y, w.y + travel), dz = p.z - wz;
                if (dy * dy + dz * dz < reach * reach) ++inside;
              }
          }
      EXPECT_EQ(inside, 0) << "points of the body in a wheel's space";
    }

    if (v.deck) {
      // Every point of the landing area is the deck or a marking on it, nothing standing up and no hole.
      const Deck& d = *v.deck;
      for (float x = d.x0; x <= d.x1 + 1e-3f; x += (d.x1 - d.x0) / 10)
        for (float z = d.z0; z <= d.z1 + 1e-3f; z += (d.z1 - d.z0) / 20) {
          const std::optional<float> top = topAt(tris, x, z);
          ASSERT_TRUE(top.has_value()) << "no deck at " << x << ", " << z;
          EXPECT_GE(*top, d.y - 0.01f) << "at " << x << ", " << z;
          EXPECT_LE(*top, d.y + 0.05f) << "at " << x << ", " << z;
        }
    }
  }
}

TEST(VehicleMeshes, WheelsAreTheirSizeOnTheAxle) {
  struct WheelSize {
    const char* mesh;
    float radius, width;
  };
  const WheelSize wheels[] = {
      {"vehicle_wheel_small", 0.34f, 0.22f},  // cars (and the saloon, scaled)
      {"vehicle_wheel_large", 0.5f, 0.3f},    // the bus and the truck
  };
  for (const WheelSize& w : wheels) {
    SCOPED_TRACE(w.mesh);
    const qm::Mesh mesh = readMesh(w.mesh);
    const qm::Bounds& b = mesh.bounds();
    EXPECT_NEAR(b.max.x, w.width / 2, 0.005f);
    EXPECT_NEAR(b.min.x, -w.width / 2, 0.005f);
    // Round about the axle: every point within the radius, the tread on it.
    float furthest = 0.0f;
    for (const qm::Vec3& p : mesh.positions) furthest = std::max(furthest, std::hypot(p.y, p.z));
    EXPECT_NEAR(furthest, w.radius, 0.005f);
    EXPECT_NEAR(b.max.y, w.radius, 0.005f);
    EXPECT_NEAR(b.min.y, -w.radius, 0.02f);
  }
}

}  // namespace
