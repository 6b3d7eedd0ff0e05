/*
 * Extends the flight tests' world with fakes on the objects the missions look up, and gives tests
 * small helpers to place objects, boxes and the helicopter. The base SetUp() must run first, since
 * everything here is built in its world_. Asking for the English texts changes global state, which
 * TearDown() puts back.
 */
#include "MissionWorld.h"

#include "engine/assets/TextResources.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "game/flight/HelicopterController.h"
#include "game/localization/FPLocalization.h"

namespace missiontest {

void MissionWorld::SetUp() {
  FlightWorld::SetUp();
  if (HasFatalFailure()) return;  // no world to put the stand-ins in
  flow_ = &world_->find("Missions")->addComponent<FlowFake>();
  text_ = &world_->find("Main Camera")->addComponent<WriterFake>();
  gui_ = &world_->createObject("GuiControl").addComponent<ControlsFake>();
  blinker_ = &world_->createObject("EndMission").addComponent<BlinkerFake>();
}

void MissionWorld::TearDown() {
  FlightWorld::TearDown();
  if (texts_) {
    FPLocalization::Instance = nullptr;
    qm::TextResources::setRoot(savedTextRoot_);
  }
}

void MissionWorld::englishTexts() {
  // Save the old root before replacing it, and call this once per test: a second call would save
  // the assets root instead.
  savedTextRoot_ = qm::TextResources::root();
  texts_ = true;
  qm::TextResources::setRoot(QM_DEFAULT_ASSETS);
  qm::GameObject& texts = world_->createObject("Localization");
  // Inactive while the component is added, so the language is already forced when the object is
  // activated.
  texts.setActive(false);
  texts.addComponent<FPLocalization>().forceLanguage = "english";
  texts.setActive(true);
}

qm::GameObject& MissionWorld::child(qm::GameObject& parent, const std::string& name, const qm::Vec3& position) {
  qm::GameObject& o = world_->createObject(name);
  o.transform().setParent(&parent.transform());
  o.transform().setPosition(position);
  return o;
}

qm::BoxCollider& MissionWorld::volume(qm::GameObject& o, const qm::Vec3& size, bool trigger) {
  auto& c = o.addComponent<qm::BoxCollider>();
  c.setSize(size);
  c.setTrigger(trigger);
  return c;
}

void MissionWorld::teleport(const qm::Vec3& p) {
  heli_->transform().setPosition(p);
  bodyOf(*heli_).setVelocity(qm::Vec3());
}

}  // namespace missiontest
