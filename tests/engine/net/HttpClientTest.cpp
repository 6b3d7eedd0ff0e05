// HTTP GET against a small server on 127.0.0.1 started by the test: a good reply, an empty one, an error status,
// bodies past the size cap (announced and streamed), a reply slower than the timeout, a refused connection and bad
// URLs; cancels; results only from poll(), on the polling thread; the query helper, checked through the server.
#include "engine/net/HttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/World.h"
#include "engine/net/NetSystem.h"

namespace qm {
namespace {

using namespace std::chrono_literals;

class TestServer {
 public:
  TestServer() {
    server_.Get("/hello",
                [](const httplib::Request&, httplib::Response& res) { res.set_content("hello, pilot", "text/plain"); });
    server_.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(256 * 1024, 'x'), "text/plain");  // its length announced
    });
    server_.Get("/stream", [](const httplib::Request&, httplib::Response& res) {
      // Chunks without an announced length, for as long as the client reads.
      res.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
        const std::string chunk(16 * 1024, 'y');
        return sink.write(chunk.data(), chunk.size());
      });
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      ++slowStarted;
      for (int i = 0; i < 1000 && !released_; ++i) std::this_thread::sleep_for(10ms);
      res.set_content("late", "text/plain");
    });
    server_.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_param_value("name") + "|" + req.get_param_value("note"), "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    for (int i = 0; i < 500 && !server_.is_running(); ++i) std::this_thread::sleep_for(2ms);
  }
  ~TestServer() {
    released_ = true;
    server_.stop();
    thread_.join();
  }
  bool up() const { return port_ > 0 && server_.is_running(); }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  std::atomic<int> slowStarted{0};

 private:
  httplib::Server server_;
  int port_ = -1;
  std::thread thread_;
  std::atomic<bool> released_{false};
};

// A local port nothing listens on: bound to find a free one, then closed.
std::string refusedUrl() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  close(s);
  return "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/hello";
}

// Polls until `done` holds or 10 s pass.
template <typename Done>
void pollUntil(HttpClient& http, Done done) {
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (!done() && std::chrono::steady_clock::now() < end) {
    http.poll();
    std::this_thread::sleep_for(2ms);
  }
}

class HttpClientTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.up()) << "the test server did not start"; }
  TestServer server;
};

TEST_F(HttpClientTest, EachKindOfReplyAndFailureComesBackAsItsResult) {
  struct Case {
    const char* what;
    std::string url;
    float timeout;
    std::size_t cap;
    HttpError error;
    int status;
    std::string body;
  };
  const Case cases[] = {
      {"a good reply", server.url("/hello"), 5.0f, 1024, HttpError::None, 200, "hello, pilot"},
      {"an empty reply", server.url("/empty"), 5.0f, 1024, HttpError::None, 200, ""},
      {"an error status is a reply, not a failure", server.url("/missing"), 5.0f, 1024, HttpError::None, 404,
       "no such page"},
      {"a body exactly at the cap", server.url("/hello"), 5.0f, 12, HttpError::None, 200, "hello, pilot"},
      {"an announced body past the cap", server.url("/big"), 5.0f, 64 * 1024, HttpError::TooLarge, 0, ""},
      {"an endless stream past the cap", server.url("/stream"), 5.0f, 64 * 1024, HttpError::TooLarge, 0, ""},
      {"a reply slower than the timeout", server.url("/slow"), 0.3f, 1024, HttpError::Timeout, 0, ""},
      {"a refused connection", refusedUrl(), 5.0f, 1024, HttpError::Connect, 0, ""},
      {"not an http URL", "file:///etc/hostname", 5.0f, 1024, HttpError::BadUrl, 0, ""},
      {"an empty URL", "", 5.0f, 1024, HttpError::BadUrl, 0, ""},
  };
  HttpClient http;
  std::map<std::size_t, HttpResponse> results;
  // All at once: they run side by side, the slow one holding up nothing.
  for (std::size_t i = 0; i < std::size(cases); ++i)
    http.get({cases[i].url, cases[i].timeout, cases[i].cap}, [&, i](const HttpResponse& r) { results[i] = r; });
  pollUntil(http, [&] { return results.size() == std::size(cases); });
  ASSERT_EQ(results.size(), std::size(cases));
  EXPECT_EQ(http.pending(), 0u);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const HttpResponse& r = results[i];
    EXPECT_EQ(r.error, c.error) << c.what << ": " << r.message;
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(r.body, c.body) << c.what;
    EXPECT_EQ(r.ok(), c.error == HttpError::None && c.status == 200) << c.what;
    if (c.error == HttpError::None)
      EXPECT_TRUE(r.message.empty()) << c.what;
    else
      EXPECT_NE(r.message.find(c.url.empty() ? "''" : c.url), std::string::npos)
          << c.what << ": the message names the URL: " << r.message;
  }
}

TEST_F(HttpClientTest, ResultsArriveOnlyThroughPollOnThePollingThread) {
  HttpClient http;
  std::optional<std::thread::id> ranOn;
  http.get({server.url("/hello")}, [&](const HttpResponse&) { ranOn = std::this_thread::get_id(); });
  std::this_thread::sleep_for(300ms);  // long enough for the reply to be in
  EXPECT_FALSE(ranOn) << "no callback runs between polls";
  EXPECT_EQ(http.pending(), 1u);
  pollUntil(http, [&] { return ranOn.has_value(); });
  ASSERT_TRUE(ranOn);
  EXPECT_EQ(*ranOn, std::this_thread::get_id());
  EXPECT_EQ(http.poll(), 0) << "delivered once";
}

TEST_F(HttpClientTest, ACancelledRequestNeverCallsBackAndTheClientCarriesOn) {
  HttpClient http;
  int cancelledCalls = 0;
  // While it is running: the server is still holding the reply back.
  const auto slow = http.get({server.url("/slow"), 30.0f}, [&](const HttpResponse&) { ++cancelledCalls; });
  pollUntil(http, [&] { return server.slowStarted > 0; });
  ASSERT_GT(server.slowStarted, 0);
  http.cancel(slow);
  EXPECT_EQ(http.pending(), 0u);
  // After it finished but before the result was polled.
  const auto quick = http.get({server.url("/hello")}, [&](const HttpResponse&) { ++cancelledCalls; });
  std::this_thread::sleep_for(300ms);
  http.cancel(quick);
  http.cancel(quick);  // twice, and an id never given: both harmless
  http.cancel(12345);

  std::optional<HttpResponse> later;
  http.get({server.url("/hello")}, [&](const HttpResponse& r) { later = r; });
  pollUntil(http, [&] { return later.has_value(); });
  ASSERT_TRUE(later);
  EXPECT_TRUE(later->ok()) << later->message;
  EXPECT_EQ(cancelledCalls, 0);

  // A client destroyed with a request in flight stops it and calls nothing back.
  {
    HttpClient leaving;
    leaving.get({server.url("/slow"), 30.0f}, [&](const HttpResponse&) { ++cancelledCalls; });
  }
  EXPECT_EQ(cancelledCalls, 0);
}

TEST_F(HttpClientTest, QueryValuesAreEncodedAndReachTheServerIntact) {
  struct Case {
    const char* value;
    const char* encoded;
  };
  const Case cases[] = {
      {"Heli-3_v1.0~", "Heli-3_v1.0~"},      // unreserved characters stay
      {"a b", "a%20b"},                      // a space is not a plus
      {"&=?/#+%", "%26%3D%3F%2F%23%2B%25"},  // every separator of a URL
      {"J\xC3\xBCrgen", "J%C3%BCrgen"},      // UTF-8, byte by byte
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(urlEncode(c.value), c.encoded) << c.value;
  EXPECT_EQ(withQuery("http://h/stats", {{"id", "41"}, {"a b", "c"}}), "http://h/stats?id=41&a%20b=c");
  EXPECT_EQ(withQuery("http://h/stats?v=2", {{"id", "41"}}), "http://h/stats?v=2&id=41");

  HttpClient http;
  std::optional<HttpResponse> r;
  http.get({withQuery(server.url("/echo"), {{"name", "J\xC3\xBCrgen & co"}, {"note", "50%/h?#"}})},
           [&](const HttpResponse& x) { r = x; });
  pollUntil(http, [&] { return r.has_value(); });
  ASSERT_TRUE(r);
  EXPECT_EQ(r->body, "J\xC3\xBCrgen & co|50%/h?#");
}

TEST_F(HttpClientTest, TheNetSystemDeliversAtTheStartOfAFrame) {
  World world;
  NetSystem& net = world.addSystem(std::make_unique<NetSystem>());
  std::optional<HttpResponse> r;
  bool inFrame = false;
  net.http().get({server.url("/hello")}, [&](const HttpResponse& x) {
    r = x;
    inFrame = World::hasCurrent();
  });
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (!r && std::chrono::steady_clock::now() < end) {
    world.frame(1.0f / 60.0f);
    std::this_thread::sleep_for(2ms);
  }
  ASSERT_TRUE(r);
  EXPECT_EQ(r->body, "hello, pilot");
  EXPECT_TRUE(inFrame) << "the callback runs inside the world's frame";
}

}  // namespace
}  // namespace qm
