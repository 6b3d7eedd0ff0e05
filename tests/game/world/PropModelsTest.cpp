// The village props as the player sees them next to their colliders: parts of a building sit on the building.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "support/GameProject.h"

namespace {

TEST(PropModelsTest, TheChapelsSpireStandsOnItsTower) {
  ASSERT_TRUE(qm::test::installGameProject());
  qm::Texture::setAssetsRoot(QM_DEFAULT_ASSETS);
  qm::World world;
  qm::AssetDatabase assets(QM_DEFAULT_ASSETS);
  world.setSceneSource(&assets);
  std::string error;
  qm::GameObject* chapel = world.loadTemplate("Props/Chapel", &error);
  ASSERT_NE(chapel, nullptr) << error;
  qm::MeshRenderer* renderer = chapel->getComponent<qm::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  ASSERT_TRUE(renderer->meshData());
  qm::Transform* tower = chapel->transform().find("Tower");
  ASSERT_NE(tower, nullptr);
  const qm::BoxCollider* box = tower->gameObject().getComponent<qm::BoxCollider>();
  ASSERT_NE(box, nullptr);
  const qm::Vec3 lo = box->center() - box->size() * 0.5f, hi = box->center() + box->size() * 0.5f;

  // The tower's walls end 14.5 m up; everything drawn above that is the spire, over the tower with 0.5 m of eaves.
  const float eaves = 0.5f;
  int spire = 0;
  for (const qm::Vec3& p : renderer->meshData()->positions) {
    if (p.y <= 14.6f) continue;
    ++spire;
    EXPECT_GE(p.x, lo.x - eaves);
    EXPECT_LE(p.x, hi.x + eaves);
    EXPECT_GE(p.z, lo.z - eaves) << "the spire stands off the tower";
    EXPECT_LE(p.z, hi.z + eaves) << "the spire stands off the tower";
    if (testing::Test::HasFailure()) break;
  }
  EXPECT_GT(spire, 0);
  world.clear();
  qm::ProjectSettings::install(qm::ProjectSettings());
}

}  // namespace
