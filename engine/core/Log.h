#pragma once
// The runtime's logger: timestamped lines to stderr, with the most recent lines kept in a ring buffer for the state
// dump. Safe to call from any thread (asset loads log from worker threads).

#include <string>
#include <string_view>
#include <vector>

namespace qm {

enum class LogLevel { Debug, Info, Warning, Error };

namespace log {

/// Writes one line: "[seconds since start] LEVEL text". Seconds are wall-clock seconds since the process started.
void write(LogLevel level, std::string_view text);
inline void debug(std::string_view text) { write(LogLevel::Debug, text); }
inline void info(std::string_view text) { write(LogLevel::Info, text); }
inline void warning(std::string_view text) { write(LogLevel::Warning, text); }
inline void error(std::string_view text) { write(LogLevel::Error, text); }

/// The last `count` lines (oldest first) as they were written, without the level prefix parsing.
std::vector<std::string> recent(std::size_t count = 200);

/// Lines below this level are dropped (kept neither on stderr nor in the ring). Default: Info.
void setMinimumLevel(LogLevel level);
/// When false, nothing goes to stderr (tests keep their output clean); the ring buffer still fills. Default: true.
void setEcho(bool echo);
/// Forgets every line kept so far (tests).
void clear();

}  // namespace log
}  // namespace qm
