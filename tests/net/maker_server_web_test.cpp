// The stand-in serving the browser build at /play/, on loopback and over https.
#include <httplib.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/net/maker_server_process.h"
#include "tests/support/temp_folder.h"

namespace {

using nettest::kMakerServer;
using nettest::MakerServer;

// Two separate folders matter here: page is the one given to --web, while dir holds the
// configuration and a file that must never be served.
class MakerServerWebTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!kMakerServer) GTEST_SKIP() << "FRENTE_MAKER_SERVER is not defined for this build";
    config = dir.write("app_config.json", "{\"tiempo_entre_inter\": 45}");
    std::filesystem::create_directories(web);
    page.write("index.html", "<!doctype html><title>frente</title>");
    page.write("frente.js", "console.log('frente');");
    // The length is given because the text starts with a zero byte, at which a plain C string
    // would end. These 8 bytes are the WebAssembly header: the magic number and version 1.
    page.write("frente.wasm", std::string("\0asm\1\0\0\0", 8));
    page.write("frente.data", "packed assets");
    dir.write("secret.txt", "outside the page");
  }

  // The page folder stays the last argument, since the missing-folder test replaces it through
  // back().
  std::vector<std::string> arguments() const {
    return {"--port", "0", "--app-config", config.string(), "--web", page.path().string()};
  }

  frente_test::TempFolder dir;
  frente_test::TempFolder page;
  // Initialised from page, so it has to be declared after it.
  std::filesystem::path web = page.path();
  std::filesystem::path config;
};

TEST_F(MakerServerWebTest, ServesThePageWithTheTypesABrowserChecks) {
  MakerServer server(arguments());
  int port = server.port();
  ASSERT_GT(port, 0);
  httplib::Client client("127.0.0.1", port);

  struct File {
    const char* path;
    const char* type;
    // A std::string and not a C string, so that the zero bytes of the wasm body take part in the
    // comparison.
    std::string body;
  };
  const File files[] = {
      {"/play/", "text/html; charset=utf-8", "<!doctype html><title>frente</title>"},
      {"/play/index.html", "text/html; charset=utf-8", "<!doctype html><title>frente</title>"},
      {"/play/frente.js", "text/javascript", "console.log('frente');"},
      {"/play/frente.wasm", "application/wasm", std::string("\0asm\1\0\0\0", 8)},
      {"/play/frente.data", "application/octet-stream", "packed assets"},
  };
  for (const File& file : files) {
    SCOPED_TRACE(file.path);
    httplib::Result answer = client.Get(file.path);
    // The result is empty when no answer came at all, and it must not be dereferenced then.
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->get_header_value("Content-Type"), file.type);
    EXPECT_EQ(answer->get_header_value("Cache-Control"), "no-cache");
    EXPECT_EQ(answer->body, file.body);
  }

  // httplib's client does not follow redirects unless told to, so the 302 itself is seen. The
  // closing slash matters to a browser: from /play the relative name frente.js means /frente.js,
  // from /play/ it means /play/frente.js.
  httplib::Result bare = client.Get("/play");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->status, 302);
  EXPECT_EQ(bare->get_header_value("Location"), "/play/");

  // The game's own routes answer beside the page, so the page can use this origin as its servers.
  httplib::Result configuration = client.Get("/get_app_cliente?id=1");
  ASSERT_TRUE(configuration);
  EXPECT_EQ(configuration->body, "[{\"tiempo_entre_inter\": 45}]");
  // A page of another origin may read it too.
  EXPECT_EQ(configuration->get_header_value("Access-Control-Allow-Origin"), "*");
}

TEST_F(MakerServerWebTest, NothingOutsideThePageFolder) {
  MakerServer server(arguments());
  int port = server.port();
  ASSERT_GT(port, 0);
  httplib::Client client("127.0.0.1", port);
  // Goes by way of the other folder's own name, so when both temporary folders share a parent, ../
  // plus this path leads to a file that really exists.
  const std::string outside = dir.path().filename().string() + "/secret.txt";
  const std::vector<std::string> paths = {"/play/../secret.txt",     "/play/%2e%2e/secret.txt",
                                          "/play/..%2fsecret.txt",   "/play/../" + outside,
                                          "/play/%2e%2e/" + outside, "/play/absent.js"};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    httplib::Result answer = client.Get(path);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 404);
    // The text is checked as well as the status, so a 404 that still carried the file would fail.
    EXPECT_EQ(answer->body.find("outside the page"), std::string::npos);
  }
}

TEST_F(MakerServerWebTest, AMissingPageFolderStopsTheStart) {
  std::vector<std::string> missing = arguments();
  // Replaces the value of --web and leaves the rest of a valid command line alone.
  missing.back() = (dir.path() / "no-such-build").string();
  MakerServer server(missing);
  EXPECT_EQ(server.exitCode(), 2);
}

// The phone's listener, here on loopback: https with the certificate made for its address, the
// same page and routes as the plain listener.
TEST_F(MakerServerWebTest, ServesThePageOverHttpsWithACertificateMadeForTheAddress) {
  const std::filesystem::path certs = dir.path() / "certs";
  const std::string make =
      std::string(FRENTE_SOURCE_DIR "/scripts/lan-cert ") + certs.string() + " 127.0.0.1";
  // The script has to succeed before the server starts, since the server is given the cert.pem and
  // key.pem expected in that folder.
  ASSERT_EQ(std::system(make.c_str()), 0);
  std::vector<std::string> secure = arguments();
  secure.insert(secure.end(),
                {"--https-host", "127.0.0.1", "--tls-cert", (certs / "cert.pem").string(),
                 "--tls-key", (certs / "key.pem").string()});
  MakerServer server(secure);
  // The plain port is printed first and the secure one on the next line. Each call consumes a
  // line, so this one has to come before portOf().
  ASSERT_GT(server.port(), 0);
  std::optional<int> securePort = server.portOf("listening securely on 127.0.0.1:");
  ASSERT_TRUE(securePort);

  httplib::SSLClient client("127.0.0.1", *securePort);
  // The server's own certificate is the one this client trusts, so verification passes without any
  // system certificate.
  client.set_ca_cert_path((certs / "cert.pem").string().c_str());
  client.enable_server_certificate_verification(true);
  httplib::Result answer = client.Get("/play/frente.wasm");
  ASSERT_TRUE(answer) << httplib::to_string(answer.error());
  EXPECT_EQ(answer->get_header_value("Content-Type"), "application/wasm");
  httplib::Result configuration = client.Get("/get_app_cliente?id=1");
  ASSERT_TRUE(configuration);
  EXPECT_EQ(configuration->body, "[{\"tiempo_entre_inter\": 45}]");

  // A certificate for another address is refused by a client that checks it, as a phone's is.
  ASSERT_EQ(std::system((std::string(FRENTE_SOURCE_DIR "/scripts/lan-cert ") +
                         (dir.path() / "other").string() + " 10.1.2.3")
                            .c_str()),
            0);
  httplib::SSLClient doubting("127.0.0.1", *securePort);
  doubting.set_ca_cert_path((dir.path() / "other" / "cert.pem").string().c_str());
  doubting.enable_server_certificate_verification(true);
  EXPECT_FALSE(doubting.Get("/play/"));
}

TEST_F(MakerServerWebTest, HttpsOptionsGoTogether) {
  const auto key = dir.write("key.pem", "not a key");
  // The first three rows each lack a part of the host, certificate and key set. The fourth is
  // complete, but its file holds no certificate or key, and the last gives a port that is not a
  // number.
  const std::vector<std::vector<std::string>> partial = {
      {"--https-host", "127.0.0.1"},
      {"--https-host", "127.0.0.1", "--tls-cert", key.string()},
      {"--tls-cert", key.string(), "--tls-key", key.string()},
      {"--https-host", "127.0.0.1", "--tls-cert", key.string(), "--tls-key", key.string()},
      {"--https-port", "none"},
  };
  for (const auto& extra : partial) {
    std::vector<std::string> options = arguments();
    // The extras follow arguments that work on their own in the other tests, so an exit code of 2
    // comes from the extras.
    options.insert(options.end(), extra.begin(), extra.end());
    MakerServer server(options);
    EXPECT_EQ(server.exitCode(), 2) << testing::PrintToString(extra);
  }
}

}  // namespace
