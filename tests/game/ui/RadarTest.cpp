// The radar: where a tracked object shows on the disc, when the beam reveals it and how it fades in each mode, the
// marker queues, and the proximity beeper's refresh period and beep.

#include <gtest/gtest.h>

#include <string>

#include "../flight/FlightWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/pilot/RadarBehaviour.h"
#include "game/ui/BlipController.h"
#include "game/ui/RadarController.h"
#include "game/ui/RadarGeometry.h"
#include "game/ui/RadarModes.h"
#include "game/ui/TrackedObject.h"
#include "game/ui/playerRadar.h"

namespace {

TEST(RadarGeometryTest, PlacesObjectsOnTheDiscByBearingAndDistance) {
  struct Case {
    const char* what;
    qm::Vec3 offset;  // m from the centre
    bool fixed;       // north-up display
    float heading;    // degrees, the centre's yaw
    bool inRange;
    float h, l, angle;
  };
  const Case cases[] = {
      // Half the range due east: halfway to the right edge, angle 0.
      {"east", {20, 0, 0}, true, 0, true, 1.25f, 0.0f, 0.0f},
      // Due north: straight up, angle 90.
      {"north", {0, 0, 20}, true, 0, true, 0.0f, 1.25f, 90.0f},
      {"west", {-20, 0, 0}, true, 0, true, -1.25f, 0.0f, 180.0f},
      {"south", {0, 0, -20}, true, 0, true, 0.0f, -1.25f, 270.0f},
      // North-west, between the axes.
      {"north-west", {-20, 0, 20}, true, 0, true, -1.25f, 1.25f, 135.0f},
      // Heights never count: far above, still half the range north.
      {"north, 300 m higher", {0, 300, 20}, true, 0, true, 0.0f, 1.25f, 90.0f},
      // Exactly at the range edge: hidden.
      {"at the range edge", {40, 0, 0}, true, 0, false, 0, 0, 0},
      {"just inside the edge", {0, 0, -39.9f}, true, 0, true, 0.0f, -2.49375f, 270.0f},
      // The display turned with a heading of 90 (east): what lies east shows straight up.
      {"east, heading 90", {20, 0, 0}, false, 90, true, 0.0f, 1.25f, 90.0f},
      {"north, heading 90", {0, 0, 20}, false, 90, true, -1.25f, 0.0f, 180.0f},
      // The heading is ignored while the display is north-up.
      {"east, heading 90 but north-up", {20, 0, 0}, true, 90, true, 1.25f, 0.0f, 0.0f},
  };
  const qm::Vec3 centre(100, 50, -30);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const BlipPlacement p = RadarGeometry::place(centre, centre + c.offset, 40.0f, c.fixed, c.heading);
    ASSERT_EQ(p.inRange, c.inRange);
    if (!c.inRange) continue;
    EXPECT_NEAR(p.h, c.h, 1e-3f);
    EXPECT_NEAR(p.l, c.l, 1e-3f);
    EXPECT_NEAR(p.angle, c.angle, 1e-2f);
    EXPECT_GE(p.angle, 0.0f);
    EXPECT_LT(p.angle, 360.0f);
  }
}

TEST(RadarGeometryTest, AnObjectAtTheCentreSitsAtTheCentre) {
  const BlipPlacement p = RadarGeometry::place({5, 0, 5}, {5, 10, 5}, 40.0f, true, 0.0f);
  ASSERT_TRUE(p.inRange);
  EXPECT_EQ(p.h, 0.0f);
  EXPECT_EQ(p.l, 0.0f);
}

// The test pilot reads the radar back onto the map: a blip placed by the radar is where its object stands.
TEST(RadarGeometryTest, TheMapPointOfABlipIsItsObject) {
  const qm::Vec3 centre(-300, 80, 150);
  const qm::Vec3 offsets[] = {{250, 0, 0}, {0, -40, 410}, {-333, 0, -120}, {10, 0, -599}};
  for (const qm::Vec3& o : offsets) {
    const BlipPlacement p = RadarGeometry::place(centre, centre + o, 600.0f, true, 0.0f);
    ASSERT_TRUE(p.inRange);
    const qm::Vec3 back = radarpilot::blipOnMap(centre, p.h, p.l, 600.0f);
    EXPECT_NEAR(back.x, centre.x + o.x, 0.05f);
    EXPECT_NEAR(back.z, centre.z + o.z, 0.05f);
  }
}

TEST(PlayerRadarTest, TheRefreshPeriodShortensAsTheTargetComesCloser) {
  struct Case {
    const char* what;
    float distance;  // m, on a 40 m radar, minblip 0.2 s, maxblip 2 s
    float period;    // s
  };
  const Case cases[] = {
      {"half the range", 20.0f, 1.0f},
      {"at the edge", 40.0f, 2.0f},
      {"beyond the range: capped", 400.0f, 2.0f},
      {"very close: the shortest period", 1.0f, 0.2f},
      {"at a tenth of the range: just at the shortest", 4.0f, 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(playerRadar::period(c.distance, 40.0f, 0.2f, 2.0f), c.period, 1e-5f);
  }
}

// A radar centred on "Main Camera" at the origin, north-up, with a beam the tests turn by hand (BeamSpeed 0).
class RadarWorld : public flighttest::FlightWorld {
 protected:
  void SetUp() override {
    FlightWorld::SetUp();
    if (HasFatalFailure()) return;
    camera_ = world_->find("Main Camera");
    radarObject_ = &world_->createObject("Radar");
    radarObject_->setActive(false);
    radar_ = &radarObject_->addComponent<RadarController>();
    radar_->BeamSpeed = 0.0f;
    beam_ = &world_->createObject("Beam");
    beam_->transform().setParent(&radarObject_->transform(), false);
    radar_->Beam = beam_;
    radarObject_->setActive(true);
  }

  /// The beam's own angle about the display's axis, degrees.
  void beamAt(float degrees) { beam_->transform().setLocalEulerAngles({0.0f, 0.0f, degrees}); }

  /// A marked object at `position`; its marker queues itself at its first frame.
  TrackedObject& marked(const std::string& name, const qm::Vec3& position, float size = 1.0f) {
    qm::GameObject& o = world_->createObject(name);
    o.transform().setPosition(position);
    TrackedObject& m = o.addComponent<TrackedObject>();
    m.BlipSize = size;
    return m;
  }

  qm::GameObject* blipOf(const TrackedObject& m) {
    const RadarController::BlipContainer* c = radar_->containerOf(m.gameObject());
    return c ? c->blip.get() : nullptr;
  }

  int blipChildren() const {
    int n = 0;
    for (qm::Transform* t : radarObject_->transform().children())
      if (t->gameObject().getComponent<BlipController>()) ++n;
    return n;
  }

  qm::GameObject* camera_ = nullptr;
  qm::GameObject* radarObject_ = nullptr;
  RadarController* radar_ = nullptr;
  qm::GameObject* beam_ = nullptr;
};

TEST_F(RadarWorld, TheBeamTurnsClockwiseOnTheDiscByBeamSpeedEachStep) {
  radar_->BeamSpeed = 5.0f;
  beamAt(20.0f);
  steps(3);
  EXPECT_NEAR(radar_->beamAngle(), 5.0f, 1e-3f);
  steps(2);  // through 0: the angle wraps to the top of the range
  EXPECT_NEAR(radar_->beamAngle(), 355.0f, 1e-3f);
}

TEST_F(RadarWorld, RealisticBlipsWaitForTheBeamThenFlashAndFade) {
  TrackedObject& north = marked("North", {0, 0, 20}, 1.5f);  // angle 90
  beamAt(100.0f);                                            // above it: the beam has not reached it yet
  steps(3);
  qm::GameObject* blip = blipOf(north);
  ASSERT_NE(blip, nullptr);
  EXPECT_FALSE(blip->activeSelf()) << "revealed before the beam passed it";

  beamAt(80.0f);  // the beam has passed below its angle: revealed in the next frame
  steps(1);
  ASSERT_TRUE(blip->activeSelf());
  EXPECT_NEAR(blip->transform().localPosition().y, 1.25f, 1e-3f);
  EXPECT_NEAR(blip->transform().localScale().x, 2.0f, 1e-5f) << "a revealed blip is stretched";
  BlipController& bc = *blip->getComponent<BlipController>();
  EXPECT_EQ(bc.color.a, 1.0f);

  // No refresh from here on: the beam stands above the blip again.
  beamAt(100.0f);
  north.transform().setPosition({20, 0, 0});  // moved: a realistic blip stays where it was last seen
  seconds(0.06f);
  EXPECT_NEAR(blip->transform().localScale().x, 2.0f, 1e-5f) << "still stretched after 0.06 s";
  EXPECT_EQ(bc.color.a, 1.0f);
  seconds(0.08f);
  EXPECT_NEAR(blip->transform().localScale().x, 1.5f, 1e-5f) << "takes its BlipSize after 0.1 s";
  EXPECT_NEAR(blip->transform().localScale().y, 1.5f, 1e-5f);
  EXPECT_NEAR(bc.color.a, 0.95f, 1e-5f) << "one fade step after 0.1 s";
  seconds(1.2f);
  EXPECT_LT(bc.color.a, 0.6f) << "keeps fading about every 0.1 s";
  EXPECT_GT(bc.color.a, 0.4f);
  EXPECT_NEAR(blip->transform().localPosition().x, 0.0f, 1e-3f);
  EXPECT_NEAR(blip->transform().localPosition().y, 1.25f, 1e-3f);
}

TEST_F(RadarWorld, RealtimeBlipsFollowTheirObjectWhateverTheBeam) {
  radar_->RadarMode = static_cast<int>(RadarModes::Realtime);
  TrackedObject& m = marked("Car", {0, 0, 20});
  beamAt(100.0f);  // would hold a realistic blip back
  steps(2);
  qm::GameObject* blip = blipOf(m);
  ASSERT_NE(blip, nullptr);
  ASSERT_TRUE(blip->activeSelf());
  m.transform().setPosition({-20, 0, 0});
  steps(1);
  EXPECT_NEAR(blip->transform().localPosition().x, -1.25f, 1e-3f);
  EXPECT_NEAR(blip->transform().localPosition().y, 0.0f, 1e-3f);
  seconds(1.0f);
  EXPECT_EQ(blip->getComponent<BlipController>()->color.a, 1.0f) << "realtime blips do not fade";
  EXPECT_EQ(blip->transform().localScale().x, 1.0f) << "nor stretch";

  // Out of range: hidden, and back as soon as it returns.
  m.transform().setPosition({0, 0, 45});
  steps(1);
  EXPECT_FALSE(blip->activeSelf());
  m.transform().setPosition({0, 0, 10});
  steps(1);
  EXPECT_TRUE(blip->activeSelf());
}

TEST_F(RadarWorld, BlipsRefreshOncePerRefreshPeriod) {
  radar_->RadarSpeed = 0.5f;
  TrackedObject& m = marked("North", {0, 0, 20});
  beamAt(0.0f);  // below every angle: each refresh reveals the blip at once
  // A refresh reveals the blip again: it shows, or its faded opacity comes back to full.
  int reveals = 0;
  bool wasShown = false;
  float lastAlpha = 1.0f;
  for (int i = 0; i < 150; ++i) {  // 3 s
    steps(1);
    qm::GameObject* blip = blipOf(m);
    if (!blip) continue;
    const float alpha = blip->getComponent<BlipController>()->color.a;
    if ((blip->activeSelf() && !wasShown) || alpha > lastAlpha) ++reveals;
    wasShown = blip->activeSelf();
    lastAlpha = alpha;
  }
  EXPECT_GE(reveals, 5);
  EXPECT_LE(reveals, 6);
}

TEST_F(RadarWorld, AMarkerRegisteredTwiceHasOneBlip) {
  TrackedObject& m = marked("Car", {0, 0, 20});
  steps(1);
  m.TrackObject();
  m.TrackObject();
  steps(2);
  EXPECT_EQ(radar_->trackedObjects.size(), 1u);
  EXPECT_EQ(blipChildren(), 1);
}

TEST_F(RadarWorld, RemovedAndDestroyedMarkersLoseTheirBlips) {
  TrackedObject& kept = marked("Kept", {0, 0, 10});
  TrackedObject& removed = marked("Removed", {0, 0, 20});
  TrackedObject& destroyed = marked("Destroyed", {0, 0, 30});
  steps(2);
  ASSERT_EQ(radar_->trackedObjects.size(), 3u);
  removed.DoNotTrackObject();
  world_->destroy(&destroyed.gameObject());
  steps(2);
  ASSERT_EQ(radar_->trackedObjects.size(), 1u);
  EXPECT_EQ(radar_->trackedObjects.front().trackedObject.get(), &kept.gameObject());
  EXPECT_EQ(blipChildren(), 1);
}

TEST_F(RadarWorld, BlipsTakeTheMarkersColourOrTheRadarsDefault) {
  TrackedObject& plain = marked("Plain", {0, 0, 10});
  TrackedObject& red = marked("Red", {0, 0, 20});
  red.OverrideBlipColor = true;
  red.OverrideColor = {1, 0, 0, 1};
  radar_->DefaultBlipColor = {0, 255, 51, 255};
  steps(2);
  const qm::Color p = blipOf(plain)->getComponent<BlipController>()->color;
  EXPECT_NEAR(p.g, 1.0f, 1e-6f);
  EXPECT_NEAR(p.b, 0.2f, 1e-6f);
  EXPECT_EQ(p.r, 0.0f);
  const qm::Color r = blipOf(red)->getComponent<BlipController>()->color;
  EXPECT_EQ(r.r, 1.0f);
  EXPECT_EQ(r.g, 0.0f);
}

TEST_F(RadarWorld, ABlipOfEachShapeComesFromItsTemplate) {
  struct Case {
    int type;
    const char* sprite;
  };
  const Case cases[] = {{0, "UI/radar_dot"},    {1, "UI/radar_diamond"},  {2, "UI/radar_x"},
                        {3, "UI/radar_square"}, {4, "UI/radar_triangle"}, {9, "UI/radar_dot"}};
  int i = 0;
  for (const Case& c : cases) {
    TrackedObject& m = marked("Shape" + std::to_string(i), {0, 0, 5.0f + i});
    m.BlipType = c.type;
    steps(1);
    SCOPED_TRACE(c.type);
    ASSERT_NE(blipOf(m), nullptr);
    EXPECT_EQ(std::string(blipOf(m)->getComponent<BlipController>()->sprite), c.sprite);
    ++i;
  }
}

TEST_F(RadarWorld, TheBeeperSetsTheRefreshPeriodAndBeepsOnlyWithinRange) {
  radarObject_->setActive(false);
  radar_->copterradar = true;
  playerRadar& beeper = radarObject_->addComponent<playerRadar>();
  qm::AudioSource& sfx = radarObject_->addComponent<qm::AudioSource>();
  sfx.playOnAwake = false;
  qm::GameObject& car = world_->createObject("Car");
  car.transform().setPosition({0, 0, 20});
  beeper.car = &car;
  radarObject_->setActive(true);
  steps(2);
  EXPECT_EQ(beeper.maxdist, 40.0f);
  EXPECT_NEAR(radar_->RadarSpeed, 1.0f, 1e-4f) << "half the range: a 1 s period";
  EXPECT_NEAR(sfx.volume, 0.1f, 1e-6f);
  beeper.sfxRadar();
  EXPECT_GT(sfx.voiceCount(), 0) << "a target within range beeps";

  sfx.stop();
  car.transform().setPosition({0, 0, 80});
  steps(1);
  EXPECT_NEAR(radar_->RadarSpeed, 2.0f, 1e-4f);
  beeper.sfxRadar();
  EXPECT_EQ(sfx.voiceCount(), 0) << "silent at or beyond range";
}

}  // namespace
