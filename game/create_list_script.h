#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/prefab.h"
#include "platform/core/resources.h"

namespace engine {
class InputField;
}

namespace frente {

class listObjectData;

// The editor of the player's own word list: one row per word, each with a remove button. The
// rows are read from list1.txt when the screen opens and the whole file is written again on
// every add, next, back and reset; a removal is saved with the next of those.
class createListScript : public engine::Component {
 public:
  // The editor shows at most this many rows, each cut to this many characters (the file reader
  // has its own cap on bytes). A list typed in the game stays far below; the caps only stop a
  // broken or foreign file from freezing the screen. Nothing is lost by them: a save writes every
  // row with the bytes it had on disk, then the rows past the cap, then the part of the file the
  // reader did not reach.
  static constexpr size_t kMaxRows = 500;
  static constexpr size_t kMaxWordCharacters = 100;

  std::shared_ptr<engine::Font> myNewFont;
  std::vector<listObjectData*> listItems;
  engine::GameObject* SpawnPoint = nullptr;
  engine::Prefab item;
  engine::GameObject* content = nullptr;
  engine::InputField* input = nullptr;
  std::string ruta;
  float widthContent = 0;

  void Awake() override;

  void addItem();
  void saveData();
  void next();
  void back();
  void reset();

 private:
  void loadAll();
  void createItem(const std::string& str);
  void createItemRead(const std::string& str);
  void refreshItems();
  // A row for `word` at position `n`, its remove button bound; nullptr without a template.
  listObjectData* buildRow(const std::string& word, size_t n);
  void removeRow(int32_t position);
  void clearRows();
  void fitContent();

  // Each row's word as the file holds it, in row order; its label shows it readably.
  std::vector<std::string> storedWords_;
  // What the file held past what the editor shows: rows beyond kMaxRows, and where the bytes
  // the reader did not reach start.
  std::vector<std::string> hiddenWords_;
  std::optional<uintmax_t> unreadFrom_;
  // Why the file could not be read when the screen opened; while set, no save writes over it.
  std::string unreadable_;
};

}  // namespace frente
