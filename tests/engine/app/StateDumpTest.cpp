// Class statics of component types in the state dump: under "statics" by type and name, and with the instance
// fields of the player's component.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/DumpSections.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace qm {
namespace {

// One instance field beside three statics of different kinds (a switch, a list of addresses, an
// object reference), so the test covers how each is written out.
class Weather : public Behaviour {
 public:
  float fogDensity = 0.001f;
  static inline bool changeFog = false;
  static inline std::vector<MaterialAddress> published;
  static inline Ref<GameObject> sun;
};

}  // namespace
QM_COMPONENT(Weather, Behaviour) {
  type.field("fogDensity", &Weather::fogDensity);
  type.staticField("changeFog", &Weather::changeFog);
  type.staticField("published", &Weather::published);
  type.staticField("sun", &Weather::sun);
}
namespace {

TEST(StateDumpTest, ClassStaticsAreDumpedByTypeAndWithThePlayersFields) {
  World world;
  GameObject& player = world.createObject("Player");
  player.addComponent<Weather>();
  // Statics belong to the class, so they are set without going through the player's component.
  Weather::changeFog = true;
  Weather::published = {"Sky/Storm"};
  Weather::sun = &world.createObject("Sun");
  const nlohmann::json dumped = dump::build(world, "", "Player", "Weather");
  const nlohmann::json& statics = dumped["statics"]["Weather"];
  EXPECT_EQ(statics["changeFog"], true);
  EXPECT_EQ(statics["published"], nlohmann::json::array({"Sky/Storm"}));
  // A reference is dumped as the name of its object.
  EXPECT_EQ(statics["sun"], "Sun");
  EXPECT_EQ(statics.size(), 3u) << "instance fields are not statics";
  // The player's section mixes both kinds: the static changeFog stands beside the instance's
  // fogDensity.
  EXPECT_EQ(dumped["player"]["changeFog"], true);
  EXPECT_FLOAT_EQ(dumped["player"]["fogDensity"].get<float>(), 0.001f);
  // Statics are registered apart from fields, so the field lookup must not find one.
  const TypeInfo* info = TypeRegistry::instance().find("Weather");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->findField("changeFog"), nullptr) << "a static is not set from scene data";
  // The static outlives this test's local world, so the reference is dropped before the world and
  // its Sun go.
  Weather::sun = nullptr;
}

}  // namespace
}  // namespace qm
