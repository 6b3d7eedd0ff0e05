// Input scripts: what a line must look like, and an axis a script holds and then lets go of.
#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/input/InputSystem.h"

namespace qm {
namespace {

TEST(ScriptedInputTest, AxisLinesTakeAValueOrRelease) {
  struct Case {
    const char* line;
    const char* error;  // "" when the line is accepted
  };
  const Case cases[] = {
      {"1 axis Horizontal 0.5", ""},
      {"1 axis Horizontal release", ""},
      {"1 axis Horizontal", "script:1: expected: axis NAME VALUE|release"},
      {"1 axis Horizontal let-go", "script:1: expected: axis NAME VALUE|release"},
      {"1 axis Horizontal nan", "script:1: expected: axis NAME VALUE|release"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<ScriptedEvent> events;
    std::string error;
    EXPECT_EQ(parseInputScript(c.line, "script", events, error), std::string(c.error).empty());
    EXPECT_EQ(error, c.error);
  }
}

TEST(ScriptedInputTest, AReleasedAxisFollowsItsKeysAgain) {
  InputState::instance().reset();
  World world;
  InputSystem& input = world.addSystem(std::make_unique<InputSystem>());
  std::vector<ScriptedEvent> events;
  std::string error;
  // D is held throughout; the script holds the axis left, then lets it go.
  ASSERT_TRUE(
      parseInputScript("0 key D down\n0 axis Horizontal -0.5\n0.5 axis Horizontal release\n", "script", events, error))
      << error;
  input.setScript(events);
  for (int i = 0; i < 20; ++i) world.frame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(Input::getAxisRaw("Horizontal"), -0.5f) << "held by the script, whatever the keys do";
  for (int i = 0; i < 30; ++i) world.frame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(Input::getAxisRaw("Horizontal"), 1.0f) << "released: D drives it again";
  InputState::instance().reset();
}

}  // namespace
}  // namespace qm
