// Test entry point: keeps the runtime's log quiet on stderr (lines are still kept for tests that read them).
#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  qm::log::setEcho(false);
  return RUN_ALL_TESTS();
}
