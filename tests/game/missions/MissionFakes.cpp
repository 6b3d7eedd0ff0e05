/*
 * Registers the recording components and holds the method bodies that are not inline in the
 * header. Each call only changes the component's own public fields, which a test reads afterwards;
 * the objective is kept twice, as a history in lines and as the latest values.
 */
#include "MissionFakes.h"

#include "engine/core/TypeRegistry.h"

namespace missiontest {

// Registered so that instantiate can copy them like any component.
QM_COMPONENT_NAMED(FlowFake, qm::Behaviour, "MissionFakeFlow") {}
QM_COMPONENT_NAMED(WriterFake, qm::Behaviour, "MissionFakeWriter") {}
QM_COMPONENT_NAMED(ControlsFake, qm::Behaviour, "MissionFakeControls") {}
QM_COMPONENT_NAMED(BlinkerFake, qm::Behaviour, "MissionFakeBlinker") {}
QM_COMPONENT_NAMED(LoadingScreenFake, qm::Behaviour, "MissionFakeLoadingScreen") {}
QM_COMPONENT_NAMED(WinScreenFake, qm::Behaviour, "MissionFakeWinScreen") {}
QM_COMPONENT_NAMED(LostScreenFake, qm::Behaviour, "MissionFakeLostScreen") {}

void WriterFake::ecrireTopLeft(const std::string& msg, int color, bool showRadar) {
  lines.push_back({msg, color, showRadar});
  objective = msg;
  objectiveColor = color;
  objectiveRadar = showRadar;
}

void WriterFake::InstructionMsg(const std::string& msg, float, float) {
  instructions.push_back(msg);
  panelUp = true;
}

void WriterFake::EndInstruction() {
  ++instructionEnds;
  panelUp = false;
}

// Center leaves the switch and shares the final return with a value outside the enum, so each path
// returns a position.
qm::Vec2 ControlsFake::padPosition(Pad pad) const {
  switch (pad) {
    case Pad::Left: return {40.0f, 500.0f};
    case Pad::Right: return {1000.0f, 500.0f};
    case Pad::Center: break;
  }
  return {600.0f, 300.0f};
}

void LoadingScreenFake::showLoadingMission(bool act, int type) {
  calls.push_back(std::string(act ? "show" : "hide") + std::to_string(type));
}

}  // namespace missiontest
