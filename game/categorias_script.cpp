/*
 * Keeps one selection in step in three places: the pictures, the list in memory and the
 * comma-separated text in the settings. Awake replays the stored text through marcarCategoria, the
 * same toggle that adds and removes categories, which writes nothing when switching on an id the
 * text already holds. Changes to the text are saved at once, and startGame picks the next scene
 * from it.
 */
#include "game/categorias_script.h"

#include <algorithm>
#include <charconv>

#include "game/category_selection.h"
#include "keys/screen_names.h"
#include "keys/stored_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/image.h"

namespace frente {

using engine::Log;
using engine::PlayerPrefs;

namespace {

std::string storedSelection() {
  return keys::categorias.get();
}

void storeSelection(const std::string& selection) {
  keys::categorias.set(selection);
  PlayerPrefs::Save();
}

// A piece of the stored selection as a category id: whole decimal digits only.
bool parseId(const std::string& piece, int32_t& id) {
  const char* end = piece.data() + piece.size();
  auto [ptr, ec] = std::from_chars(piece.data(), end, id);
  // Text such as "3x" fails here, because parsing stops before the end.
  return !piece.empty() && ec == std::errc() && ptr == end;
}

}  // namespace

void categoriasScript::Awake() {
  for (size_t i = 0; i < categorias.size(); ++i) showPicture(static_cast<int32_t>(i), false);
  sCategorias = storedSelection();
  if (sCategorias.empty()) return;
  // The pieces are copies, so the calls below may rewrite sCategorias while the loop runs.
  for (const std::string& piece : splitSelection(sCategorias)) {
    Log::write("Marcar: " + piece);
    int32_t id = 0;
    // A piece such as "-1" parses as a number, so the lower bound matters too.
    if (parseId(piece, id) && id >= 0 && id < static_cast<int32_t>(categorias.size())) {
      marcarCategoria(id);
    } else {
      // Not a category of this screen: drop it, so what is stored is what shows.
      Log::warning("Categoría desconocida en la selección: " + piece);
      QuitarDeLista(piece);
    }
  }
}

void categoriasScript::showPicture(int32_t i, bool on) {
  engine::Image* picture = categorias[static_cast<size_t>(i)];
  if (!picture) return;
  const char* folder = keys::DeviceLanguage.get() == 1 ? "Esp" : "Ing";
  picture->sprite = engine::Resources::sprite(std::string("Categorias/Categorias/") + folder + "/" +
                                              std::to_string(i) + (on ? "_on" : ""));
}

void categoriasScript::marcarCategoria(int32_t i) {
  if (i < 0 || i >= static_cast<int32_t>(categorias.size())) {
    Log::warning("Categoría desconocida: " + std::to_string(i));
    return;
  }
  // Sets the limit: a stored 2 allows 5 categories, and switching on a sixth opens the offer
  // instead. The sum is taken in 64 bits so that a huge stored count cannot overflow.
  int videos = keys::VideoVisto.get();
  auto found = std::find(categoriasSeleccionas.begin(), categoriasSeleccionas.end(), i);
  if (found != categoriasSeleccionas.end()) {
    showPicture(i, false);
    Log::write("categoriasSeleccionas.IndexOf(i) ES: " +
               std::to_string(found - categoriasSeleccionas.begin()));
    categoriasSeleccionas.erase(found);
    if (ComprobarSiEnLista(std::to_string(i))) QuitarDeLista(std::to_string(i));
    return;
  }
  // The first category is never refused: the limit counts only once one is on.
  if (!categoriasSeleccionas.empty() &&
      static_cast<int64_t>(categoriasSeleccionas.size()) >= static_cast<int64_t>(videos) + 3) {
    VerVideo();
    return;
  }
  showPicture(i, true);
  categoriasSeleccionas.push_back(i);
  if (ComprobarSiEnLista(std::to_string(i))) return;  // restoring what is already stored
  sCategorias = storedSelection();
  // Adding 2 to "4,7" stores "4,7,2"; an empty selection takes no comma, which would otherwise
  // read back as an empty piece.
  sCategorias = sCategorias.empty() ? std::to_string(i) : sCategorias + "," + std::to_string(i);
  storeSelection(sCategorias);
}

void categoriasScript::VerVideo() {
  if (panelVideo) panelVideo->SetActive(true);
}

// Also reloads sCategorias from the settings, and compares whole pieces, so "1" is not found in
// "12".
bool categoriasScript::ComprobarSiEnLista(const std::string& enlista) {
  sCategorias = storedSelection();
  auto pieces = splitSelection(sCategorias);
  return std::find(pieces.begin(), pieces.end(), enlista) != pieces.end();
}

void categoriasScript::QuitarDeLista(const std::string& quitar) {
  std::string kept;
  bool first = true;
  for (const std::string& piece : splitSelection(storedSelection())) {
    if (piece == quitar) continue;
    // The comma depends on the flag, not on kept being empty, so an empty first piece survives.
    // Removing "1" from "1,5,1" leaves "5".
    kept += (first ? "" : ",") + piece;
    first = false;
  }
  storeSelection(kept);
  sCategorias = storedSelection();
}

void categoriasScript::startGame() {
  if (sCategorias.empty()) return;  // nothing selected
  // Category 0 anywhere in the selection leads to CrearLista, even beside others.
  gameObject().world().LoadScene(ComprobarSiEnLista("0") ? screens::CrearLista
                                                         : screens::EscenaJuego);
}

void categoriasScript::back() {
  gameObject().world().LoadScene(screens::Splash);
}

}  // namespace frente
