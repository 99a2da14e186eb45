/*
 * Turns the stored word list into editable rows and back into the file. Loading splits what it
 * read in three: storedWords_ holds the bytes behind the rows, hiddenWords_ the lines past the row
 * cap, and unreadFrom_ marks where the unread rest of the file starts. A save joins them again in
 * that order. listItems runs parallel to storedWords_, and a row's position is the index into
 * both, so adding appends to both and removing rebuilds the rows.
 */
#include "game/create_list_script.h"

#include <filesystem>
#include <iterator>

#include "game/custom_list_file.h"
#include "game/list_object_data.h"
#include "keys/screen_names.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/utf8.h"
#include "platform/core/whole_file.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace frente {

using engine::Log;

namespace {

constexpr float kRowStep = 60;

// A word as a row shows it: readable, and short enough for the row.
std::string shown(const std::string& stored) {
  // Bad bytes are replaced before the cut, so the limit counts characters of valid text. Only the
  // label gets this form; saves use the stored bytes.
  return std::string(
      engine::utf8::prefix(sanitizeUtf8(stored), createListScript::kMaxWordCharacters));
}

}  // namespace

void createListScript::Awake() {
  ruta = customListPath().string();
  loadAll();
}

void createListScript::loadAll() {
  CustomListLines read;
  std::string error;
  unreadable_.clear();
  if (!readCustomListLines(ruta, read, error)) {
    std::error_code ec;
    // No file yet is the editor's first use, no fault; a file there that cannot be read keeps
    // the player's words out of the editor.
    bool there = std::filesystem::exists(std::filesystem::symlink_status(ruta, ec));
    Log::write(there ? Log::Level::Error : Log::Level::Info, "Error al cargar fichero: " + error);
    if (there) unreadable_ = error;
  }
  if (read.lines.size() > kMaxRows) {
    Log::warning("Lista demasiado larga, se abren sus primeras " + std::to_string(kMaxRows) +
                 " palabras de " + std::to_string(read.lines.size()) +
                 "; las demás se guardan sin cambios al final");
    // With 620 lines, 500 become rows and the last 120 move here, for saveData to write back after
    // them.
    hiddenWords_.assign(std::make_move_iterator(read.lines.begin() + kMaxRows),
                        std::make_move_iterator(read.lines.end()));
    read.lines.resize(kMaxRows);
  }
  if (!read.whole) {
    Log::warning("Lista demasiado grande, se abren sus primeros " +
                 engine::sizeText(kMaxCustomListBytes) +
                 "; el resto se guarda sin cambios al final");
    unreadFrom_ = read.unreadFrom;
  }
  // createItem would save after every word, and its first save would leave out the words whose
  // rows are still to come.
  for (const std::string& word : read.lines) createItemRead(word);
  if (content) widthContent = content->rect().sizeDelta.x;
}

listObjectData* createListScript::buildRow(const std::string& word, size_t n) {
  if (!item || !SpawnPoint) return nullptr;
  engine::GameObject& object = engine::Instantiate(
      item, {0, -kRowStep / 2 - kRowStep * static_cast<float>(n), 0}, *SpawnPoint);
  auto* row = object.GetComponent<listObjectData>();
  if (!row) return nullptr;
  if (row->text) {
    row->text->text = shown(word);
    row->text->color = engine::Color::white();
    row->text->font = myNewFont;
  }
  // The listener reads this number when pressed, so it must match the row's index in listItems and
  // storedWords_.
  row->id_texto = static_cast<int32_t>(n);
  // A row taken out by a rebuild stays until the end of the frame; its position then belongs
  // to another row, so a press that still reaches it removes nothing.
  if (row->btn)
    row->btn->onClick.AddListener([this, row] {
      if (!row->gameObject().destroyed()) removeRow(row->id_texto);
    });
  return row;
}

void createListScript::createItemRead(const std::string& str) {
  listObjectData* row = buildRow(str, listItems.size());
  if (!row) return;
  listItems.push_back(row);
  storedWords_.push_back(str);
  fitContent();
}

void createListScript::createItem(const std::string& str) {
  createItemRead(str);
  saveData();
}

void createListScript::addItem() {
  if (!input || input->text().empty()) return;
  createItem(input->text());
  input->setText("");
}

// Takes the word out of both lists and rebuilds, because the rows behind it need new places and
// numbers: with position 1 of 3 gone, the old row 2 becomes row 1. Nothing is written here.
void createListScript::removeRow(int32_t position) {
  if (position < 0 || position >= static_cast<int32_t>(listItems.size())) return;
  listItems.erase(listItems.begin() + position);
  storedWords_.erase(storedWords_.begin() + position);
  refreshItems();
}

void createListScript::refreshItems() {
  listItems.clear();
  clearRows();
  for (size_t i = 0; i < storedWords_.size(); ++i)
    if (listObjectData* row = buildRow(storedWords_[i], i)) listItems.push_back(row);
  fitContent();
}

void createListScript::clearRows() {
  if (!content) return;
  for (const auto& child : content->children()) gameObject().world().Destroy(*child);
}

void createListScript::fitContent() {
  if (content)
    content->rect().sizeDelta = {widthContent, kRowStep * static_cast<float>(listItems.size())};
}

void createListScript::saveData() {
  Log::write(ruta);
  if (!unreadable_.empty()) {
    Log::error("Eeeeerror al guardar en fichero: " + ruta +
               " could not be read when the list opened (" + unreadable_ +
               "), so it is not written over");
    return;
  }
  std::vector<std::string> lines = storedWords_;
  lines.insert(lines.end(), hiddenWords_.begin(), hiddenWords_.end());
  uintmax_t keptFrom = 0;
  std::string error;
  if (!writeCustomList(ruta, lines, unreadFrom_, keptFrom, error)) {
    Log::error("Eeeeerror al guardar en fichero: " + error);
    return;
  }
  // The kept bytes move with the text in front of them, and the next save copies from the new
  // file. Adding "sol" puts four more bytes before them, LF included; the old offset would then
  // copy the end of the words a second time.
  if (unreadFrom_) unreadFrom_ = keptFrom;
}

void createListScript::next() {
  saveData();
  gameObject().world().LoadScene(screens::EscenaJuego);
}

void createListScript::back() {
  saveData();
  gameObject().world().LoadScene(screens::Categorias);
}

void createListScript::reset() {
  listItems.clear();
  storedWords_.clear();
  hiddenWords_.clear();
  unreadFrom_.reset();
  clearRows();
  fitContent();  // an emptied list must not keep the old rows' height to scroll through
  // If the file was unreadable, this save is refused and loadAll tries the file again. If the
  // write fails, the old words come back from disk.
  saveData();
  loadAll();
}

}  // namespace frente
