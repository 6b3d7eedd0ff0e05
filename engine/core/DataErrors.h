#pragma once
// Bad game data met while the game runs: a scene or template file that does not build, a terrain, mesh, texture or
// material file that is missing or broken, a partner the data promised and does not give. Game and engine code
// report it here instead of going on with half a world; the app ends the run at the end of the frame (headless: exit
// status 3 with the reason on stderr) or shows the reason on screen (windowed). Safe to call from any thread
// (background loads report from worker threads).
//
//   if (!heli) return qm::reportDataError("no helicopter model could be loaded (" + why + ")");

#include <optional>
#include <string>

namespace qm {

/// Records a data error and logs it (one error line; the same reason again is not logged again). The first report
/// of a run is the one the app shows; later ones are logged only.
void reportDataError(const std::string& reason);
/// The first data error reported since the start (or the last clear), if any.
std::optional<std::string> firstDataError();
/// Forgets every report (tests; a tool that goes on after a bad file).
void clearDataErrors();

/// While one lives on a thread, data errors reported on that thread are kept in it instead of ending the run, and
/// are not logged: for a load whose failure the caller handles itself (a mission template that is missing or broken
/// only cancels its mission). Captures nest; the innermost one takes the report.
class DataErrorCapture {
 public:
  DataErrorCapture();
  ~DataErrorCapture();
  DataErrorCapture(const DataErrorCapture&) = delete;
  DataErrorCapture& operator=(const DataErrorCapture&) = delete;
  /// The first data error reported on this thread while this capture was the innermost one.
  const std::optional<std::string>& first() const { return first_; }

 private:
  friend void reportDataError(const std::string& reason);
  std::optional<std::string> first_;
  DataErrorCapture* outer_ = nullptr;
};

}  // namespace qm
