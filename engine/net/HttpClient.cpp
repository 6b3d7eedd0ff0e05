/*
 * Runs HTTP GETs on one worker thread and hands the results back to whichever thread polls. get()
 * stores the callback under a new id and queues a transfer; the worker takes it, drives it through
 * a curl multi handle and puts the outcome in a list that poll() empties. The callback map decides
 * what is delivered: a result whose id is no longer in it is dropped. The two sides meet only in
 * the lists behind the mutex, while the transfers in progress belong to the worker alone.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace qm {
namespace {

// curl_global_init is not safe to race with other threads' first curl calls; the first client does it once.
void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) log::error("libcurl did not start; HTTP requests fail");
  });
}

// Rounds up, so 0.0015 s becomes 2 ms, and stops at 3.6e6 ms (one hour), which fits a 32-bit long.
// The result is never 0, because curl takes a zero total timeout as no limit.
long curlTimeoutMs(const HttpRequest& r) {
  const float ms = std::ceil(r.timeout * 1000.0f);
  return ms >= 1.0f ? static_cast<long>(std::min(ms, 3.6e6f)) : 1L;  // a NaN or non-positive timeout: at once
}

// rfind() from position 0 can match only at the very start, which makes this a prefix test.
bool httpUrl(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

}  // namespace

struct HttpClient::Impl {
  // One transfer, owned by the worker from the moment it is picked up.
  struct Transfer {
    RequestId id = 0;
    HttpRequest request;
    CURL* easy = nullptr;
    std::string body;
    // Set by write() so that finish() can tell the size cap from other write errors.
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};
  };
  struct Done {
    RequestId id = 0;
    HttpResponse response;
  };

  // Guards the lists, the callback map, nextId and stopping below. It is not held while curl works
  // or while callbacks run.
  mutable std::mutex mutex;
  std::deque<std::unique_ptr<Transfer>> queued;  // started, not yet picked up by the worker
  std::vector<RequestId> cancelled;              // for the worker to stop
  std::deque<Done> done;                         // for poll()
  std::map<RequestId, Callback> callbacks;       // every request started and neither delivered nor cancelled
  RequestId nextId = 1;
  bool stopping = false;

  // Made before the worker starts and freed after it has been joined. Null means curl did not
  // start, and get() then answers with an error.
  CURLM* multi = nullptr;
  std::thread worker;

  void run();
  void start(std::unique_ptr<Transfer> t, std::map<CURL*, std::unique_ptr<Transfer>>& running);
  HttpResponse finish(Transfer& t, CURLcode code);
  // curl_multi_wakeup() may be called from another thread, unlike the other multi calls. If the
  // worker is not asleep yet, its next curl_multi_poll() returns at once, so work queued just
  // before the sleep is not held up.
  void wake() {
    if (multi) curl_multi_wakeup(multi);
  }

  static std::size_t write(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // With a cap of 65536 and 65000 bytes held, a block of 1000 is refused whole; a body of
    // exactly 65536 passes.
    if (t.body.size() + n > t.request.maxBytes) {
      t.tooLarge = true;
      return 0;  // aborts the transfer (CURLE_WRITE_ERROR)
    }
    t.body.append(data, n);
    return n;
  }
};

// Worker thread only. Sets up the curl handle and moves the transfer into running; if no handle
// can be made, the error goes to done like any other result.
void HttpClient::Impl::start(std::unique_ptr<Transfer> t, std::map<CURL*, std::unique_ptr<Transfer>>& running) {
  CURL* e = curl_easy_init();
  if (!e) {
    std::lock_guard lock(mutex);
    done.push_back({t->id, {HttpError::Transfer, 0, {}, "libcurl could not make a transfer"}});
    return;
  }
  t->easy = e;
  const long timeoutMs = curlTimeoutMs(t->request);
  curl_easy_setopt(e, CURLOPT_URL, t->request.url.c_str());
  curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);  // the worker thread must not get SIGALRM for name look-ups
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
  // Set as well because curl's own connect limit of 300 s would otherwise cut off requests with a
  // longer timeout.
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
#if LIBCURL_VERSION_NUM >= 0x075500
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
#else
  curl_easy_setopt(e, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
  // A body announced as too large is refused before it is read; one that is not announced is cut in write().
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->request.maxBytes));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::write);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
  curl_easy_setopt(e, CURLOPT_USERAGENT, "Quenmarsh");
  curl_multi_add_handle(multi, e);
  // Keyed by handle, since curl's completion messages name only that. The move leaves the Transfer
  // itself where it is, so the pointers given to curl for the body and the error text stay valid.
  running.emplace(e, std::move(t));
}

// Turns curl's result into a response. The easy handle must still be alive, as the status is read
// from it.
HttpResponse HttpClient::Impl::finish(Transfer& t, CURLcode code) {
  HttpResponse r;
  // curl may leave the error buffer empty; its general text for the code is used then.
  const std::string detail = t.error[0] ? t.error : curl_easy_strerror(code);
  // Any complete reply counts as success here, a 404 included; callers judge the status through
  // ok().
  if (code == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status = static_cast<int>(status);
    r.body = std::move(t.body);
    return r;
  }
  // Tested first because a body cut by write() arrives as a plain write error, which would end up
  // as Transfer.
  if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    r.error = HttpError::TooLarge;
    r.message = "the reply is larger than " + std::to_string(t.request.maxBytes) + " bytes";
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    r.error = HttpError::Timeout;
    r.message = "no complete reply within " + std::to_string(curlTimeoutMs(t.request)) + " ms (" + detail + ")";
  } else if (code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST ||
             code == CURLE_COULDNT_RESOLVE_PROXY) {
    r.error = HttpError::Connect;
    r.message = "no connection: " + detail;
  } else if (code == CURLE_URL_MALFORMAT || code == CURLE_UNSUPPORTED_PROTOCOL) {
    r.error = HttpError::BadUrl;
    r.message = "not a URL that can be fetched: " + detail;
  } else {
    r.error = HttpError::Transfer;
    r.message = "the exchange failed: " + detail;
  }
  r.message = t.request.url + ": " + r.message;
  return r;
}

// The worker's loop: take new work and cancels, let curl advance, collect what finished, sleep.
// The lists are swapped out under the lock, so get(), cancel() and poll() wait only briefly.
void HttpClient::Impl::run() {
  std::map<CURL*, std::unique_ptr<Transfer>> running;
  for (;;) {
    std::deque<std::unique_ptr<Transfer>> starting;
    std::vector<RequestId> stops;
    {
      std::lock_guard lock(mutex);
      if (stopping) break;
      starting.swap(queued);
      stops.swap(cancelled);
    }
    for (auto& t : starting) start(std::move(t), running);
    // Ids that match nothing are normal: the request may have finished, or been cancelled while
    // still queued.
    for (RequestId id : stops)
      for (auto it = running.begin(); it != running.end(); ++it)
        if (it->second->id == id) {
          curl_multi_remove_handle(multi, it->first);
          curl_easy_cleanup(it->first);
          running.erase(it);
          break;
        }

    int active = 0;
    curl_multi_perform(multi, &active);
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
      if (m->msg != CURLMSG_DONE) continue;
      auto it = running.find(m->easy_handle);
      if (it == running.end()) continue;
      // The result and the id are read before the calls below, which invalidate the message, free
      // the handle and destroy the transfer.
      HttpResponse r = finish(*it->second, m->data.result);
      const RequestId id = it->second->id;
      curl_multi_remove_handle(multi, it->first);
      curl_easy_cleanup(it->first);
      running.erase(it);
      std::lock_guard lock(mutex);
      done.push_back({id, std::move(r)});
    }
    // Sleeps until a socket is ready, a timeout of a transfer is due, or wake() (new work, a cancel, the end).
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  for (auto& [easy, t] : running) {
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
  }
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
  initCurlOnce();
  impl_->multi = curl_multi_init();
  if (!impl_->multi) {
    log::error("libcurl could not start a transfer set; HTTP requests fail");
    return;
  }
  // Started last, because run() uses the multi handle without checking it.
  impl_->worker = std::thread([this] { impl_->run(); });
}

// The order matters: set the flag under the lock, wake the worker so it sees it without waiting
// out its sleep, join, and only then free the multi handle it was using.
HttpClient::~HttpClient() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stopping = true;
  }
  impl_->wake();
  if (impl_->worker.joinable()) impl_->worker.join();
  if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

HttpClient::RequestId HttpClient::get(HttpRequest request, Callback done) {
  Impl& m = *impl_;
  std::lock_guard lock(m.mutex);
  const RequestId id = m.nextId++;
  // Registered before the checks, since poll() delivers only ids found in this map. Errors found
  // here also go through done, so the callback never runs inside get().
  m.callbacks.emplace(id, std::move(done));
  // Checked here as well as by curl: a file:// or empty URL must never reach the transfer.
  if (!httpUrl(request.url)) {
    m.done.push_back({id, {HttpError::BadUrl, 0, {}, "'" + request.url + "' is not an http or https URL"}});
    return id;
  }
  if (!m.multi) {
    m.done.push_back({id, {HttpError::Transfer, 0, {}, "HTTP is not available (libcurl did not start)"}});
    return id;
  }
  auto t = std::make_unique<Impl::Transfer>();
  t->id = id;
  t->request = std::move(request);
  m.queued.push_back(std::move(t));
  m.wake();
  return id;
}

// Erasing the callback is what prevents delivery, even if the result is already in done. The rest
// saves work: a queued transfer is dropped here, a running one is stopped by the worker.
void HttpClient::cancel(RequestId id) {
  Impl& m = *impl_;
  std::lock_guard lock(m.mutex);
  if (m.callbacks.erase(id) == 0) return;
  std::erase_if(m.queued, [&](const std::unique_ptr<Impl::Transfer>& t) { return t->id == id; });
  m.cancelled.push_back(id);
  m.wake();
}

int HttpClient::poll() {
  Impl& m = *impl_;
  std::vector<std::pair<Callback, HttpResponse>> ready;
  {
    std::lock_guard lock(m.mutex);
    for (Impl::Done& d : m.done) {
      auto it = m.callbacks.find(d.id);
      if (it == m.callbacks.end()) continue;  // cancelled after it finished
      ready.emplace_back(std::move(it->second), std::move(d.response));
      // Erased before any callback runs, so pending() called from one no longer counts this batch.
      m.callbacks.erase(it);
    }
    m.done.clear();
  }
  // Outside the lock: a callback may start or cancel requests.
  for (auto& [callback, response] : ready)
    if (callback) callback(response);
  return static_cast<int>(ready.size());
}

// Counts callbacks rather than transfers, so results waiting for poll() are included.
std::size_t HttpClient::pending() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->callbacks.size();
}

std::string urlEncode(std::string_view value) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (const char ch : value) {
    // A plain char may be negative, and the shift below would then index before the table. As
    // unsigned, the UTF-8 bytes C3 A9 become %C3%A9.
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string withQuery(std::string_view base,
                      std::initializer_list<std::pair<std::string_view, std::string_view>> query) {
  std::string out(base);
  // Only the first pair can need '?': "x?a=1" with b = "2 3" gives "x?a=1&b=2%203".
  char separator = out.find('?') == std::string::npos ? '?' : '&';
  for (const auto& [key, value] : query) {
    out += separator;
    out += urlEncode(key);
    out += '=';
    out += urlEncode(value);
    separator = '&';
  }
  return out;
}

}  // namespace qm
