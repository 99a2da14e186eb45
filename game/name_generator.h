#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/prefab.h"
#include "platform/core/resources.h"

namespace engine {
class Text;
}

namespace frente {

class scoreListObject;

// Runs one round on the round screen: fills the word list from the stored language and
// categories, counts down 5 seconds, runs the round timer, draws words, records answers and
// builds the results list.
class NameGenerator : public engine::Component {
 public:
  std::shared_ptr<engine::Font> myNewFont;
  std::vector<scoreListObject*> listItems;
  std::vector<std::string> palabrasJugadas;
  std::vector<bool> aciertosJugadas;
  std::vector<std::string> listaGeneral;
  int idioma = 0;
  std::string categoria;
  std::vector<std::string> listaCategorias;
  engine::GameObject* cartel = nullptr;
  engine::GameObject* cartelCopia = nullptr;
  engine::Text* reloj = nullptr;
  engine::Text* preTimer = nullptr;
  engine::Text* incorrectas = nullptr;
  engine::Text* correctas = nullptr;
  int lastPos = -1;
  int respuestasIncorrectas = 0;
  int respuestasCorrectas = 0;
  float timeLeft = 0;
  bool loaded = false;
  bool firstLoaded = false;
  engine::GameObject* panelScore = nullptr;
  engine::GameObject* panelLoading = nullptr;
  engine::GameObject* SpawnPoint = nullptr;
  engine::Prefab item;
  engine::GameObject* content = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;

  void currentAsCorrect();
  void currentAsIncorrect();
  void getRandomName();
  void playAgain();
  void newGame();
  void back();

  void gestionarRellenadoEN();
  void gestionarRellenadoES();
  // Empties the list and appends the lists of every selected category (no draw).
  void fillWordList(bool spanish);
  void ClearList();
  void rellenarListaCustom();
#define FRENTE_WORD_LIST(name) void name();
#include "game/word_lists.def"
#undef FRENTE_WORD_LIST

 private:
  void loadGame();
  void loadAll();
  void createItem(const std::string& str, bool value);
  void record(bool guessed);
  void append(const char* listName);
  void tickInLastSeconds(int from);

  int lastTick_ = -1;
};

}  // namespace frente
