/*
 * Runs the word list editor on a real list1.txt in the fixture's data folder and compares the
 * bytes on disk with the rows on screen. Opening the screen loads the file into rows, and adding a
 * word or leaving by back or next saves them, while removing a row changes only the screen until
 * the next save. What the editor could not show has to survive that save, so the tests look at
 * both the rows and the exact file content. The last test makes saving fail and expects the rows
 * and the navigation to carry on.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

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
    // Binary mode keeps line endings as given. The temporary stream closes at the end of the
    // statement, so the file is complete before the editor opens it.
    std::ofstream(file(), std::ios::binary) << bytes;
  }
  // A missing file also reads as an empty string, so a test that needs an empty file has to check
  // that it exists.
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
  // Reads the text the rows show, which can be cut or have replaced characters, and not the words
  // as the file holds them.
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
  // With no file yet, opening logs one load error and leaves the list empty.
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
  // The literal is split because a hex escape takes in all hex digits that follow, and the "a"
  // after \x91 is one.
  EXPECT_EQ(readFile(),
            "\xC3\x91"
            "and\xC3\xBA\n dos  palabras \n");
  // Each of the two saves logs the file's path once.
  EXPECT_EQ(game.log().lines(), std::vector<std::string>(2, file().string()));
  // Two rows of 60 units each.
  EXPECT_EQ(editor.content->rect().sizeDelta.y, 120);
}

TEST_F(ListEditorTest, RemovingARowReindexesTheRestWithoutSaving) {
  writeFile("uno\ndos\ntres\n");
  createListScript& editor = open();
  ASSERT_EQ(editor.listItems.size(), 3u);
  // Kept before the press, because listItems holds rebuilt rows afterwards and no longer leads to
  // this button.
  engine::Button* removeFirst = editor.listItems[0]->btn;
  ASSERT_TRUE(removeFirst->Press());

  EXPECT_EQ(words(editor), (std::vector<std::string>{"dos", "tres"}));
  // Rows stand 60 apart, starting at -30.
  const float rowY[] = {-30, -90};
  for (int32_t i = 0; i < 2; ++i) {
    EXPECT_EQ(editor.listItems[i]->id_texto, i);
    EXPECT_EQ(editor.listItems[i]->gameObject().rect().localPosition().y, rowY[i]);
  }
  EXPECT_EQ(editor.content->rect().sizeDelta.y, 120);
  EXPECT_EQ(readFile(), "uno\ndos\ntres\n");
  removeFirst->Press();  // the removed row lasts until the frame ends; its position is taken
  EXPECT_EQ(words(editor), (std::vector<std::string>{"dos", "tres"}));
  game.frame();
  EXPECT_EQ(editor.content->children().size(), 2u);  // the old rows are gone

  // "tres" was at index 2 and is now at 1, so its new button has to remove by the new position.
  ASSERT_TRUE(editor.listItems[1]->btn->Press());  // the rebuilt rows remove themselves
  EXPECT_EQ(words(editor), std::vector<std::string>{"dos"});
  add(editor, "cuatro");
  // Adding saves the whole list, so both removals reach the file only here.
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
  // CRLF, a lone CR and LF each end a line. A byte order mark at the start is dropped, an empty
  // line between words stays as a row, and a last line without an ending gets one when saved.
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
  // The list is saved as an empty file and not deleted, which reading alone could not tell apart.
  EXPECT_TRUE(std::filesystem::exists(file()));
  EXPECT_EQ(game.nextScreen(), "Categorias");
}

// The editor shows what it can of a broken or huge file, and a save keeps every byte it did not
// show: rows past the cap, characters past a row's width, bytes that are not UTF-8, and the part
// of the file the reader never reached.
TEST_F(ListEditorTest, BrokenOrHugeFilesOpenAndKeepWhatTheEditorDidNotShow) {
  const std::string tooLong(300000, 'x');
  // Gives the lines from w<from> up to but not including w<to>: numbered(0, 2) is "w0\nw1\n".
  auto numbered = [](int from, int to) {
    std::string lines;
    for (int i = from; i < to; ++i) lines += "w" + std::to_string(i) + "\n";
    return lines;
  };
  // One line that is a byte longer than the limit, so the editor gets no complete line and shows
  // no rows.
  const std::string hugeLine(frente::kMaxCustomListBytes + 1, 'y');
  std::string elevenMegabytes;
  int count = 0;
  while (elevenMegabytes.size() < (11u << 20))
    elevenMegabytes += "palabra" + std::to_string(count++) + "\n";
  std::string elevenSaved = elevenMegabytes;
  // The rows end at palabra499, the 500th word, so the added word is saved right after it and the
  // words that were not shown follow.
  elevenSaved.insert(elevenSaved.find("palabra500\n"), "mío\n");
  struct Case {
    std::string name;
    std::string file;
    std::vector<std::string> firstRows;
    size_t rows;
    std::string saved;  // after adding "mío" and going back
  };
  // A byte that is not valid UTF-8 shows as U+FFFD, so ED A0 80 gives three of them, and a row
  // shows at most 100 characters; the saved bytes stay whole in both cases. The new word goes
  // after the last shown row: behind w499 in the 600 lines, and before the 4 MiB line, which has
  // no row at all.
  const Case cases[] = {
      {"invalid UTF-8",
       "Caf\xC3\nok\xFF\xFE\n\xED\xA0\x80\n",
       {"Caf\xEF\xBF\xBD", "ok\xEF\xBF\xBD\xEF\xBF\xBD", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
       3,
       "Caf\xC3\nok\xFF\xFE\n\xED\xA0\x80\nmío\n"},
      {"a very long line",
       tooLong + "\r\nshort\r\n",
       {std::string(100, 'x'), "short"},
       2,
       tooLong + "\nshort\nmío\n"},
      {"long accented line",
       std::string(120, 'a') + "\xC3\xB1\xC3\xB1",
       {std::string(100, 'a')},
       1,
       std::string(120, 'a') + "\xC3\xB1\xC3\xB1\nmío\n"},
      {"600 lines",
       numbered(0, 600),
       {"w0", "w1"},
       500,
       numbered(0, 500) + "mío\n" + numbered(500, 600)},
      {"a 4 MiB line", hugeLine, {}, 0, "mío\n" + hugeLine},
      {"an 11 MB list", elevenMegabytes, {"palabra0"}, 500, elevenSaved},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(c.file);
    createListScript& editor = open();
    game.frame();  // drawn as well
    ASSERT_EQ(editor.listItems.size(), c.rows);
    std::vector<std::string> shown = words(editor);
    // Only the first rows are compared, since the number of rows has been checked already.
    shown.resize(c.firstRows.size());
    EXPECT_EQ(shown, c.firstRows);

    add(editor, "mío");
    ASSERT_TRUE(game.tap("back"));  // a second save, from the file the first one wrote
    // EXPECT_EQ would print both contents on a failure, up to 11 MB each, so only the sizes are
    // reported.
    EXPECT_TRUE(readFile() == c.saved) << readFile().size() << " bytes, not " << c.saved.size();
    game.frame();
  }
}

TEST_F(ListEditorTest, AFailingSaveIsLoggedAndTheRowsStay) {
  struct Case {
    const char* name;
    void (*make)(const std::filesystem::path& file);
    bool afterOpening;
  };
  // The link to /dev/full opens but fails on writing for lack of space, and a link to its own name
  // cannot be resolved. Opening a pipe normally blocks until its other end is opened, so an editor
  // that simply opened it would hang the test. With afterOpening set, the list loads first and
  // only the saves meet the pipe.
  const Case cases[] = {
      {"a folder in the way", [](const auto& f) { std::filesystem::create_directory(f); }, false},
      {"a full disk", [](const auto& f) { std::filesystem::create_symlink("/dev/full", f); },
       false},
      {"a pipe", [](const auto& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }, false},
      {"a pipe made while the list is open",
       [](const auto& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }, true},
      // A file that cannot be read is never written over with the rows that did not load.
      {"a file that cannot be read",
       [](const auto& f) { std::filesystem::create_symlink(f.filename(), f); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the row before left behind. A link is removed itself and not followed, so
    // /dev/full is untouched.
    std::filesystem::remove_all(file());
    if (!c.afterOpening) c.make(file());
    createListScript& editor = open();
    if (c.afterOpening) c.make(file());
    game.log().clear();
    add(editor, "uno");
    add(editor, "dos");
    EXPECT_EQ(words(editor), (std::vector<std::string>{"uno", "dos"}));
    // Each add logs two lines, the second of them the error, so two adds make four.
    ASSERT_EQ(game.log().lines().size(), 4u);
    EXPECT_TRUE(game.log().lines()[1].starts_with("Eeeeerror al guardar en fichero: "))
        << game.log().lines()[1];
    // A failed save does not hold the player on this screen.
    ASSERT_TRUE(game.tap("next"));
    EXPECT_EQ(game.nextScreen(), "EscenaJuego");
  }
}

}  // namespace
