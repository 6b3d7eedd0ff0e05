#pragma once
// What every benchmark program does first: read `[--seconds S] [--assets DIR] [--only TEXT]`, quiet the log and
// install the game's project settings. Returns false (after printing why) when the program should stop with status
// `exit`.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/assets/ProjectSettings.h"
#include "engine/core/Log.h"

namespace bench {

struct Setup {
  float seconds = 0.0f;  ///< s of game time to run
  std::string assets = QM_DEFAULT_ASSETS;
  std::string only;  ///< programs with several cases run only those whose name holds this (all when empty)
  int exit = 0;

  bool runs(const std::string& what) const { return only.empty() || what.find(only) != std::string::npos; }
};

inline bool setUp(int argc, char** argv, const char* name, Setup& s) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--seconds" && i + 1 < argc) {
      s.seconds = std::strtof(argv[++i], nullptr);
    } else if (a == "--assets" && i + 1 < argc) {
      s.assets = argv[++i];
    } else if (a == "--only" && i + 1 < argc) {
      s.only = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--seconds S] [--assets DIR] [--only TEXT]\n", name);
      s.exit = 2;
      return false;
    }
  }
  qm::log::setEcho(false);
  qm::ProjectSettings project;
  std::string error;
  if (!qm::ProjectSettings::load(s.assets + "/project.json", project, error)) {
    std::fprintf(stderr, "%s: %s\n", name, error.c_str());
    s.exit = 1;
    return false;
  }
  qm::ProjectSettings::install(project);
  return true;
}

}  // namespace bench
