#include "game/pilot/MissionBehaviours.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/Config.h"
#include "game/missions/types/DockerBstar1.h"
#include "game/missions/types/FlyingCowMission.h"
#include "game/missions/types/FollowCar.h"
#include "game/missions/types/RescueHeli.h"
#include "game/missions/types/TempestMain.h"
#include "game/pilot/CaptureBehaviour.h"
#include "game/pilot/CargoBehaviour.h"
#include "game/pilot/DeckBehaviour.h"
#include "game/pilot/DemolitionBehaviour.h"
#include "game/pilot/EscortBehaviour.h"
#include "game/pilot/FireBehaviour.h"
#include "game/pilot/FollowBehaviour.h"
#include "game/pilot/GangsterBehaviour.h"
#include "game/pilot/HerdingBehaviour.h"
#include "game/pilot/RadarBehaviour.h"
#include "game/pilot/RunsBehaviour.h"

namespace {

constexpr float kCruiseSpeed = 30.0f;  // m/s between objectives
constexpr float kRingSpeed = 22.0f;    // m/s through checkpoint rings: fast, but able to turn for the next

// 20 m over the ground at the target, or at the target itself when it floats higher (a star to take).
FlightGoal holdOver(const qm::GameObject& target) {
  FlightGoal g = FlightGoal::hover(target.transform().position(), 20.0f);
  g.altitude = target.transform().position().y;
  g.speed = kCruiseSpeed;
  return g;
}

// A ring is passed along its own forward axis, through its centre.
FlightGoal throughRing(const qm::GameObject& target) {
  return FlightGoal::ring(target.transform().position(), target.transform().forward(), kRingSpeed);
}

// The running rescue's controller, on the placed template's "Mission".
RescueHeli* rescueOf(const qm::World& world) { return world.findOptionalComponent<RescueHeli>("Mission"); }

// The rescue marks where to hover for the ladder with a ring over the person (its CheckLadder box, shown once the
// helicopter is in the slow zone): the pilot flies into it as a player would. Before it shows, and on the way back
// to the pad, it holds over the arrow's target at a safe height (the slow zone reaches well above the person).
FlightGoal intoLadderMark(const qm::GameObject& target) {
  const RescueHeli* rescue = rescueOf(target.world());
  const qm::GameObject* mark = rescue ? rescue->CheckLadder.get() : nullptr;
  if (mark && mark->activeInHierarchy()) {
    // At the mark's own height: hover heights count from the ground, which slopes on a hillside.
    FlightGoal g = FlightGoal::hover(mark->transform().position(), 1.0f);
    g.altitude = mark->transform().position().y;
    g.speed = kCruiseSpeed;
    return g;
  }
  return holdOver(target);
}

// The child of `group` nearest to `from` that still shows (a star not yet taken), or null.
qm::GameObject* nearestActiveChild(const qm::GameObject& group, const qm::Vec3& from) {
  qm::GameObject* best = nullptr;
  float bestDistance = 0.0f;
  for (qm::Transform* child : group.transform().children()) {
    qm::GameObject& star = child->gameObject();
    if (!star.activeInHierarchy()) continue;  // taken
    const float d = (star.transform().position() - from).length();
    if (!best || d < bestDistance) best = &star, bestDistance = d;
  }
  return best;
}

bool never(const FlightDirector&, const FlightState&, float) { return false; }

// Type 8 is both the car chase and the police helicopter chase: a car is followed from a station behind it over the
// road, the helicopter level with it.
FlightGoal followChase(const qm::GameObject& target) {
  if (target.world().findOptionalComponent<FollowCar>("Mission")) return followpilot::stationBehind(target);
  return escortpilot::followVehicle(target);
}

// Once the person is aboard (flying back), the stars of the way back that are still to take, nearest first.
qm::GameObject* rescueStar(qm::World& world, const qm::Vec3& from) {
  const RescueHeli* rescue = rescueOf(world);
  if (!rescue || rescue->Step != RescueHeli::stepGoBack || !rescue->Star2) return nullptr;
  return nearestActiveChild(*rescue->Star2, from);
}

// The running storm mission's controller, on the placed template's "Mission".
TempestMain* stormOf(const qm::World& world) { return world.findOptionalComponent<TempestMain>("Mission"); }

bool bottlesWaiting(const TempestMain& storm) { return storm.Colis && storm.Colis->activeInHierarchy(); }

constexpr float kStormLandFrom = 120.0f;  // m from the bottles where the cruise up the mountain becomes the landing
constexpr float kStormClearance = 45.0f;  // m above the ground ahead on the way up: the flank rises in steps

// The beacon stands by the bottles: the pilot flies up the mountain as a cruise (which climbs before a slope rather
// than into it), lands there through the gusts and stays down, hands off, until the bottles are loaded (they vanish
// and the beacon moves on); then it holds over the next target as elsewhere.
FlightGoal landByBottles(const qm::GameObject& target) {
  const TempestMain* storm = stormOf(target.world());
  if (!storm || !bottlesWaiting(*storm)) return holdOver(target);
  const qm::Vec3 at = target.transform().position();
  const qm::GameObject* heli = target.world().find("Player");
  const qm::Vec3 off = heli ? at - heli->transform().position() : qm::Vec3();
  if (qm::Vec3(off.x, 0.0f, off.z).length() > kStormLandFrom)
    return FlightGoal::cruise(at, kStormClearance, kCruiseSpeed);
  return FlightGoal::land(at);
}

// Once the bottles are aboard, the stars still to take on the way back, nearest first.
qm::GameObject* stormStar(qm::World& world, const qm::Vec3& from) {
  const TempestMain* storm = stormOf(world);
  if (!storm || !storm->isFinnished || bottlesWaiting(*storm) || !storm->Star2) return nullptr;
  return nearestActiveChild(*storm->Star2, from);
}

// The running flying cow's controller.
FlyingCowMission* cowOf(const qm::World& world) { return world.findOptionalComponent<FlyingCowMission>("Mission"); }

// The cow: once in its slow zone, into the hover ring over it (the cow is hooked there); carrying it, over the
// drop place low enough that the cow, hanging some 12 m under the helicopter, is let down into the paddock.
FlightGoal cowHook(const qm::GameObject& target) {
  const FlyingCowMission* cow = cowOf(target.world());
  if (!cow) return holdOver(target);
  const qm::GameObject* mark = cow->CheckLadder.get();
  if (cow->Step == FlyingCowMission::stepSlowMode && mark && mark->activeInHierarchy()) {
    FlightGoal g = FlightGoal::hover(mark->transform().position(), 1.0f);
    g.altitude = mark->transform().position().y;
    g.speed = FlyingCowMission::kSlowSpeed;
    return g;
  }
  if (cow->Step == FlyingCowMission::stepCarry) {
    FlightGoal g = FlightGoal::hover(target.transform().position(), 18.0f);
    g.speed = kCruiseSpeed;
    return g;
  }
  return holdOver(target);
}

// Carrying the cow, the star pickups still to take, nearest first (they lie on the way to the paddock).
qm::GameObject* cowStar(qm::World& world, const qm::Vec3& from) {
  const FlyingCowMission* cow = cowOf(world);
  if (!cow || cow->Step != FlyingCowMission::stepCarry || cow->isFinnished) return nullptr;
  qm::GameObject* best = nullptr;
  float bestDistance = 0.0f;
  for (DockerBstar1* star : world.findObjectsOfType<DockerBstar1>()) {
    qm::GameObject& o = star->gameObject();
    if (!o.activeInHierarchy()) continue;  // taken
    const float d = (o.transform().position() - from).length();
    if (!best || d < bestDistance) best = &o, bestDistance = d;
  }
  return best;
}

const MissionBehaviour kDefault{"fly to the arrow's target", holdOver, never};

struct Row {
  int type;
  MissionBehaviour behaviour;
};
const Row kRows[] = {
    {Config::typeCheckpoint, {"checkpoint rings", throughRing, never}},
    {Config::typeTutorial, {"tutorial rings", throughRing, never}},
    {Config::typeRescueHeli, {"winch rescue", intoLadderMark, never, rescueStar}},
    {Config::typeTempest, {"storm pickup", landByBottles, never, stormStar}},
    // The boars' goal pad blinks from the start: the landing on it is the way; the land manoeuvre cruises above the
    // road's trees, clear of the boars, and the countdown leaves time for it.
    {Config::typePedestrian, {"boars on the road", holdOver, never}},
    {Config::typeFlyingCow, {"flying cow", cowHook, never, cowStar}},
    // The run to the accident is won by stopping near the wreck: the hover over it slows below 10 m/s some 25 m
    // out, inside the 30 m that count.
    {Config::typeRescue, {"timed run to an accident", holdOver, never}},
    // The crossing's pad blinks from the start: the landing cruises over the bridge well above the cars' roofs and
    // the deck, so it neither touches a car nor sinks into the gorge.
    {Config::typeDodge, {"bridge crossing", holdOver, never}},
    {Config::typeParcours, {"star course", holdOver, never, runspilot::nextStar}},
    {Config::typeParking, {"parking run", holdOver, never, runspilot::nextStar}},
    {Config::typeDemolitionCount,
     {"road clearing with rockets", demolitionpilot::aimAt, demolitionpilot::fireWhenAimed,
      demolitionpilot::nextObject}},
    {Config::typeBirds, {"herding", herding::herdApproach, never, herding::birdToScare}},
    {Config::typeCanadair, {"firefighting", firepilot::approach, firepilot::press, firepilot::aside}},
    {Config::typeWreck, {"magnet transport", cargoApproach, never, cargoAside}},
    {Config::typeDockerBoat, {"magnet unloading", cargoApproach, never, cargoAside}},
    {Config::typeRobberChase, {"robber chase", capturepilot::chaseCar, never}},
    {Config::typeSpotlightFind, {"night search", capturepilot::searchWithSpotlight, never}},
    {Config::typeNoEscapeRocket,
     {"gangsters with rockets", gangsterpilot::rocketAmbush, gangsterpilot::fireWhenAimed, gangsterpilot::nextCar}},
    {Config::typeNoEscapeMagnet,
     {"gangsters with the magnet", gangsterpilot::roadBlock, gangsterpilot::releaseOffRoad, gangsterpilot::nextCar}},
    {Config::typeNoEscape, {"gangsters with the ram", gangsterpilot::roadBlock, never, gangsterpilot::nextCar}},
    // The arrest takes its stars, then flies at the car the arrow points at; the search reads the radar instead.
    {Config::typeRadar, {"radar chase", radarpilot::approach, never, radarpilot::aside}},
    // The arrow points at the vehicle to keep up with; once the chase is rated it points at the pad, which blinks.
    {Config::typeFollowMe, {"keeping up with a car or the police helicopter", followChase, never}},
    {Config::typeEscortShip, {"keeping up with the boat", escortpilot::followVehicle, never}},
    {Config::typeTruck, {"deck landing", deckpilot::landOnDeck, never}},
};

}  // namespace

const MissionBehaviour& behaviourForType(int type) {
  for (const Row& r : kRows)
    if (r.type == type) return r.behaviour;
  return kDefault;
}
