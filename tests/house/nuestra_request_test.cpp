// The campaign request against a real loopback server, and pages named from the app's assets.
#include <gtest/gtest.h>

#include <fstream>

#include "ads/publi_controller.h"
#include "house/house_page_address.h"
#include "house/zel_analitica_controller.h"
#include "house/zel_nuestra_controller.h"
#include "platform/core/service_slot.h"
#include "platform/net/http_client.h"
#include "tests/ads/ads_fixture.h"
#include "tests/net/local_servers.h"
#include "tests/support/wait_for.h"

namespace {

using frente::PubliController;
using frente::ZelNuestraController;

// A request as the server understood it, after percent decoding. The tests compare it with the
// original values, and the encoded form with the log.
struct Pedido {
  std::string pais;
  std::vector<std::string> categorias;
};

// Plays the campaign request through a real HTTP client, bound over the game's own, against a
// loopback server that records what it is asked and answers with respuesta_. The component is
// created directly and not taken from the game's adapters.
class NuestraRequestTest : public frente_test::AdsTest {
 protected:
  NuestraRequestTest()
      : server_([this](httplib::Server& s) {
          s.Get("/get_campanas_cliente", [this](const httplib::Request& r, httplib::Response& a) {
            Pedido p{r.get_param_value("pais"), {}};
            // The parameter is repeated once for each category, so it is read by index, which
            // keeps the order sent.
            for (size_t i = 0; i < r.get_param_value_count("categorias[]"); ++i)
              p.categorias.push_back(r.get_param_value("categorias[]", i));
            // This runs on a thread of the server. Tests read the list after pedir() returns, when
            // the reply has already arrived.
            pedidos_.push_back(p);
            // The reply is read at each request, so a test can change it between two calls of
            // pedir().
            a.set_content(respuesta_, "application/json");
          });
        }),
        boundHttp_(game.services().http, http_) {
    frente::ZelAnaliticaController::IDApp = 7;
    frente::ZelAnaliticaController::Version = "2.0 beta";
    nuestra_ = &game.world().CreateObject("nuestra").AddComponent<ZelNuestraController>();
    // Set before the start and before any request, so that the request goes to the loopback
    // server.
    nuestra_->adServer = server_.url("");
    arrancar();
  }

  // inicializar() only starts the request as a routine; the frames carry it on until no routine is
  // left. When nothing is asked, the wait can end at once.
  void pedir() {
    nuestra_->inicializar(&publi());
    frente_test::waitFor([this] { return nuestra_->runningRoutines() == 0; },
                         [this] { game.frame(); });
  }

  std::string respuesta_ = R"([{"_id": "c", "recursos": [{"id": "r", "tipo": "Banner"}]}])";
  std::vector<Pedido> pedidos_;
  ZelNuestraController* nuestra_ = nullptr;
  // Declared after the reply and the list its handler uses, so these are built before the server
  // and destroyed after it.
  nettest::LocalHttpServer server_;
  engine::HttpClient http_;
  // Last of all, so the binding ends before the client it points to is destroyed.
  engine::Binding<engine::Http> boundHttp_;
};

TEST_F(NuestraRequestTest, AsksForTheDevicesCampaignsWithEveryValueEncoded) {
  // Set after the fixture has started the controller, as the start reads country and language from
  // the device.
  PubliController::pais = "E&S";
  PubliController::idioma = "es";
  publi().categories = std::vector<std::string>{"party", "a b&c=d"};
  pedir();
  // Only values are encoded: the brackets in the name "categorias[]" stay as they are, while "a
  // b&c=d" becomes one value, a%20b%26c%3Dd.
  EXPECT_TRUE(logged("aaa ZelNuestraController-70: " + server_.url("") +
                     "/get_campanas_cliente?pais=E%26S&idioma=es&categorias[]=party"
                     "&categorias[]=a%20b%26c%3Dd&plataforma=Android&user=admin&id=7"
                     "&version=2.0%20beta"));
  ASSERT_EQ(pedidos_.size(), 1u);
  // The server decodes the same text that was set, so the "&" did not split the country into two
  // parameters.
  EXPECT_EQ(pedidos_[0].pais, "E&S");
  EXPECT_EQ(pedidos_[0].categorias, (std::vector<std::string>{"party", "a b&c=d"}));
  ASSERT_TRUE(nuestra_->campanyas);
  EXPECT_EQ((*nuestra_->campanyas)[0]->banners.size(), 1u);
}

TEST_F(NuestraRequestTest, NoCategoriesAskNothingAndABrokenReplyKeepsNoList) {
  pedir();
  EXPECT_TRUE(pedidos_.empty());
  EXPECT_TRUE(
      logged("aaa ZelNuestraController: no categories in the configuration, no campaigns asked"));

  publi().categories = std::vector<std::string>{"party"};
  // The text stops inside the array of creatives, so it is not valid JSON.
  respuesta_ = R"([{"_id": "c", "recursos": [)";
  pedir();
  // The only request so far: the first pedir() sent none.
  EXPECT_EQ(pedidos_.size(), 1u);
  // An unreadable reply leaves no list, the same state as before any reply, and the rotation
  // reports that as a failure.
  EXPECT_FALSE(nuestra_->campanyas);
  EXPECT_EQ(lineas("aaa ZelNuestraController: the campaigns cannot be read: ").size(), 1u);
}

TEST(NuestraAssetPages, OnlyPagesInsideTheAssetsAreCopiedAndOpened) {
  frente_test::TempFolder assets, data;
  std::filesystem::create_directories(assets.path() / "paginas");
  assets.write("paginas/casa.html", "<p>casa</p>");
  assets.write("paginas/casa.jpg", "jpeg");
  assets.write("secreto.txt", "no");
  // The page is copied from the assets to the data folder, and the address returned is that of the
  // copy.
  std::optional<std::string> casa =
      frente::direccionCargable("paginas/casa.html", assets.path(), data.path());
  ASSERT_TRUE(casa);
  EXPECT_EQ(*casa, "file://" + (data.path() / "paginas/casa.html").string());
  EXPECT_TRUE(std::filesystem::exists(data.path() / "paginas/casa.jpg")) << "with its picture";

  // A web address passes through without a copy; only its space is encoded.
  EXPECT_EQ(frente::direccionCargable("http://a/b c.html", assets.path(), data.path()),
            "http://a/b%20c.html");
  // A page of the test's own outside the assets, which no name may reach.
  frente_test::TempFolder outside;
  const std::string fuera = outside.write("fuera.html", "<p>fuera</p>").string();
  // The names try to climb out of the assets, directly or from a folder inside them, give absolute
  // paths in several forms, or name a page that does not exist.
  for (const std::string& bad : {std::string("../secreto.txt"), std::string("paginas/../../x.html"),
                                 fuera, "file://" + fuera, std::string("C:\\x.html"),
                                 std::string(""), std::string("paginas/falta.html")}) {
    EXPECT_FALSE(frente::direccionCargable(bad, assets.path(), data.path())) << bad;
  }
  // Refusing a name is not enough: nothing may have been copied either. Joined to the data folder,
  // "paginas/../../x.html" would land in its parent, which is why that place is checked too.
  EXPECT_FALSE(std::filesystem::exists(data.path() / "fuera.html"));
  EXPECT_FALSE(std::filesystem::exists(data.path().parent_path() / "x.html"));
}

}  // namespace
