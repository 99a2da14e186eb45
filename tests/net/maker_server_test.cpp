/*
 * Starts the server as a child process with a temporary or sample configuration and checks it from
 * outside, over real connections. The tests take the port from the server's first output line,
 * send requests to it, and compare the answers, the log or the exit code. Requests go through the
 * engine's own HTTP client, except where a test needs raw sockets to leave a request unfinished.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/net/http_client.h"
#include "platform/net/json_reader.h"
#include "tests/net/maker_server_process.h"
#include "tests/net/pump_until_done.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::JsonNode;
using nettest::kMakerServer;
using nettest::MakerServer;
using testing::HasSubstr;

// A file that cannot be opened gives an empty string, so the checks on its text fail rather than
// the read.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class MakerServerTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!kMakerServer) GTEST_SKIP() << "FRENTE_MAKER_SERVER is not defined for this build";
  }

  // Pumps the client until the request is done, so callers can read the status and text straight
  // away.
  std::shared_ptr<HttpRequest> fetch(int port, const std::string& target) {
    std::shared_ptr<HttpRequest> request =
        client.get("http://127.0.0.1:" + std::to_string(port) + target);
    nettest::pumpUntilDone(client, *request);
    return request;
  }

  frente_test::TempFolder dir;
  HttpClient client;
};

TEST_F(MakerServerTest, ServesTheConfigurationInBracketsReReadOnEveryRequest) {
  auto config = dir.write("app_config.json", "{\"tiempo_entre_inter\": 45}\n");
  auto log = dir.path() / "requests.log";
  MakerServer server({"--port", "0", "--app-config", config.string(), "--log", log.string()});
  int port = server.port();
  ASSERT_GT(port, 0);

  auto first = fetch(port, "/get_app_cliente?id=7&version=1.2&user=admin");
  ASSERT_TRUE(first->isDone());
  EXPECT_EQ(first->status(), 200);
  // The file ends with a newline but the answer has none before the closing bracket, so the server
  // trims it.
  EXPECT_EQ(first->text(), "[{\"tiempo_entre_inter\": 45}]");

  // Rewritten while the server runs: the next answer must show 90 without a restart.
  dir.write("app_config.json", "{\"tiempo_entre_inter\": 90}");
  EXPECT_EQ(fetch(port, "/get_app_cliente?id=7")->text(), "[{\"tiempo_entre_inter\": 90}]");

  auto unknown = fetch(port, "/no_such_route");
  EXPECT_TRUE(unknown->httpError());
  EXPECT_EQ(unknown->status(), 404);

  // The server is still running here, so each log line has to reach the file without waiting for
  // the server to exit.
  std::string logged = readFile(log);
  EXPECT_THAT(logged, HasSubstr("GET /get_app_cliente?id=7&version=1.2&user=admin 200"));
  EXPECT_THAT(logged, HasSubstr("GET /no_such_route 404"));
}

// What the game does with the answer: drop the brackets, parse, read every placement.
// Connections that never finish their request hold nobody up: with more of them than httplib's
// own pool has threads, an ordinary request is still answered at once, and each stalled one is
// let go once it has been silent for the read timeout.
TEST_F(MakerServerTest, ClientsThatNeverFinishTheirRequestHoldNobodyUp) {
  auto config = dir.write("app_config.json", "{\"tiempo_entre_inter\": 45}");
  MakerServer server({"--port", "0", "--app-config", config.string(), "--log",
                      (dir.path() / "requests.log").string()});
  int port = server.port();
  ASSERT_GT(port, 0);
  std::vector<int> stalled;
  for (int i = 0; i < 40; ++i) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The blank line that ends a request head is left out, so the server has to go on waiting for
    // more headers.
    const std::string half = "GET /get_app_cliente?id=1 HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE could end
    // the whole test run.
    send(fd, half.data(), half.size(), MSG_NOSIGNAL);
    stalled.push_back(fd);
  }
  // Sooner than a stalled connection's timeout would free a worker: it found one free.
  HttpClient prompt(3);
  std::shared_ptr<HttpRequest> answered =
      prompt.get("http://127.0.0.1:" + std::to_string(port) + "/get_app_cliente?id=7");
  nettest::pumpUntilDone(prompt, *answered);
  EXPECT_EQ(answered->status(), 200);
  EXPECT_EQ(answered->text(), "[{\"tiempo_entre_inter\": 45}]");
  for (int fd : stalled) {
    // An error page perhaps, then the end of the connection.
    char buffer[512];
    ssize_t got;
    // These sockets block, so the loop waits for the server to end each connection. A result of 0
    // is an orderly close, while -1 would be an error such as a reset, which the check below does
    // not accept.
    while ((got = recv(fd, buffer, sizeof buffer, 0)) > 0) {
    }
    EXPECT_EQ(got, 0) << "the server closes a stalled request";
    close(fd);
  }
}

TEST_F(MakerServerTest, SampleConfigurationReadsAsTheGameReadsIt) {
  MakerServer server(
      {"--port", "0", "--app-config", FRENTE_SOURCE_DIR "/tools/maker-server/app_config.json"});
  int port = server.port();
  ASSERT_GT(port, 0);
  auto answer = fetch(port, "/get_app_cliente?id=1&version=1&user=admin");
  ASSERT_EQ(answer->status(), 200);
  const std::string& body = answer->text();
  ASSERT_GE(body.size(), 2u);

  // Takes off the first and last characters: "[{}]" has 4, so substr(1, 2) leaves "{}". The size
  // check above keeps size() - 2 from wrapping round to a huge number.
  JsonNode root = JsonNode::parse(std::string_view(body).substr(1, body.size() - 2));
  EXPECT_GT(root.get("tiempo_entre_inter", 60).integer(), 0);
  // An ASSERT and not an EXPECT, because the next line dereferences the result.
  ASSERT_TRUE(root.find("tiempo_entre_inters"));
  EXPECT_TRUE(root.find("tiempo_entre_inters")->integerList());
  ASSERT_TRUE(root.find("categories"));
  EXPECT_TRUE(root.find("categories")->textList());
  ASSERT_TRUE(root.find("ubicaciones"));
  std::vector<JsonNode> placements = root.find("ubicaciones")->children();
  ASSERT_FALSE(placements.empty());

  const std::vector<std::string> kinds = {"banner", "interstitial", "incentivado", "nativo"};
  const std::vector<std::string> networks = {"Admob", "Facebook", "Vantor", "Nuestra"};
  for (const JsonNode& placement : placements) {
    std::string id = placement.get("id_ubicacion", "").text().value_or("");
    SCOPED_TRACE(id);
    // The number after the last dash must be 1 or more: "PorDefecto-Interstitial-720x1080px-1"
    // gives "1". With no dash, rfind returns npos, adding 1 makes it 0, and the whole id is read.
    EXPECT_GE(JsonNode(id.substr(id.rfind('-') + 1)).integer(), 1);
    std::string kind = placement.get("nombre_ubicacion", "").text().value_or("");
    // Kinds are compared in lower case, so "Banner" and "banner" both pass. The lambda takes an
    // unsigned char because tolower is undefined for negative values.
    std::transform(kind.begin(), kind.end(), kind.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    EXPECT_THAT(kinds, testing::Contains(kind));
    // The default is a zero size, so a placement that names no resolution cannot pass the two
    // checks.
    JsonNode::Resolution size = placement.get("resolucion_ubicacion", "0x0px").resolution();
    EXPECT_GT(size.width, 0);
    EXPECT_GT(size.height, 0);
    ASSERT_TRUE(placement.find("orden_redes"));
    auto order = placement.find("orden_redes")->textList();
    ASSERT_TRUE(order);
    // Unlike the kinds, network names must match exactly, capitals included.
    for (const engine::JsonText& key : *order) EXPECT_THAT(networks, testing::Contains(key));
  }
}

TEST_F(MakerServerTest, BadCommandLinesStopWithUsage) {
  auto config = dir.write("app_config.json", "{}");
  // In order: nothing at all, no port, a port that is not a number, one above 65535, no
  // configuration, a configuration file that does not exist, and an unknown option.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--app-config", config.string()},
      {"--port", "http", "--app-config", config.string()},
      {"--port", "70000", "--app-config", config.string()},
      {"--port", "0"},
      {"--port", "0", "--app-config", (dir.path() / "absent.json").string()},
      {"--port", "0", "--app-config", config.string(), "--verbose", "1"},
  };
  for (const auto& arguments : cases) {
    MakerServer server(arguments);
    // exitCode() blocks until the child ends, so it suits only command lines on which the server
    // stops by itself.
    EXPECT_EQ(server.exitCode(), 2) << testing::PrintToString(arguments);
  }
}

}  // namespace
