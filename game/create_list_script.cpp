#include "game/create_list_script.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "game/custom_list_file.h"
#include "game/list_object_data.h"
#include "keys/screen_names.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/utf8.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace frente {

using engine::Log;

namespace {

constexpr float kRowStep = 60;

}  // namespace

void createListScript::Awake() {
  ruta = customListPath().string();
  loadAll();
}

void createListScript::loadAll() {
  std::vector<std::string> words;
  std::string error;
  if (!readCustomList(ruta, words, error)) Log::write("Error al cargar fichero: " + error);
  if (words.size() > kMaxRows) {
    Log::write("Lista demasiado larga, se abren sus primeras " + std::to_string(kMaxRows) +
               " palabras de " + std::to_string(words.size()));
    words.resize(kMaxRows);
  }
  for (const std::string& word : words)
    createItemRead(std::string(engine::utf8::prefix(word, kMaxWordCharacters)));
  if (content) widthContent = content->rect().sizeDelta.x;
}

listObjectData* createListScript::buildRow(const std::string& word, size_t n) {
  if (!item || !SpawnPoint) return nullptr;
  engine::GameObject& object = engine::Instantiate(
      item, {0, -kRowStep / 2 - kRowStep * static_cast<float>(n), 0}, *SpawnPoint);
  auto* row = object.GetComponent<listObjectData>();
  if (!row) return nullptr;
  if (row->text) {
    row->text->text = word;
    row->text->color = engine::Color::white();
    row->text->font = myNewFont;
  }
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

void createListScript::removeRow(int32_t position) {
  if (position < 0 || position >= static_cast<int32_t>(listItems.size())) return;
  listItems.erase(listItems.begin() + position);
  refreshItems();
}

void createListScript::refreshItems() {
  std::vector<std::string> words;
  for (listObjectData* row : listItems) words.push_back(row->text ? row->text->text : "");
  listItems.clear();
  clearRows();
  for (size_t i = 0; i < words.size(); ++i)
    if (listObjectData* row = buildRow(words[i], i)) listItems.push_back(row);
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
  std::ofstream out(ruta, std::ios::binary | std::ios::trunc);
  if (!out) {
    Log::write("Eeeeerror al guardar en fichero: could not open " + ruta + ": " +
               std::strerror(errno));
    return;
  }
  for (listObjectData* row : listItems) out << (row->text ? row->text->text : "") << '\n';
  out.close();
  if (!out) Log::write("Eeeeerror al guardar en fichero: could not write " + ruta);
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
  clearRows();
  fitContent();  // an emptied list must not keep the old rows' height to scroll through
  saveData();
  loadAll();
}

}  // namespace frente
