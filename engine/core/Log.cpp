/*
 * Stamps, filters and stores log lines. write() drops lines below the minimum level, echoes the
 * rest to stderr when asked, and appends them to a bounded ring from which recent() copies the
 * tail. The settings and the ring sit in one LogState, used under its mutex.
 */
#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>
#include <deque>
#include <mutex>

namespace qm::log {
namespace {

constexpr std::size_t kRingSize = 400;

struct LogState {
  std::mutex mutex;
  std::deque<std::string> ring;
  LogLevel minimum = LogLevel::Info;
  bool echo = true;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

LogState& state() {
  // Built on first use, so logging works during static initialisation too; the start time for the
  // stamps is taken at that moment.
  static LogState s;
  return s;
}

const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "DEBUG";
    case LogLevel::Info: return "INFO";
    case LogLevel::Warning: return "WARN";
    case LogLevel::Error: return "ERROR";
  }
  return "?";
}

}  // namespace

void write(LogLevel level, std::string_view text) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (level < s.minimum) return;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - s.start).count();
  char prefix[48];
  std::snprintf(prefix, sizeof prefix, "[%9.3f] %-5s ", seconds, levelName(level));
  std::string line = prefix;
  line.append(text);
  if (s.echo) std::fprintf(stderr, "%s\n", line.c_str());
  s.ring.push_back(std::move(line));
  while (s.ring.size() > kRingSize) s.ring.pop_front();
}

std::vector<std::string> recent(std::size_t count) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  // Clamped so the start iterator cannot fall before begin(): asking for 500 with 400 lines kept
  // returns 400, and an empty ring returns nothing.
  const std::size_t n = std::min(count, s.ring.size());
  return {s.ring.end() - static_cast<std::ptrdiff_t>(n), s.ring.end()};
}

void setMinimumLevel(LogLevel level) {
  std::lock_guard lock(state().mutex);
  state().minimum = level;
}

void setEcho(bool echo) {
  std::lock_guard lock(state().mutex);
  state().echo = echo;
}

void clear() {
  std::lock_guard lock(state().mutex);
  state().ring.clear();
}

}  // namespace qm::log
