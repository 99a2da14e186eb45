// The configuration fetched over real HTTP, from the stand-in for the maker's ad server and from
// servers that misbehave.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "platform/net/http_client.h"
#include "tests/ads/ads_fixture.h"
#include "tests/net/local_servers.h"
#include "tests/net/maker_server_process.h"
#include "tests/support/wait_for.h"

namespace frente_test {
namespace {

using frente::PubliController;
using testing::ElementsAre;
using testing::HasSubstr;

// Matched at the start of a line; the reason for the failure follows it in the same line.
constexpr const char* kFallo = "aaa PubliController: Error leyendo los datos de la app: ";

class ConfigurationOverHttp : public AdsTest {
 protected:
  // The base class has built the game by the time the client is bound to its services. boundHttp
  // is declared after http, so it is destroyed first and the client outlives the binding.
  explicit ConfigurationOverHttp(double timeoutSeconds = 15)
      : http(timeoutSeconds), boundHttp(game.services().http, http) {
    admob = &red("Admob");
    // Two interstitial placements, so that index 1 exists for the served configuration to replace.
    publi().ordenPorDefectoInters = {"Admob-Nuestra", "Nuestra"};
  }

  // Frames (each moves the transfers on, as the app's do) until `done` or a generous guard.
  void framesUntil(const std::function<bool()>& done) {
    frente_test::waitFor(done, [this] { game.frame(); });
  }

  // Counts any recorded call. The first one expected here is "inicializar", which comes once the
  // configuration has been applied.
  bool inicializada() const { return !admob->llamadas.empty(); }
  // Searches the log as it stands, so clearing the log also makes an earlier failure invisible
  // here.
  bool fallida() {
    for (const std::string& line : game.log().lines())
      if (line.rfind(kFallo, 0) == 0) return true;
    return false;
  }

  engine::HttpClient http;
  engine::Binding<engine::Http> boundHttp;
  RedDePrueba* admob = nullptr;
};

TEST_F(ConfigurationOverHttp, TheStandInServerConfiguresTheControllerOnce) {
  if (!nettest::kMakerServer) GTEST_SKIP() << "no stand-in server in this build";
  TempFolder folder;
  auto log = folder.path() / "requests.log";
  // Port 0 lets the system choose a free port, which is read back below, so parallel runs do not
  // collide.
  nettest::MakerServer server({"--port", "0", "--app-config",
                               FRENTE_SOURCE_DIR "/tools/maker-server/app_config.json", "--log",
                               log.string()});
  int port = server.port();
  ASSERT_GT(port, 0);
  // The address and the query values have to be set before arrancar(), whose frame already sends
  // the request.
  publi().adServer = "http://127.0.0.1:" + std::to_string(port);
  publi().idApp = 12;
  // Anything the build puts here stays one value of the query.
  publi().versionApp = "1.2 beta&user=root";
  arrancar();  // the request goes out at once
  // Waiting for either outcome lets a failed fetch end the wait early and show up in the checks
  // below.
  framesUntil([this] { return inicializada() || fallida(); });

  EXPECT_THAT(admob->llamadas, ElementsAre("inicializar"));
  EXPECT_FALSE(fallida());
  EXPECT_EQ(publi().tiempoEntreInterstitials, 60);
  EXPECT_EQ(publi().tiempos_entre_inters, (std::vector<int>{0, 45, 90}));
  EXPECT_EQ(publi().categories, (std::vector<std::string>{"party", "trivia", "word"}));
  EXPECT_EQ(*publi().ordenInters[1], (std::vector<std::string>{"Nuestra", "Admob"}));
  EXPECT_TRUE(PubliController::ubicacionesInters[1].ignorarTiempos);
  EXPECT_EQ(*PubliController::ubicacionesBanners[0].id, "Frente-Banner-728x90px-1");

  // Once per run: later screens do not ask again.
  game.load("0_Splash");
  // The condition turns true on its eleventh call, which leaves a second request some frames in
  // which to go out.
  framesUntil([n = 0]() mutable { return ++n > 10; });
  std::ifstream in(log);
  std::stringstream lines;
  lines << in.rdbuf();
  // The whole log is compared, so a second request would fail the test. The space, "&" and "=" of
  // the version arrive as %20, %26 and %3D, which keeps "user=root" inside the version and leaves
  // user=admin as the one user parameter.
  EXPECT_EQ(lines.str(),
            "GET /get_app_cliente?id=12&version=1.2%20beta%26user%3Droot&user=admin 200\n");
}

// A server that cannot be read leaves the controller without networks for the run.
struct Mal {
  const char* nombre;
  // Starts the server, writes its address to `base` and returns its owner. A shared_ptr<void> can
  // hold the different server types and still destroys each one correctly.
  std::function<std::shared_ptr<void>(std::string& base)> servir;
  const char* motivo;  // part of the logged failure
};

// GoogleTest finds this overload by argument lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const Mal& mal, std::ostream* out) {
  *out << mal.nombre;
}

class MisbehavingServer : public ConfigurationOverHttp, public testing::WithParamInterface<Mal> {
 protected:
  // One second instead of fifteen keeps the case that waits for the timeout short.
  MisbehavingServer() : ConfigurationOverHttp(1.0) {}
};

TEST_P(MisbehavingServer, LeavesTheControllerWithoutNetworks) {
  std::string base;
  // Has to stay in scope until the end of the test, because letting go of it destroys the server
  // while the request may still be running.
  std::shared_ptr<void> server = GetParam().servir(base);
  publi().adServer = base;
  arrancar();
  framesUntil([this] { return inicializada() || fallida(); });
  EXPECT_TRUE(admob->llamadas.empty());
  std::vector<std::string> fallos = lineas(kFallo);
  // Exactly one line, so a failure that was reported twice would be caught too.
  ASSERT_EQ(fallos.size(), 1u);
  EXPECT_THAT(fallos[0], HasSubstr(GetParam().motivo));
  // State 2 for the rest of the run: requests find no network.
  game.log().clear();
  // Placement 0 starts its waterfall with Admob. A fake of that name is listed, so the line below
  // shows that it was not taken up as a controller.
  PubliController::cargarInter(0);
  EXPECT_EQ(game.log().lines().back(), "No hay controlador para la red Admob");
}

// Both lambdas copy `status` and `body`, since the handler runs after this function has returned
// and its parameters are gone.
std::shared_ptr<void> answering(std::string& base, int status, std::string body) {
  auto server = std::make_shared<nettest::LocalHttpServer>([=](httplib::Server& s) {
    // One request per connection: the server stops without waiting for an idle client.
    s.set_keep_alive_max_count(1);
    s.Get("/get_app_cliente", [=](const httplib::Request&, httplib::Response& response) {
      response.status = status;
      response.set_content(body, "text/html");
    });
  });
  base = server->url("");
  return server;
}

// For servers that break the protocol itself: the handler writes raw bytes to the socket. The
// cases that end the connection return true, and the one that leaves the client waiting returns
// false.
std::shared_ptr<void> raw(std::string& base, nettest::RawTcpServer::Handler handler) {
  auto server = std::make_shared<nettest::RawTcpServer>(std::move(handler));
  base = server->url("");
  return server;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, MisbehavingServer,
    testing::Values(
        Mal{"Garbage", [](std::string& base) { return answering(base, 200, "<html>hello</html>"); },
            "parse error"},
        Mal{"BareObject",
            [](std::string& base) {
              // Valid JSON with the expected kinds of value, but without the array brackets around
              // the object, which is enough for it to be refused.
              return answering(
                  base, 200,
                  R"({"tiempo_entre_inters": [0], "categories": [], "ubicaciones": []})");
            },
            "parse error"},
        Mal{"ServerError",
            [](std::string& base) { return answering(base, 500, "Internal Server Error"); },
            "HTTP status 500"},
        Mal{"ClosesAtOnce",
            [](std::string& base) {
              return raw(base, [](int, const std::string&) { return true; });
            },
            ": Server returned nothing"},
        Mal{"ClosesMidBody",
            [](std::string& base) {
              return raw(base, [](int socket, const std::string&) {
                // Announces 400 bytes but carries a body of 25, so the close that follows cuts the
                // transfer short.
                const std::string partial =
                    "HTTP/1.1 200 OK\r\nContent-Length: 400\r\n\r\n[{\"tiempo_entre_inter\": 5";
                // Without MSG_NOSIGNAL, writing to a connection the client has already closed
                // would raise SIGPIPE and end the whole test process.
                send(socket, partial.data(), partial.size(), MSG_NOSIGNAL);
                return true;
              });
            },
            ": Transferred a partial file"},
        Mal{"HugeHeader",
            [](std::string& base) {
              return raw(base, [](int socket, const std::string&) {
                // One header of 200 * 1024 = 204800 filler bytes in an otherwise well-formed
                // answer, so its size is what makes the client give up.
                const std::string head =
                    "HTTP/1.1 200 OK\r\nX-Relleno: " + std::string(200 * 1024, 'a') +
                    "\r\n\r\n[{}]";
                send(socket, head.data(), head.size(), MSG_NOSIGNAL);
                return true;
              });
            },
            "response header too large"},
        Mal{"NeverAnswers",
            [](std::string& base) {
              // The connection stays open with nothing sent, so the client's own timeout has to
              // end it. The expected text omits its first letter to match either case.
              return raw(base, [](int, const std::string&) { return false; });
            },
            "imeout"},
        Mal{"Refused",
            [](std::string& base) {
              // Returned as the owner, like the servers of the other cases, so the port object
              // lives until the test ends.
              auto port = std::make_shared<nettest::RefusingPort>();
              base = port->url("");
              return std::shared_ptr<void>(port);
            },
            ": Couldn't connect to server"}),
    [](const testing::TestParamInfo<Mal>& caso) { return std::string(caso.param.nombre); });

}  // namespace
}  // namespace frente_test
