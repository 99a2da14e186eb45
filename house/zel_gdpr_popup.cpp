/*
 * Runs the consent popup, from its policy links to the stored answer. inicializarPopup works on
 * the instance that Start left in esta: it pairs the mediation controller's adapters with link
 * entries by position, then decides from the stored answer and the country whether to show the
 * panel. The two answer buttons go through responder, which saves the choice and hides the panel.
 * The links pass their adapter's address to the mostrarURL callback.
 */
#include "house/zel_gdpr_popup.h"

#include "ads/ascii_case.h"
#include "ads/publi_controller.h"
#include "ads/zel_controlador_red.h"
#include "house/zel_analitica_controller.h"
#include "keys/stored_settings.h"
#include "platform/core/class_state.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace frente {

using engine::Log;

ZelGDPRPopup* ZelGDPRPopup::esta = nullptr;
const std::string ZelGDPRPopup::paisesUE =
    "DE,AT,BE,BG,CY,HR,DK,SK,SI,ES,EE,FI,FR,EL,HU,IO,IT,LV,LT,LU,MT,NL,PL,PT,UK,CZ,RO,SE,";

namespace {

const engine::ClassState resetEsta{[] { ZelGDPRPopup::esta = nullptr; }};

constexpr const char* kTextoGeneral =
    "Nos tomamos muy en serio tu derecho a la privacidad y queremos informarte de la manera en "
    "que utilizamos tus datos. Puedes modificar tus preferencias desde el menú de ajustes en el "
    "momento que quieras. \n Recopilamos tus datos para mejorar la experiencia de uso dentro de la "
    "aplicación.Los datos que se comparten con terceros(como los controladores de anuncios y "
    "anunciantes) se utilizan para asegurarnos que recibes un contenido de calidad y relevante "
    "para ti. A continuación puedes ver como nuestros socios utilizan tu información.";
constexpr const char* kPregunta = "¿Continuar viendo anuncios relevantes para ti?";

// The label of an object itself, or the first one among its descendants.
engine::Text* primerTexto(engine::GameObject* objeto) {
  // The search is depth-first: the object itself, then the whole subtree of its first child,
  // before the second child is tried. A null object gives null.
  if (!objeto) return nullptr;
  if (auto* text = objeto->GetComponent<engine::Text>()) return text;
  for (const auto& child : objeto->children()) {
    if (auto* text = primerTexto(child.get())) return text;
  }
  return nullptr;
}

void ponerTexto(engine::GameObject* objeto, const std::string& texto) {
  if (engine::Text* label = primerTexto(objeto)) label->text = texto;
}

}  // namespace

bool ZelGDPRPopup::isEurope() {
  // The country is upper-cased and looked up as a substring, so "es" matches through "ES". The
  // placeholder "00", present until the data step has run, does not match.
  return paisesUE.find(mayusculas(ZelAnaliticaController::pais)) != std::string::npos;
}

void ZelGDPRPopup::Start() {
  esta = this;
}

void ZelGDPRPopup::OnDestroy() {
  // A newer popup may have replaced this one in esta, and its pointer must survive the older one's
  // destruction.
  if (esta == this) esta = nullptr;
}

void ZelGDPRPopup::inicializarPopup() {
  Log::write("aaa: ZelGDPRPopup:23: inicializarPopup()");
  // Start must have run on a popup first; otherwise there is nothing to fill or show.
  if (!esta) return;
  Log::write("YOQUESE: if");

  PubliController* publi = PubliController::publiController;
  // Without a mediation controller the loop is skipped, but the consent check below still runs.
  const size_t adaptadores = publi ? publi->controladoresRedes.size() : 0;
  for (size_t i = 0; i < adaptadores; ++i) {
    Log::write("YOQUESE: " + std::to_string(i));
    engine::GameObject* objeto = publi->controladoresRedes[i];
    ZelControladorRedParent* cr =
        objeto ? objeto->GetComponent<ZelControladorRedParent>() : nullptr;
    if (!cr) {
      Log::warning("aaa: ZelGDPRPopup: no network adapter at position " + std::to_string(i));
      // Skipping still advances i, so adapter 2 keeps entry 2 even when adapter 1 is missing.
      continue;
    }
    Log::write("Nombrepublico: " + cr->nombrePublico + " + Ads Policy");
    if (!esta->contenedorLinks || i >= esta->contenedorLinks->children().size()) {
      Log::warning("aaa: ZelGDPRPopup: no link entry for " + cr->nombrePublico);
      continue;
    }
    engine::GameObject& entrada = *esta->contenedorLinks->children()[i];
    entrada.SetActive(true);
    if (!entrada.children().empty())
      ponerTexto(entrada.children().front().get(), cr->nombrePublico + " Ads Policy");
    if (auto* boton = entrada.GetComponent<engine::Button>()) {
      // The listener holds plain pointers, so the popup and the adapter must both outlive the
      // button's use. Running this method again would add a second listener to each button and
      // open the page twice per click.
      ZelGDPRPopup* popup = esta;
      boton->onClick.AddListener([popup, cr] { popup->clickPoliticas(*cr); });
    }
  }

  const int aceptado = keys::GDPR_Aceptado.get();
  Log::write("YOQUESE: Aceptado " + std::to_string(aceptado));
  // 0 means no answer yet, and both 1 (accepted) and 2 (rejected) stop here. The links are filled
  // before this point because the panel can still be opened later from the menu.
  if (aceptado != 0) return;

  const std::string pais = mayusculas(ZelAnaliticaController::pais);
  Log::write("YOQUESE: POPUP");
  Log::write("aaa: ZelGDPRPopup:39: inicializarPopup() país->" + pais);
  Log::write("YOQUESE PAIS: " + pais);
  if (isEurope()) {
    Log::write("YOQUESE: EU");
    esta->mostrarPopupGDPR();
  }
  // The language is independent of the country: a Spanish-language device outside the list gets
  // the texts too, although the panel is not shown here.
  if (mayusculas(ZelAnaliticaController::Get2LetterISOCodeFromSystemLanguage()) == "ES") {
    Log::write("YOQUESE: ESPANA");
    esta->ponerTextosEnEspanol();
  }
}

void ZelGDPRPopup::ponerTextosEnEspanol() {
  ponerTexto(texto_general, kTextoGeneral);
  ponerTexto(pregunta, kPregunta);
  if (aceptar) ponerTexto(&aceptar->gameObject(), "Aceptar");
  if (rechazar) ponerTexto(&rechazar->gameObject(), "Rechazar");
}

void ZelGDPRPopup::mostrarPopupGDPR() {
  if (panel) panel->SetActive(true);
}

void ZelGDPRPopup::responder(int respuesta) {
  // The answer must not be 0, or the player would be asked again. It is saved before the panel
  // closes, so it does not depend on a normal exit.
  keys::GDPR_Aceptado.set(respuesta);
  engine::PlayerPrefs::Save();
  if (panel) panel->SetActive(false);
}

void ZelGDPRPopup::clickAceptar() {
  responder(1);
}

void ZelGDPRPopup::clickRechazar() {
  responder(2);
}

void ZelGDPRPopup::clickPoliticas(const ZelControladorRedParent& cr) {
  // Calling an empty std::function would throw, so a popup without the connection only logs the
  // address.
  if (!mostrarURL) {
    Log::warning("aaa: ZelGDPRPopup: no house-ad view to open " + cr.linkPoliticas);
    return;
  }
  mostrarURL(cr.linkPoliticas);
}

}  // namespace frente
