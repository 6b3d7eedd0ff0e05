// The content check: every asset address field of every scene and template is resolved against the data folder,
// by its kind, also inside lists and structs; a bad address is one clear line naming the file, the object, the
// field and what was looked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/ContentCheck.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/TypeRegistry.h"
#include "support/TempDir.h"

namespace qm {
namespace {

struct Leg {
  SceneAddress scene;
};

// A component with address fields of the kinds the engine's own components do not have.
class Itinerary : public Component {
 public:
  std::vector<TemplateAddress> stops;
  Leg last;
  FontName font;
};

}  // namespace
QM_STRUCT(Leg) { type.field("scene", &Leg::scene); }
QM_COMPONENT(Itinerary, Component) {
  type.field("stops", &Itinerary::stops);
  type.field("last", &Itinerary::last);
  type.field("font", &Itinerary::font);
}
namespace {

bool hasLine(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

TEST(ContentCheckTest, EveryBadAddressOfTheFixtureIsReportedAndNoGoodOne) {
  const ContentReport report = checkContent(std::string(QM_TEST_ASSETS) + "/content");
  EXPECT_EQ(report.scenes, 1u);
  EXPECT_EQ(report.templates, 1u);
  const char* expected[] = {
      // the template itself, and its instance in the scene
      "templates/Props/Lamp.json: Lamp: MeshRenderer.mesh names the mesh 'lamp', which does not exist (a built-in "
      "primitive or meshes/lamp.obj)",
      "templates/Props/Lamp.json: Lamp: AudioSource.clip names the sound 'hum', which does not exist (sounds/hum.wav)",
      "scenes/Yard.json: Lamp: MeshRenderer.mesh names the mesh 'lamp'",
      "scenes/Yard.json: Lamp: AudioSource.clip names the sound 'hum'",
      // one per kind on Wreck
      "scenes/Yard.json: Wreck: MeshRenderer.material names the material 'Rust', which does not exist "
      "(materials/Rust.json)",
      "scenes/Yard.json: Wreck: UIImage.texture names the texture 'signs/none', which does not exist "
      "(textures/signs/none.png or textures/signs/none.jpg or textures/signs/none.tga)",
      "scenes/Yard.json: Wreck: Terrain.heightmap names the data file 'terrain/hills.qmhf'",
  };
  for (const char* line : expected) EXPECT_TRUE(hasLine(report.problems, line)) << line;
  EXPECT_EQ(report.problems.size(), std::size(expected)) << "nothing on Shed or its Crate, whose addresses resolve";
  EXPECT_FALSE(hasLine(report.problems, "Shed"));
}

TEST(ContentCheckTest, AddressesInListsAndStructsAndOfEveryKindAreResolved) {
  test::TempDir dir;
  dir.write("templates/Stops/Mill.json", R"({"object": {"name": "Mill"}})");
  dir.write("scenes/Harbour.json", R"({"objects": []})");
  dir.write("gui/Fonts.json", R"({"families": [{"name": "Default", "regular": []}, {"name": "Arabic"}]})");
  struct Row {
    const char* what;
    const char* fields;   // of the Itinerary component
    const char* problem;  // part of the one line expected, or "" for none
  };
  const Row rows[] = {
      {"all good (a scene name in another case)",
       R"("stops": ["Stops/Mill"], "last": {"scene": "harbour"}, "font": "Arabic")", ""},
      {"a bad list entry names its index", R"("stops": ["Stops/Mill", "Stops/Forge"])",
       "Itinerary.stops[1] names the template 'Stops/Forge', which does not exist (templates/Stops/Forge.json)"},
      {"a struct member", R"("last": {"scene": "Desert"})", "Itinerary.last.scene names the scene 'Desert'"},
      {"a font family", R"("font": "Klingon")",
       "names the font 'Klingon', which does not exist (a family of gui/Fonts.json)"},
      {"an address that climbs out of the folder", R"("stops": ["../Stops/Mill"])",
       "names the template '../Stops/Mill'"},
      {"empty means none", R"("stops": [""], "font": "")", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    dir.write(
        "scenes/Trip.json",
        std::string(R"({"objects": [{"name": "Plan", "components": [{"type": "Itinerary", )") + r.fields + "}]}]}");
    const ContentReport report = checkContent(dir.str());
    if (*r.problem == '\0') {
      EXPECT_TRUE(report.problems.empty()) << report.problems.front();
    } else {
      ASSERT_EQ(report.problems.size(), 1u);
      EXPECT_NE(report.problems[0].find(std::string("scenes/Trip.json: Plan: ")), std::string::npos)
          << report.problems[0];
      EXPECT_NE(report.problems[0].find(r.problem), std::string::npos) << report.problems[0];
    }
  }
}

}  // namespace
}  // namespace qm
