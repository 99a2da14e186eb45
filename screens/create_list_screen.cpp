#include "game/create_list_script.h"
#include "game/list_object_data.h"
#include "platform/core/world.h"
#include "platform/ui/back_action.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_mask.h"
#include "screens/screens.h"
#include "screens/widgets.h"
#include "shell/look.h"

namespace frente {

using namespace widgets;
using engine::TextAnchor;

namespace {

// A strip of `parent` for one line of text; a word too long to fit even at the smallest size is
// cut at its edge instead of running over what is next to it.
GameObject& clipped(GameObject& parent, const char* name, float left, float right) {
  GameObject& strip = fill(parent.createChild(name), left, 0, right, 0);
  strip.AddComponent<engine::RectMask>();
  return fill(strip.createChild("Label"));
}

// One word of the list with its remove button on the right.
GameObject& buildWordRow(GameObject& parent) {
  GameObject& row = listRow(parent, "item", 24, 54);
  panel(row, look::kPanel);
  auto& entry = row.AddComponent<listObjectData>();
  entry.text = &label(clipped(row, "Word", 22, 72), "", 30, Color::white(), TextAnchor::MiddleLeft);
  GameObject& remove = place(row.createChild("NoPassRemove"), {1, 0.5f}, {-5, 0}, {46, 46});
  icon(remove, "UI/circle", look::kPanelDark).raycastTarget = true;
  icon(fill(remove.createChild("Icon"), 10, 10, 10, 10), "UI/icon_trash", look::kBad);
  entry.btn = &remove.AddComponent<engine::Button>();
  return row;
}

void buildInput(GameObject& root, createListScript& editor) {
  GameObject& box = place(root.createChild("input"), kTop, {-47, -180}, {386, 84});
  panel(box, look::kCream);
  auto& input = box.AddComponent<engine::InputField>();
  input.characterLimit = 40;  // still readable on a sign and in a row
  GameObject& hint = fill(box.createChild("Placeholder"), 24, 0, 24, 0);
  localLabel(hint, "Type a word", "Escribe una palabra", 32, look::kPanel.withAlpha(0.55f),
             TextAnchor::MiddleLeft);
  input.placeholder = &hint;
  input.textComponent =
      &label(clipped(box, "Text", 24, 24), "", 34, look::kPanelDark, TextAnchor::MiddleLeft);
  input.textComponent->wrap = false;
  input.onSubmit = [&editor](const std::string&) { editor.addItem(); };
  editor.input = &input;

  GameObject& add = place(root.createChild("addItem"), kTop, {200, -180}, {84, 84});
  panel(add, look::kAccent);
  icon(fill(add.createChild("Icon"), 18, 18, 18, 18), "UI/icon_plus", look::kPanelDark);
  add.AddComponent<engine::Button>().onClick.AddListener([&editor] { editor.addItem(); });
}

// Shows its object's hint while the list has no rows.
class EmptyListHint : public engine::Component {
 public:
  const createListScript* editor = nullptr;
  GameObject* hint = nullptr;
  void Update() override { hint->SetActive(editor->listItems.empty()); }
};

void buildList(GameObject& root, createListScript& editor) {
  GameObject& frame = fill(root.createChild("lista"), 40, 225, 40, 290);
  panel(frame, look::kPanelDark);
  GameObject& hint = place(frame.createChild("Empty"), kCentre, {0, 0}, {400, 80});
  localLabel(hint, "Your words will show up here", "Aquí saldrán tus palabras", 28, look::kMuted);
  auto& empty = frame.AddComponent<EmptyListHint>();
  empty.editor = &editor;
  empty.hint = &hint;

  // Inside the rounded corners, so the first and last rows are not clipped by them.
  GameObject& list = fill(frame.createChild("viewport"), 0, 10, 0, 10);
  plate(list, Color::white().withAlpha(0));  // drags between the rows scroll too
  GameObject& content = scrollContent(list);
  editor.content = &content;
  editor.SpawnPoint = &content;
  editor.item = buildWordRow;
}

}  // namespace

void buildCreateListScreen(engine::World& world) {
  GameObject& root = fill(world.CreateObject("CrearLista"));
  auto& editor = root.AddComponent<createListScript>();
  editor.myNewFont = engine::Resources::font(look::kFont);

  GameObject& title = place(root.createChild("Title"), kTop, {0, -30}, {480, 84});
  localLabel(title, "My words", "Mis palabras", 60, look::kAccent);
  GameObject& hint = place(root.createChild("Hint"), kTop, {0, -114}, {480, 44});
  localLabel(hint, "Add the words you want to play with",
             "Añade las palabras con las que quieras jugar", 28, look::kCream);

  buildInput(root, editor);
  buildList(root, editor);

  auto& next =
      textButton(root, "next", "Play", "Jugar", look::kAccent, [&editor] { editor.next(); });
  place(next.gameObject(), kBottom, {0, 120}, {420, 92});
  auto& reset = textButton(root, "reset", "Clear list", "Vaciar lista", look::kButton,
                           [&editor] { editor.reset(); });
  place(reset.gameObject(), kBottom, {-85, 28}, {250, 78});
  auto& back =
      textButton(root, "back", "Back", "Volver", look::kMuted, [&editor] { editor.back(); });
  place(back.gameObject(), kBottom, {135, 28}, {150, 78});
  engine::backPresses(back);
}

}  // namespace frente
