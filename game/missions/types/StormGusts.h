#pragma once
// The bad weather the storm missions share (TempestMain, TempestSimple): the rainy sky in place of the fair one while
// the mission lives, and random gusts that push the helicopter sideways and up or down and roll it. A gust lasts
// 2.5 or 3.5 s; the calm after it lasts calmBase or calmBase + 1 s. Each gust picks its sideways and vertical
// directions on its own, and the roll follows the sideways push. On the ground nothing acts: no push, and the roll
// disturbance stays where it is. When the mission's objects are removed the fair sky, the lighting found at
// creation and a level helicopter (tempestRight 0) come back.
//
// The fair sky is "SkyBox"'s child "SkyNorm" where the scene has one; without it (map 1) the fair sky is the main
// camera's own sky, which covers the sky dome: the rain then shows the dome ("SkyRain") through the camera.
//
// Units: N for the gust forces (in the helicopter's own axes), s for the cycle, turn command units for the roll.
// The owner calls beginStorm at creation, startGust / stopGust from its gust cycle, pushHelicopter each physics
// step and endStorm when it is destroyed.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"

class HelicopterController;

namespace qm {
class Camera;
class MeshRenderer;
class World;
}  // namespace qm

class StormGusts {
 public:
  static constexpr float kFirstGust = 3.5f;  ///< s from the start of the cycle to the first gust
  static constexpr float kRollStep = 0.02f;  ///< roll disturbance change per physics step

  float rollforce = 0.33f;               ///< size of the roll disturbance (turn command units)
  int isForceForce = 0;                  ///< -1, 0 or 1: the current gust's sideways direction
  int isForceForceUP = 0;                ///< -1, 0 or 1: its vertical direction
  float isForceRoll = 0.0f;              ///< the roll disturbance the gust aims at
  float gustSide = 4500.0f;              ///< N, sideways push of a gust
  float gustUp = 4400.0f;                ///< N, vertical push of a gust
  qm::Ref<qm::GameObject> skyNorm;       ///< "SkyBox"/"SkyNorm", the fair sky (when the scene has one)
  qm::Ref<qm::GameObject> skyRain;       ///< "SkyBox"/"SkyRain", the rainy sky
  qm::Ref<HelicopterController> myHeli;  ///< on "Player"

  /// Registers the gust fields on a component type that carries them.
  template <class T>
  static void registerGustFields(qm::TypeBuilder<T>& type) {
    type.template field<float>("rollforce", &T::rollforce);
    type.template field<int>("isForceForce", &T::isForceForce);
    type.template field<int>("isForceForceUP", &T::isForceForceUP);
    type.template field<float>("isForceRoll", &T::isForceRoll);
    type.template field<float>("gustSide", &T::gustSide);
    type.template field<float>("gustUp", &T::gustUp);
  }

 protected:
  /// `side`, `up`: the default pushes, N; `calmBase`: s, the shorter calm between two gusts.
  StormGusts(float side, float up, float calmBase) : gustSide(side), gustUp(up), calmBase_(calmBase) {}
  ~StormGusts() = default;

  /// At creation: the skies found and swapped, the helicopter found, the lighting remembered.
  void beginStorm(qm::World& world);
  /// A gust starts; returns its length in s.
  float startGust();
  /// The gust stops; returns the calm before the next one in s.
  float stopGust();
  /// One physics step of the current gust on the helicopter in the air.
  void pushHelicopter();
  /// The fair weather back and the helicopter level.
  void endStorm();

 private:
  float calmBase_;
  // What the storm changed, as found at creation.
  qm::Color fogColor_, ambient_, sunColor_;
  bool hadSun_ = false;
  qm::Ref<qm::Camera> camera_;  // the main camera whose own sky was the fair one (none when the scene has SkyNorm)
  int cameraClear_ = 0;
  std::vector<qm::Ref<qm::MeshRenderer>> rainLayers_;  // the rainy sky's layers, with their colours
  std::vector<qm::Color> rainColors_;
};
