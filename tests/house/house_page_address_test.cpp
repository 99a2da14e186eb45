#include "house/house_page_address.h"

#include <gtest/gtest.h>

#include "ads/publi_controller.h"
#include "house/zel_analitica_controller.h"
#include "tests/support/game_fixture.h"

namespace {

using frente::PubliController;
using frente::ZelAnaliticaController;

// Every text a page is told comes from outside (the device, the campaigns, the build): each one
// with a space and an "&" must stay one value of its own parameter.
TEST(HousePageAddress, EveryContextValueIsPercentEncoded) {
  frente_test::GameFixture game;  // fresh class-level values, set below
  ZelAnaliticaController::IDApp = 7;
  ZelAnaliticaController::Version = "1.4 beta&x";
  ZelAnaliticaController::id_telefono = "c0 ff&ee";
  PubliController::idioma = "es &";
  PubliController::pais = "E S&";
  frente::ContextoPagina contexto;
  contexto.url = "http://127.0.0.1:1/publi/a.html?x=1";
  contexto.app_destino = 12;
  contexto.id_recurso = "r 1&a=b";
  contexto.id_campanya = "camp 1&";
  contexto.id_ubicacion = "Inter 1&y";

  EXPECT_EQ(frente::direccionConContexto(contexto),
            "http://127.0.0.1:1/publi/a.html?x=1&enviar_eventos=true&app_origen=7"
            "&version_app=1.4%20beta%26x&app_destino=12&id_ubicacion=Inter%201%26y"
            "&id_recurso=r%201%26a%3Db&id_campanya=camp%201%26&idioma=es%20%26&pais=E%20S%26"
            "&plataforma=Android&id_dispositivo=c0%20ff%26ee");

  contexto.id_ubicacion.reset();
  EXPECT_EQ(frente::direccionConContexto(contexto),
            "http://127.0.0.1:1/publi/a.html?x=1&enviar_eventos=true");
  contexto.url = "http://127.0.0.1:1/publi/a.html";
  EXPECT_EQ(frente::direccionConContexto(contexto),
            "http://127.0.0.1:1/publi/a.html?enviar_eventos=true");
}

}  // namespace
