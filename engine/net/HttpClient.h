#pragma once
// HTTP GET for the game (the statistics request and the like): a request to a URL with a timeout and a size cap,
// run in the background, its result delivered on the thread that polls the client (the game thread: NetSystem polls
// at the start of each frame). Requests run side by side; a cancelled request stops at once and its callback never
// runs. Nothing is retried, redirects are not followed (their status is the result), and only http and https URLs
// are fetched. The program has no address built in: URLs come from settings or callers.
//
//   HttpClient& http = world.system<NetSystem>()->http();
//   const auto id = http.get({withQuery(base, {{"id", "41"}, {"stars", "3"}}), 5.0f, 64 * 1024},
//                            [](const HttpResponse& r) { if (r.ok()) use(r.body); else log::warning(r.message); });
//   http.cancel(id);  // e.g. when the asking behaviour is destroyed

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace qm {

struct HttpRequest {
  std::string url;
  float timeout = 10.0f;               ///< s for the whole exchange, connecting included (at least 1 ms)
  std::size_t maxBytes = 1024 * 1024;  ///< body size cap, bytes; a longer body is an error, not a cut one
};

enum class HttpError {
  None,      ///< a reply came (whatever its status)
  BadUrl,    ///< not an http or https URL curl can parse
  Connect,   ///< no connection: refused, unreachable, or the host name did not resolve
  Timeout,   ///< the exchange took longer than the request's timeout
  TooLarge,  ///< the body (announced or received) passed the size cap
  Transfer,  ///< anything else that broke the exchange (a reset connection, a broken reply)
};

struct HttpResponse {
  HttpError error = HttpError::None;
  int status = 0;       ///< the HTTP status of the reply; 0 when none came
  std::string body;     ///< the whole body (empty after an error)
  std::string message;  ///< what went wrong, for the log; empty when a reply came

  /// A reply with a 2xx status.
  bool ok() const { return error == HttpError::None && status >= 200 && status < 300; }
};

class HttpClient {
 public:
  using RequestId = std::uint64_t;
  using Callback = std::function<void(const HttpResponse&)>;

  HttpClient();
  /// Stops every request still running; their callbacks never run.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// Starts a GET; `done` runs once, from a later poll(), with the result (errors included). Never blocks.
  RequestId get(HttpRequest request, Callback done);
  /// Stops a request: its callback does not run, even when its result was already waiting. Unknown or finished
  /// ids are ignored.
  void cancel(RequestId id);
  /// Runs the callbacks of the requests finished since the last poll, on the calling thread; returns how many ran.
  int poll();
  /// Requests started and neither delivered nor cancelled.
  std::size_t pending() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

/// A query value (or key) percent-encoded for a URL: every byte but letters, digits and "-._~" becomes %XX.
std::string urlEncode(std::string_view value);
/// `base` with the query appended: "?" (or "&" when `base` has a query already), then key=value pairs joined by
/// "&", keys and values encoded.
std::string withQuery(std::string_view base,
                      std::initializer_list<std::pair<std::string_view, std::string_view>> query);

}  // namespace qm
