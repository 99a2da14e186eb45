#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/create_list_script.h"
#include "game/custom_list_file.h"
#include "game/list_object_data.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "tests/support/game_fixture.h"

namespace {

using frente::createListScript;

class ListEditorTest : public ::testing::Test {
 protected:
  std::filesystem::path file() const { return game.data() / "list1.txt"; }
  void writeFile(const std::string& bytes) const {
    std::ofstream(file(), std::ios::binary) << bytes;
  }
  std::string readFile() const {
    std::ifstream in(file(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  createListScript& open() {
    game.load("CrearLista");
    return *game.world().FindObjectOfType<createListScript>();
  }
  void add(createListScript& editor, const std::string& word) {
    editor.input->setText(word);
    ASSERT_TRUE(game.tap("addItem"));
  }
  static std::vector<std::string> words(const createListScript& editor) {
    std::vector<std::string> shown;
    for (auto* row : editor.listItems) shown.push_back(row->text->text);
    return shown;
  }
  frente_test::GameFixture game;
};

TEST_F(ListEditorTest, AddingWritesEveryWordFollowedByALineFeed) {
  createListScript& editor = open();
  EXPECT_TRUE(editor.listItems.empty());
  EXPECT_EQ(game.log().lines().size(), 1u);
  EXPECT_TRUE(game.log().lines()[0].starts_with("Error al cargar fichero: "))
      << game.log().lines()[0];
  EXPECT_EQ(editor.ruta, file().string());

  add(editor, "");  // an empty field adds nothing and writes nothing
  EXPECT_FALSE(std::filesystem::exists(file()));

  game.log().clear();
  add(editor, "Ñandú");
  EXPECT_EQ(editor.input->text(), "");
  add(editor, " dos  palabras ");  // taken as typed
  EXPECT_EQ(readFile(),
            "\xC3\x91"
            "and\xC3\xBA\n dos  palabras \n");
  EXPECT_EQ(game.log().lines(), std::vector<std::string>(2, file().string()));
  EXPECT_EQ(editor.content->rect().sizeDelta.y, 120);
}

TEST_F(ListEditorTest, RemovingARowReindexesTheRestWithoutSaving) {
  writeFile("uno\ndos\ntres\n");
  createListScript& editor = open();
  ASSERT_EQ(editor.listItems.size(), 3u);
  engine::Button* removeFirst = editor.listItems[0]->btn;
  ASSERT_TRUE(removeFirst->Press());

  EXPECT_EQ(words(editor), (std::vector<std::string>{"dos", "tres"}));
  for (int32_t i = 0; i < 2; ++i) {
    EXPECT_EQ(editor.listItems[i]->id_texto, i);
    EXPECT_EQ(editor.listItems[i]->gameObject().rect().localPosition().y, -30.f - 60.f * i);
  }
  EXPECT_EQ(editor.content->rect().sizeDelta.y, 120);
  EXPECT_EQ(readFile(), "uno\ndos\ntres\n");
  removeFirst->Press();  // the removed row lasts until the frame ends; its position is taken
  EXPECT_EQ(words(editor), (std::vector<std::string>{"dos", "tres"}));
  game.frame();
  EXPECT_EQ(editor.content->children().size(), 2u);  // the old rows are gone

  ASSERT_TRUE(editor.listItems[1]->btn->Press());  // the rebuilt rows remove themselves
  EXPECT_EQ(words(editor), std::vector<std::string>{"dos"});
  add(editor, "cuatro");
  EXPECT_EQ(readFile(), "dos\ncuatro\n");
}

TEST_F(ListEditorTest, LeavingSavesWithLineFeedsOnly) {
  struct Case {
    const char* file;
    const char* button;
    std::vector<std::string> rows;
    const char* saved;
    const char* screen;
  };
  const Case cases[] = {
      {"Uno\r\nDos\r\n", "back", {"Uno", "Dos"}, "Uno\nDos\n", "Categorias"},
      {"Uno\rDos", "next", {"Uno", "Dos"}, "Uno\nDos\n", "EscenaJuego"},
      {"\xEF\xBB\xBFUno\n\nDos\n", "next", {"Uno", "", "Dos"}, "Uno\n\nDos\n", "EscenaJuego"},
      {"", "next", {}, "", "EscenaJuego"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    writeFile(c.file);
    createListScript& editor = open();
    EXPECT_EQ(words(editor), c.rows);
    ASSERT_TRUE(game.tap(c.button));
    EXPECT_EQ(readFile(), c.saved);
    EXPECT_EQ(game.nextScreen(), c.screen);
  }
}

TEST_F(ListEditorTest, ResetThenBackLeavesAnEmptyFile) {
  writeFile("uno\ndos\n");
  createListScript& editor = open();
  ASSERT_TRUE(game.tap("reset"));
  EXPECT_TRUE(editor.listItems.empty());
  EXPECT_EQ(editor.content->rect().sizeDelta.y, 0);
  ASSERT_TRUE(game.tap("back"));
  EXPECT_EQ(readFile(), "");
  EXPECT_TRUE(std::filesystem::exists(file()));
  EXPECT_EQ(game.nextScreen(), "Categorias");
}

TEST_F(ListEditorTest, BrokenOrHugeFilesOpenAndKeepWhatIsTypedNext) {
  const std::string tooLong(300000, 'x');
  std::string manyLines;
  for (int i = 0; i < 2000; ++i) manyLines += "w" + std::to_string(i) + "\n";
  struct Case {
    std::string name;
    std::string file;
    std::vector<std::string> firstRows;
    size_t rows;
  };
  const Case cases[] = {
      {"invalid UTF-8",
       "Caf\xC3\nok\xFF\xFE\n\xED\xA0\x80\n",
       {"Caf\xEF\xBF\xBD", "ok\xEF\xBF\xBD\xEF\xBF\xBD", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
       3},
      {"a very long line", tooLong + "\nshort\n", {std::string(100, 'x'), "short"}, 2},
      {"long accented line",
       std::string(120, 'a') + "\xC3\xB1\xC3\xB1",
       {std::string(100, 'a')},
       1},
      {"too many lines", manyLines, {"w0", "w1"}, createListScript::kMaxRows},
      {"a huge one-line file", std::string(frente::kMaxCustomListBytes + 1, 'y'), {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(c.file);
    createListScript& editor = open();
    game.frame();  // drawn as well
    ASSERT_EQ(editor.listItems.size(), c.rows);
    std::vector<std::string> shown = words(editor);
    shown.resize(c.firstRows.size());
    EXPECT_EQ(shown, c.firstRows);

    add(editor, "mío");
    std::string saved = readFile();
    EXPECT_TRUE(saved.ends_with("\nmío\n") || saved == "mío\n");
    EXPECT_EQ(static_cast<size_t>(std::count(saved.begin(), saved.end(), '\n')), c.rows + 1);
    game.frame();
  }
}

TEST_F(ListEditorTest, AFailingSaveIsLoggedAndTheRowsStay) {
  struct Case {
    const char* name;
    void (*make)(const std::filesystem::path& file);
  };
  const Case cases[] = {
      {"a folder in the way", [](const auto& f) { std::filesystem::create_directory(f); }},
      {"a full disk", [](const auto& f) { std::filesystem::create_symlink("/dev/full", f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(file());
    c.make(file());
    createListScript& editor = open();
    game.log().clear();
    add(editor, "uno");
    add(editor, "dos");
    EXPECT_EQ(words(editor), (std::vector<std::string>{"uno", "dos"}));
    ASSERT_EQ(game.log().lines().size(), 4u);
    EXPECT_TRUE(game.log().lines()[1].starts_with("Eeeeerror al guardar en fichero: "))
        << game.log().lines()[1];
    ASSERT_TRUE(game.tap("next"));
    EXPECT_EQ(game.nextScreen(), "EscenaJuego");
  }
}

}  // namespace
