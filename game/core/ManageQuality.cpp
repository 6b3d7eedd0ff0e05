/*
 * Spreads one quality choice over the terrains, the main camera, texture filtering and the shared
 * Config values. awake gathers the terrains and fills the tables, start applies the current
 * quality through SetQuality, and update drives the refresh flag. ManageObject and
 * ManageObjectDetail read that flag together with Config::ObjectDistance, so a new decoration
 * distance reaches them at their next refresh.
 */
#include "game/core/ManageQuality.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Terrain.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "game/core/Config.h"
#include "game/core/Tags.h"
#include "game/core/VelkorUtils.h"

QM_COMPONENT(ManageQuality, qm::Behaviour) {
  type.field("InitQuality", &ManageQuality::InitQuality);
  type.field("refreshObjectQualityHZ", &ManageQuality::refreshObjectQualityHZ);
  type.field("PixelError_C", &ManageQuality::PixelError_C);
  type.field("BaseMapDistance_C", &ManageQuality::BaseMapDistance_C);
  type.field("TreeDistance_C", &ManageQuality::TreeDistance_C);
  type.field("TreeBillboard_C", &ManageQuality::TreeBillboard_C);
  type.field("TreeFadeBillboard_C", &ManageQuality::TreeFadeBillboard_C);
  type.field("ObjectDistance_C", &ManageQuality::ObjectDistance_C);
  type.field("CameraDistance_C", &ManageQuality::CameraDistance_C);
  type.field("GrassDistance_C", &ManageQuality::GrassDistance_C);
  type.field("allTerrain", &ManageQuality::allTerrain);
  type.field("mainCamera", &ManageQuality::mainCamera);
  type.field("PixelError", &ManageQuality::PixelError);
  type.field("BaseMapDistance", &ManageQuality::BaseMapDistance);
  type.field("TreeDistance", &ManageQuality::TreeDistance);
  type.field("TreeBillboard", &ManageQuality::TreeBillboard);
  type.field("TreeFadeBillboard", &ManageQuality::TreeFadeBillboard);
  type.field("CameraDistance", &ManageQuality::CameraDistance);
  type.field("ObjectDistance", &ManageQuality::ObjectDistance);
  type.field("GrassDistance", &ManageQuality::GrassDistance);
  type.field("Anisotropic", &ManageQuality::Anisotropic);
  type.op("SetQuality", &ManageQuality::SetQuality);
}

qm::Camera* ManageQuality::camera() {
  // The full scan runs only while the reference is empty. A tagged object without a Camera is
  // passed over, and the result is null if none fits.
  if (!mainCamera) {
    // The camera's object may not be switched on yet while the scene is being woken up.
    for (qm::GameObject* o : world().objects())
      if (o && o->compareTag(tag::kMainCamera))
        if (qm::Camera* c = o->getComponent<qm::Camera>()) {
          mainCamera = c;
          break;
        }
  }
  return mainCamera.get();
}

void ManageQuality::awake() {
  // Starting the timer at the full interval lets the first update with a positive deltaTime exceed
  // it and tick at once.
  Config::refreshObjectQualityTime = refreshObjectQualityHZ;
  // Drops any terrains already listed, so each one found is entered afresh.
  allTerrain.clear();
  for (qm::Terrain* t : world().findObjectsOfType<qm::Terrain>(true)) allTerrain.emplace_back(t);
  camera();
  // The tables are the game's own: scene data does not change them.
  PixelError_C = {200.0f, 100.0f, 50.0f};
  BaseMapDistance_C = {700.0f, 750.0f, 800.0f};
  TreeDistance_C = {500.0f, 2000.0f};
  TreeBillboard_C = {20.0f, 40.0f};
  TreeFadeBillboard_C = {10.0f, 20.0f};
  ObjectDistance_C = {300.0f, 500.0f, 550.0f};
  CameraDistance_C = {1500.0f, 2500.0f, 2500.0f};
  GrassDistance_C = {0.0f, 0.0f, 150.0f};
  Anisotropic = false;
}

void ManageQuality::start() {
  // The factor matches the quality, so the tree tables move in step with the three-value ones. Any
  // other quality applies nothing here.
  switch (Config::Quality) {
    case -1: SetQuality(0.0f); break;
    case 0: SetQuality(0.5f); break;
    case 1: SetQuality(1.0f); break;
    default: break;
  }
}

// The argument steers only the tree values; the other tables follow Config::Quality, which must
// therefore be set before the call.
void ManageQuality::SetQuality(float f) {
  if (Config::DEBUG) VelkorUtils::Log("QUALITY : " + VelkorUtils::floatText(f));
  PixelError = VelkorUtils::QualityToV3(PixelError_C);
  BaseMapDistance = VelkorUtils::QualityToV3(BaseMapDistance_C);
  GrassDistance = VelkorUtils::QualityToV3(GrassDistance_C);
  CameraDistance = VelkorUtils::QualityToV3(CameraDistance_C);
  ObjectDistance = VelkorUtils::QualityToV3(ObjectDistance_C);
  // Clamping keeps the tree values inside their tables. A factor of 0.5 gives a tree distance of
  // 500 + 1500 * 0.5 = 1250.
  const float c = qm::math::clamp(f, 0.0f, 1.0f);
  TreeDistance = TreeDistance_C.x + (TreeDistance_C.y - TreeDistance_C.x) * c;
  TreeBillboard = TreeBillboard_C.x + (TreeBillboard_C.y - TreeBillboard_C.x) * c;
  TreeFadeBillboard = TreeFadeBillboard_C.x + (TreeFadeBillboard_C.y - TreeFadeBillboard_C.x) * c;
  // Set at every quality, so the call at the end of this method always passes kAnisotropy.
  Anisotropic = true;

  for (const qm::Ref<qm::Terrain>& ref : allTerrain) {
    qm::Terrain* t = ref.get();
    // A terrain whose reference has emptied is skipped; the others still get their values.
    if (!t) continue;
    t->heightmapPixelError = PixelError;
    t->basemapDistance = BaseMapDistance;
    t->treeDistance = TreeDistance;
    t->treeBillboardDistance = TreeBillboard;
    t->treeCrossFadeLength = TreeFadeBillboard;
    // A grass distance of 0, as at fast and normal quality, also sets the density to 0; at high
    // quality 150 gives 0.4.
    t->detailObjectDensity = GrassDistance > 0.0f ? kGrassDensity : 0.0f;
    t->detailObjectDistance = GrassDistance;
  }
  // Published for the distance culling, which multiplies or divides it for its own limits.
  Config::ObjectDistance = ObjectDistance;
  // Without a main camera only the far plane is left alone; everything else is still applied.
  if (qm::Camera* cam = camera()) cam->farClipPlane = CameraDistance;
  qm::Texture::setAnisotropy(Anisotropic ? kAnisotropy : 1.0f);
}

void ManageQuality::update() {
  Config::refreshObjectQualityTime += qm::time().deltaTime;
  // The comparison is strict and the remainder is discarded, so ticks fall on whole frames: with
  // an interval of 1 s and frames of 0.3 s, the fourth frame after a reset ticks, at 1.2 s.
  if (Config::refreshObjectQualityTime > refreshObjectQualityHZ) {
    Config::refreshObjectQuality = true;
    Config::refreshObjectQualityTime = 0.0f;
  } else if (Config::refreshObjectQuality) {
    Config::refreshObjectQuality = false;
  }
}
