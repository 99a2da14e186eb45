/*
 * Drives HttpClient against servers on this machine: an HTTP server with fixed routes, a raw
 * socket server that breaks the protocol, and a TLS server with a self-signed certificate. A test
 * gets a request from the client, pumps until it is done and then reads the result from the
 * request. The main distinction is between HTTP errors, which keep their status and body, and
 * transport errors, which have an error text but no body. Shutdown with open requests and
 * percentEncode are covered too.
 */
#include "platform/net/http_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/routine.h"
#include "tests/net/local_servers.h"
#include "tests/net/pump_until_done.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using nettest::pumpUntilDone;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

static_assert(engine::Pollable<HttpRequest>, "a routine must be able to co_await a request");

void sendAll(int socket, const std::string& data) {
  // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise SIGPIPE
  // could end the whole test program.
  send(socket, data.data(), data.size(), MSG_NOSIGNAL);
}

// Answers by path: close at once, close in the middle of the body, or never answer.
bool misbehave(int socket, const std::string& head) {
  if (head.find("GET /short-body ") != std::string::npos) {
    // The head promises 100 bytes but only 15 follow. Returning true then makes the server close
    // the connection, so the client sees the body break off.
    sendAll(socket, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly part of it");
    return true;
  }
  // False, given for /never alone, tells RawTcpServer to keep the connection open in silence.
  return head.find("GET /never ") == std::string::npos;  // anything else: close unanswered
}

class HttpClientTest : public testing::Test {
 protected:
  nettest::LocalHttpServer server{[](httplib::Server& routes) {
    // One request per connection: idle kept-alive connections would tie up the server's workers.
    routes.set_keep_alive_max_count(1);
    routes.Get("/ok", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("hello", "text/plain");
    });
    routes.Get("/moved", [](const httplib::Request&, httplib::Response& response) {
      response.set_redirect("/ok");
    });
    routes.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
      response.status = 404;
      response.set_content("no such page", "text/plain");
    });
    routes.Get("/broken", [](const httplib::Request&, httplib::Response& response) {
      response.status = 500;
      response.set_content("boom", "text/plain");
    });
    routes.Get(R"(/echo/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content(request.matches[1].str(), "text/plain");
    });
    routes.Get("/huge", [](const httplib::Request&, httplib::Response& response) {
      // One byte over the limit is the smallest body the client has to refuse.
      response.set_content(std::string(HttpClient::kMaxBodyBytes + 1, 'a'), "text/plain");
    });
  }};
  nettest::RawTcpServer raw{misbehave};
};

TEST_F(HttpClientTest, AnswersGiveStatusBodyAndHttpErrorFlag) {
  struct Case {
    const char* path;
    long status;
    bool httpError;
    const char* body;
  };
  const Case cases[] = {
      {"/ok", 200, false, "hello"},
      {"/moved", 200, false, "hello"},  // redirect followed
      {"/missing", 404, true, "no such page"},
      {"/broken", 500, true, "boom"},
  };
  HttpClient client;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::shared_ptr<HttpRequest> request = client.get(server.url(c.path));
    // A request counts as pending from get() on, before the first pump, and stops counting once it
    // is done.
    EXPECT_EQ(client.pending(), 1u);
    pumpUntilDone(client, *request);
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(client.pending(), 0u);
    EXPECT_FALSE(request->transportError());
    EXPECT_EQ(request->httpError(), c.httpError);
    EXPECT_EQ(request->status(), c.status);
    EXPECT_EQ(request->text(), c.body);
    // The request keeps the address it was given: after the redirect, /moved still reports /moved
    // and not /ok.
    EXPECT_EQ(request->url(), server.url(c.path));
    // An HTTP error also sets the error text, so it is empty exactly for the two cases that end in
    // 200.
    EXPECT_EQ(request->error().empty(), !c.httpError);
  }
}

TEST_F(HttpClientTest, FailedTransfersAreTransportErrorsWithNoBody) {
  // Holds its port for the whole test, so nothing else can start listening there and answer.
  nettest::RefusingPort refusing;
  frente_test::TempFolder folder;
  const std::string localFile = "file://" + folder.write("page.html", "<p>local</p>").string();
  struct Case {
    const char* name;
    std::string url;
  };
  // The local file exists and is readable, so only its scheme can make it fail. The last address
  // opens a bracket that it never closes.
  const Case cases[] = {
      {"connection refused", refusing.url("/ok")},
      {"closed before answering", raw.url("/hang-up")},
      {"closed in the middle of the body", raw.url("/short-body")},
      {"body above the size limit", server.url("/huge")},
      {"not a web address", localFile},
      {"malformed address", "http://[127.0.0.1/ok"},
  };
  HttpClient client;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<HttpRequest> request = client.get(c.url);
    pumpUntilDone(client, *request);
    ASSERT_TRUE(request->isDone());
    EXPECT_TRUE(request->transportError());
    EXPECT_FALSE(request->httpError());
    // The 15 bytes that did arrive from /short-body must not show up as an answer.
    EXPECT_THAT(request->text(), IsEmpty());
    EXPECT_THAT(request->error(), Not(IsEmpty()));
  }
}

TEST_F(HttpClientTest, ServerThatNeverAnswersTimesOut) {
  HttpClient client(0.5);
  // The server neither answers nor closes this connection, so only the client's own time limit can
  // end the request.
  std::shared_ptr<HttpRequest> request = client.get(raw.url("/never"));
  pumpUntilDone(client, *request);
  ASSERT_TRUE(request->isDone());
  EXPECT_TRUE(request->transportError());
  EXPECT_THAT(request->error(), HasSubstr("timed out"));
  EXPECT_EQ(client.pending(), 0u);
}

TEST_F(HttpClientTest, PumpReturnsWhileAServerIsSilentAndShutdownEndsTheRequests) {
  auto client = std::make_unique<HttpClient>();
  std::shared_ptr<HttpRequest> waiting = client->get(raw.url("/never"));
  // Reaching the check below shows that pump() does not wait for the silent server.
  client->pump();
  client->pump();
  EXPECT_FALSE(waiting->isDone());
  // Never pumped, so shutdown must also finish a request that has had no chance to make progress.
  std::shared_ptr<HttpRequest> neverPumped = client->get(server.url("/ok"));
  EXPECT_EQ(client->pending(), 2u);

  // The test still shares ownership of both requests, so they can be read after the client is gone
  // and must have been marked done by its destructor.
  client.reset();
  for (const auto& request : {waiting, neverPumped}) {
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(request->transportError());
  }
}

TEST_F(HttpClientTest, ManyRequestsAtOnceEachGetTheirOwnAnswer) {
  constexpr int kCount = 8;
  HttpClient client;
  std::vector<std::shared_ptr<HttpRequest>> requests;
  for (int i = 0; i < kCount; ++i) {
    requests.push_back(client.get(server.url("/echo/" + std::to_string(i))));
  }
  // All requests share one client, so pumping for the first can also move the others along.
  for (const auto& request : requests) pumpUntilDone(client, *request);
  for (int i = 0; i < kCount; ++i) {
    ASSERT_TRUE(requests[i]->isDone());
    // Each path carries its own number, so an answer delivered to the wrong request would show.
    EXPECT_EQ(requests[i]->text(), std::to_string(i));
  }
  EXPECT_EQ(client.pending(), 0u);
}

// HTTPS must check certificates: a server whose certificate no authority signed is refused.
TEST(HttpClientTls, UntrustedCertificateIsATransportError) {
  frente_test::TempFolder dir;
  std::string key = (dir.path() / "key.pem").string();
  std::string cert = (dir.path() / "cert.pem").string();
  // The quotes keep a space in the temporary folder's path from splitting an argument.
  std::string make =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
      "-keyout '" +
      key + "' -out '" + cert + "' >/dev/null 2>&1";
  // A machine without a working openssl command skips the test, since that says nothing about the
  // client.
  if (std::system(make.c_str()) != 0) GTEST_SKIP() << "openssl could not make a certificate";

  httplib::SSLServer tls(cert.c_str(), key.c_str());
  ASSERT_TRUE(tls.is_valid());
  tls.Get("/ok", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("hello", "text/plain");
  });
  int port = tls.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);
  std::thread serving([&] { tls.listen_after_bind(); });
  while (!tls.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  HttpClient client;
  std::shared_ptr<HttpRequest> request =
      client.get("https://127.0.0.1:" + std::to_string(port) + "/ok");
  pumpUntilDone(client, *request);
  // Stop and join come before the ASSERT below: an early return with the thread still joinable
  // would end the program through std::terminate.
  tls.stop();
  serving.join();

  ASSERT_TRUE(request->isDone());
  EXPECT_TRUE(request->transportError());
  EXPECT_THAT(request->text(), IsEmpty());
}

TEST(PercentEncode, KeepsUnreservedAndEncodesEveryOtherByte) {
  // Encoding works byte by byte, so the two UTF-8 bytes of the n with tilde become %C3%B1. A space
  // becomes %20, not a plus sign, and the percent sign itself is encoded as %25.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b", "a%20b"},
      {"&=?/#+%", "%26%3D%3F%2F%23%2B%25"},
      {"espa\xc3\xb1ol", "espa%C3%B1ol"},
  };
  for (const auto& [raw, encoded] : cases) EXPECT_EQ(engine::percentEncode(raw), encoded) << raw;
}

}  // namespace
