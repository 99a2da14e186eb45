/*
 * Runs a round as a word pool plus a clock with two phases. Start fills listaGeneral from the
 * stored language and categories and draws a first word; Update counts down to the start, then
 * through the round, with firstLoaded and loaded marking the end of each phase. lastPos ties a
 * draw to its answer: getRandomName sets it, and record reads it to find the word. palabrasJugadas
 * and aciertosJugadas grow together, and loadAll walks them by one index to build the results.
 */
#include "game/name_generator.h"

#include <exception>

#include "game/category_selection.h"
#include "game/custom_list_file.h"
#include "game/embedded_word_lists.h"
#include "game/round_sounds.h"
#include "game/score_list_object.h"
#include "game/word_catalogue.h"
#include "keys/screen_names.h"
#include "keys/stored_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/device/motion_sensor.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace frente {

using engine::Log;

namespace {

// "1" to "29" exactly; anything else (blank, "0", "07", "30") is the custom list.
int builtInCategory(const std::string& id) {
  for (int i = 1; i <= 29; ++i)
    if (id == std::to_string(i)) return i;
  return 0;
}

void setSign(engine::GameObject* sign, const std::string& word) {
  auto* label = sign ? sign->GetComponentInChildren<engine::Text>() : nullptr;
  if (!label) throw std::runtime_error("the word sign has no text label");
  label->text = word;
}

}  // namespace

// Each entry of word_lists.def becomes a member function that appends the built-in list of the
// same name. The header expands the same entries into declarations, so the two can't drift apart.
#define FRENTE_WORD_LIST(name) \
  void NameGenerator::name() { \
    append(#name);             \
  }
#include "game/word_lists.def"
#undef FRENTE_WORD_LIST

void NameGenerator::append(const char* listName) {
  const auto& words = builtInWords(listName);
  listaGeneral.insert(listaGeneral.end(), words.begin(), words.end());
}

void NameGenerator::Awake() {
  myNewFont = engine::Resources::font("FredokaOne-Regular");
}

void NameGenerator::Start() {
  lastPos = -1;
  timeLeft = 5.0f;
  idioma = keys::DeviceLanguage.get();
  categoria = keys::categorias.get();
  listaGeneral.clear();
  listaCategorias = splitSelection(categoria);
  // GestosJuego reads gravity from this sensor for its tilt answers.
  engine::MotionSensor::setEnabled(true);
  if (idioma != 0)
    gestionarRellenadoES();
  else
    gestionarRellenadoEN();
}

void NameGenerator::gestionarRellenadoEN() {
  fillWordList(false);
  getRandomName();
}

void NameGenerator::gestionarRellenadoES() {
  fillWordList(true);
  getRandomName();
}

// Appends the lists in the order of the chosen ids. Duplicates stay: a word found in two chosen
// lists stands twice in listaGeneral and can be drawn from either place.
void NameGenerator::fillWordList(bool spanish) {
  ClearList();
  for (const auto& id : listaCategorias) {
    int category = builtInCategory(id);
    if (category == 0) {
      rellenarListaCustom();
      continue;
    }
    const CategoryLists& lists = categoryCatalogue()[category];
    for (FillOperation fill : spanish ? lists.spanish : lists.english) (this->*fill)();
  }
}

void NameGenerator::ClearList() {
  listaGeneral.clear();
}

void NameGenerator::rellenarListaCustom() {
  std::string error;
  // A failed read adds no words, so the round goes on with those of the other categories.
  if (!readCustomList(customListPath(), listaGeneral, error))
    Log::warning("Error no hay archivo o no se pudo leer list1.txt");
}

void NameGenerator::Update() {
  float dt = engine::Time::deltaTime();
  if (!firstLoaded) {
    timeLeft -= dt;
    tickInLastSeconds(3);
    // The cast drops the fraction, so 4.7 shows as 4, and 0 stays up for the whole last second.
    if (preTimer) preTimer->text = std::to_string(static_cast<int>(timeLeft));
    if (timeLeft < 0) {
      firstLoaded = true;
      loadGame();
    }
  } else if (!loaded) {
    timeLeft -= dt;
    tickInLastSeconds(4);
    if (reloj) reloj->text = std::to_string(static_cast<int>(timeLeft));
    if (timeLeft < 0) {
      loaded = true;
      playRoundSound("horn");
      loadAll();
    }
  }
}

// One tick each time the clock shows a new whole second from `from` down to 0.
void NameGenerator::tickInLastSeconds(int from) {
  // Comparing with lastTick_ gives one tick per number: the first frame at 3.9 ticks, while 3.8
  // still shows 3 and is silent. The check on timeLeft is needed because -0.2 also truncates to 0
  // and could tick after time is up.
  int shown = static_cast<int>(timeLeft);
  if (timeLeft >= 0 && shown <= from && shown != lastTick_) playRoundSound("tick");
  lastTick_ = shown;
}

void NameGenerator::loadGame() {
  // The round's length replaces what is left of the first countdown, in the same frame in which
  // firstLoaded turns true.
  timeLeft = static_cast<float>(keys::Tiempo.get());
  if (panelLoading) panelLoading->SetActive(false);
}

void NameGenerator::getRandomName() {
  int count = static_cast<int>(listaGeneral.size());
  int r = engine::Random::Range(0, count);
  // With a single word there is no other position to move to.
  while (count > 1 && r == lastPos) r = engine::Random::Range(0, count);
  lastPos = r;
  if (count == 0) return;
  // setSign throws when a sign has no label; catching it here keeps the round running.
  try {
    setSign(cartelCopia, listaGeneral[r]);
    setSign(cartel, listaGeneral[r]);
  } catch (const std::exception& e) {
    Log::error(std::string("Error al generar RandomName ") + e.what());
  }
}

void NameGenerator::record(bool guessed) {
  // Answers given during the first countdown are dropped here, though lockout still draws a new
  // word after them.
  if (!firstLoaded) return;
  // An empty list has no word on show, so there is nothing to record.
  if (lastPos < 0 || lastPos >= static_cast<int>(listaGeneral.size())) return;
  palabrasJugadas.push_back(listaGeneral[lastPos]);
  aciertosJugadas.push_back(guessed);
  ++(guessed ? respuestasCorrectas : respuestasIncorrectas);
}

void NameGenerator::currentAsCorrect() {
  record(true);
}
void NameGenerator::currentAsIncorrect() {
  record(false);
}

void NameGenerator::loadAll() {
  if (correctas) correctas->text = std::to_string(respuestasCorrectas);
  if (incorrectas) incorrectas->text = std::to_string(respuestasIncorrectas);
  if (panelScore) panelScore->SetActive(false);
  for (size_t i = 0; i < palabrasJugadas.size(); ++i) {
    bool guessed = aciertosJugadas[i];
    Log::write(palabrasJugadas[i] + "," + (guessed ? "True" : "False"));
    createItem(palabrasJugadas[i], guessed);
  }
}

void NameGenerator::createItem(const std::string& str, bool value) {
  if (!item || !SpawnPoint) return;
  float n = static_cast<float>(listItems.size());
  // Rows stand 40 apart: the first at -20, the third at -100, inside a content height of 120 for
  // three.
  engine::GameObject& row = engine::Instantiate(item, {0, -20 - 40 * n, 0}, *SpawnPoint);
  auto* entry = row.GetComponent<scoreListObject>();
  if (!entry) return;
  if (entry->text) {
    entry->text->text = str;
    entry->text->color = engine::Color::white();
    entry->text->font = myNewFont;
  }
  if (entry->btn) {
    if (auto* mark = entry->btn->GetComponent<engine::Image>())
      mark->sprite = engine::Resources::sprite(value ? "Resultado/btn_acierto_score"
                                                     : "Resultado/btn_fallo_score");
  }
  listItems.push_back(entry);
  if (content) content->rect().sizeDelta = {0, 40.f * static_cast<float>(listItems.size())};
}

void NameGenerator::playAgain() {
  gameObject().world().LoadScene(screens::EscenaJuego);
}
void NameGenerator::newGame() {
  gameObject().world().LoadScene(screens::Categorias);
}
void NameGenerator::back() {
  gameObject().world().LoadScene(screens::Categorias);
}

}  // namespace frente
