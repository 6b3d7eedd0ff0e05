// What the chase camera shows of the real helicopter while it climbs: the camera's height lags behind the climb, so
// it looks along the tail boom from behind and only a little above it; the tail must stay low in the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "FlightWorld.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Config.h"
#include "game/flight/CameraMove.h"
#include "game/flight/HelicopterController.h"

namespace flighttest {
namespace {

class ChaseViewTest : public FlightWorld {
 protected:
  void SetUp() override {
    FlightWorld::SetUp();
    Config::Step = Config::stepInGame;
    qm::GameObject& main = *world_->find("Main Camera");
    camera_ = &main.addComponent<qm::Camera>();
    camera_->fieldOfView = 60.0f;
    camera_->nearClipPlane = 0.65f;
    chase_ = &main.addComponent<CameraMove>();
  }
  // The highest point on screen of a part's drawn mesh (viewport y, 0 at the bottom, 1 at the top), from the
  // corners of its bounds.
  float topOnScreen(HelicopterController& h, const std::string& part) {
    qm::Transform* t = h.transform().find(part);
    EXPECT_NE(t, nullptr) << part;
    float top = -1.0f;
    if (!t) return top;
    for (qm::MeshRenderer* r : t->gameObject().getComponentsInChildren<qm::MeshRenderer>()) {
      const qm::Bounds b = r->bounds();
      for (int i = 0; i < 8; ++i) {
        const qm::Vec3 c{i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z};
        top = std::max(top, camera_->worldToViewportPoint(c).y);
      }
    }
    return top;
  }

  qm::Camera* camera_ = nullptr;
  CameraMove* chase_ = nullptr;
};

TEST_F(ChaseViewTest, WhileClimbingTheTailStaysInTheLowerThirdOfTheView) {
  HelicopterController& h = flyingHeli({0.0f, 100.0f, 0.0f});
  chase_->StartME();
  seconds(4.0f);  // the first view swings behind the helicopter
  h.forceAltitude = 1.0f;
  float fin = 0.0f, rotor = 0.0f;
  for (int i = 0; i < 500; ++i) {  // 10 s: up to the top climb rate of about 16 m/s, the camera some 3.5 m low
    steps(1);
    fin = std::max(fin, topOnScreen(h, "Model/TailFin"));
    rotor = std::max(rotor, topOnScreen(h, "TailRotor"));
  }
  ASSERT_GT(bodyOf(h).velocity().y, 15.0f);
  EXPECT_LT(fin, 1.0f / 3.0f) << "the tail fin reaches into the middle of the view";
  EXPECT_LT(rotor, 1.0f / 3.0f) << "the tail rotor reaches into the middle of the view";
}

}  // namespace
}  // namespace flighttest
