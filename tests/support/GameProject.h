#pragma once
// Installs the game's own project settings (layers, tags, collision matrix, gravity, step) for a test, so that the
// game's templates and scenes load as they do in the game. Use as ASSERT_TRUE(installGameProject()).

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/ProjectSettings.h"

namespace qm::test {

inline testing::AssertionResult installGameProject() {
  ProjectSettings project;
  std::string error;
  if (!ProjectSettings::load(std::string(QM_DEFAULT_ASSETS) + "/project.json", project, error))
    return testing::AssertionFailure() << error;
  ProjectSettings::install(project);
  return testing::AssertionSuccess();
}

}  // namespace qm::test
