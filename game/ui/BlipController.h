#pragma once
// One symbol on the radar (a child of the radar's object, made from the symbol template of its shape): it stands
// for one tracked object. When the beam reveals it, it flashes twice as wide for just over 0.1 s, then takes the
// marker's BlipSize and, while fading is on, loses 0.05 opacity about every 0.1 s. The radar's screen draws it
// from its transform (local position on the disc, local scale), `sprite` and `color`.
//
// Engine calls: update (each frame: the stretch and the fade).

#include "engine/core/AssetAddress.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

class TrackedObject;

class BlipController : public qm::Behaviour {
 public:
  static constexpr float kStretchTime = 0.1f;  ///< s the revealed symbol stays stretched
  static constexpr float kFadePeriod = 0.1f;   ///< s between two opacity steps
  static constexpr float kFadeStep = 0.05f;    ///< opacity lost per step

  qm::Ref<TrackedObject> trackedObject;  ///< the marker the symbol stands for
  qm::TextureAddress sprite;             ///< the symbol's picture (template data)
  qm::Color color = qm::Color::white();  ///< the picture's tint, its alpha the opacity ("_Color")
  bool stretcherEnabled = false;         ///< the symbol is stretched after a reveal
  float stretchTimer = 0.0f;             ///< s stretched so far
  bool enableOpacityChange = false;      ///< the symbol fades
  float opacityTimer = 0.0f;             ///< s since the last opacity step
  float blipScale = 1.0f;                ///< the marker's BlipSize, the scale once the stretch ends

  /// A reveal: scale (2, 1, 1), opacity 1, stretched.
  void EnableStretcher();
  void SetOpacityChange(bool opacityChange) { enableOpacityChange = opacityChange; }
  void setTrackedObject(TrackedObject* obj);
  /// Sets the opacity of a material colour, keeping red, green and blue.
  static void ChangeAlpha(qm::Color& mat, float alpha) { mat.a = alpha; }

 protected:
  void update() override;
};
