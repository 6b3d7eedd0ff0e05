/*
 * Collects data errors from any thread, either into the reporting thread's innermost capture or
 * into one mutex-guarded record shared by the process. Captures form a per-thread stack linked
 * through outer_, so they must end in reverse order of creation.
 */
#include "engine/core/DataErrors.h"

#include <mutex>
#include <set>

#include "engine/core/Log.h"

namespace qm {
namespace {

struct Reports {
  std::mutex mutex;
  std::optional<std::string> first;
  std::set<std::string> seen;  // a fault met again (each object that uses a broken file) is logged once
};

constexpr std::size_t kMaxRemembered = 1000;

thread_local DataErrorCapture* tCapture = nullptr;

Reports& reports() {
  static Reports r;
  return r;
}

}  // namespace

DataErrorCapture::DataErrorCapture() : outer_(tCapture) { tCapture = this; }

DataErrorCapture::~DataErrorCapture() { tCapture = outer_; }

void reportDataError(const std::string& reason) {
  if (tCapture) {
    if (!tCapture->first_) tCapture->first_ = reason;
    return;
  }
  Reports& r = reports();
  {
    std::lock_guard lock(r.mutex);
    if (!r.first) r.first = reason;
    if (r.seen.count(reason)) return;
    // Once 1000 distinct reasons are remembered, a new one is still logged, but so is each repeat
    // of it.
    if (r.seen.size() < kMaxRemembered) r.seen.insert(reason);
  }
  // Logging happens after the lock is released, so other reporters don't wait for it.
  log::error(reason);
}

std::optional<std::string> firstDataError() {
  Reports& r = reports();
  std::lock_guard lock(r.mutex);
  return r.first;
}

void clearDataErrors() {
  Reports& r = reports();
  std::lock_guard lock(r.mutex);
  r.first.reset();
  r.seen.clear();
}

}  // namespace qm
