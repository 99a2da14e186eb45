/*
 * Checks the built-in word lists, how a stored category selection becomes a round's word list, and
 * the reading and writing of the custom list file. The first test looks up each list by its name;
 * the category tests go through fill(), which splits a selection such as "2,7" and has
 * NameGenerator append the lists in that order. The sizes in kListSizes therefore also explain the
 * positions and totals expected further down, so adding a word to a list means changing several
 * numbers together.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "game/category_selection.h"
#include "game/custom_list_file.h"
#include "game/embedded_word_lists.h"
#include "game/name_generator.h"
#include "game/word_catalogue.h"
#include "platform/core/services.h"
#include "platform/device/device_info.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

using frente::builtInWords;
using frente::NameGenerator;

// Every built-in list and the size the catalogue gives it.
const std::pair<const char*, size_t> kListSizes[] = {
    {"rellenarListaSitiosEN", 50},
    {"rellenarListaSitios", 50},
    {"rellenarListaPaisesEN1", 55},
    {"rellenarListaPaisesEN2", 81},
    {"rellenarListaPaisesEN3", 59},
    {"rellenarListaPaises1", 64},
    {"rellenarListaPaises2", 59},
    {"rellenarListaPaises3", 72},
    {"rellenarListaHerramientasEN", 43},
    {"rellenarListaHerramientas", 54},
    {"rellenarListaCosasEN", 50},
    {"rellenarListaCosas", 50},
    {"rellenarListaAnimalesEN", 50},
    {"rellenarListaAnimales", 50},
    {"rellenarListaMaterialesEN", 38},
    {"rellenarListaMateriales", 38},
    {"rellenarListaMarcas", 50},
    {"rellenarListaColoresEN", 30},
    {"rellenarListaColores", 30},
    {"rellenarListaComidaEN", 130},
    {"rellenarListaComida", 73},
    {"rellenarListaCosasCocinaEN", 53},
    {"rellenarListaCosasCocina", 36},
    {"rellenarListaProfesionesEN", 30},
    {"rellenarListaProfesiones", 30},
    {"rellenarListaGrupos1", 45},
    {"rellenarListaGrupos2", 105},
    {"rellenarListaGrupos3", 97},
    {"rellenarListaKpop", 98},
    {"rellenarListaFamosos1", 51},
    {"rellenarListaFamosos2", 60},
    {"rellenarListaFamosos3", 69},
    {"rellenarListaSeriesEN", 38},
    {"rellenarListaSeries", 38},
    {"rellenarListaNBA", 173},
    {"rellenarListaWWE", 49},
    {"rellenarListaStarWars", 27},
    {"rellenarListaHarry", 49},
    {"rellenarListaPeliculasEN1", 79},
    {"rellenarListaPeliculasEN3", 109},
    {"rellenarListaPeliculasEN2", 115},
    {"rellenarListaPeliculas1", 69},
    {"rellenarListaPeliculas3", 144},
    {"rellenarListaPeliculas2", 104},
    {"rellenarListaDulces", 86},
    {"rellenarListaPeliculasInfantilEN1", 42},
    {"rellenarListaPeliculasInfantilEN2", 39},
    {"rellenarListaPeliculasInfantilEN3", 42},
    {"rellenarListaPeliculasInfantil1", 54},
    {"rellenarListaPeliculasInfantil2", 103},
    {"rellenarListaPeliculasInfantil3", 143},
    {"rellenarListaPersonajesEN", 30},
    {"rellenarListaPersonajes", 30},
    {"rellenarListaJuegosClasicos1", 74},
    {"rellenarListaJuegosClasicos2", 76},
    {"rellenarListaSuperheroes1", 46},
    {"rellenarListaSuperheroes2", 58},
    {"rellenarListaSuperheroes3", 94},
    {"rellenarListarPokemon", 146},
    {"rellenarListaChampions", 149},
    {"rellenarListaJuegos1", 105},
    {"rellenarListaJuegos2", 69},
    {"rellenarListaAnime", 148},
};

// The loop sees only lists that have a row in the table, so a new list without one would pass
// unnoticed; the count on the first line catches it.
TEST(WordBank, EveryListHasItsSizeAndNoWordTwice) {
  EXPECT_EQ(frente::embeddedWordLists().size(), std::size(kListSizes));
  for (auto [name, size] : kListSizes) {
    const auto& words = builtInWords(name);
    EXPECT_EQ(words.size(), size) << name;
    // A multiset keeps repeats, so count(word) is how often the word stands in the list. A plain
    // set would answer 1 for every word and the check below could not fail.
    std::multiset<std::string> seen(words.begin(), words.end());
    for (const auto& word : words) {
      EXPECT_FALSE(word.empty()) << name;
      EXPECT_TRUE(word.front() != ' ' && word.back() != ' ') << name << ": '" << word << "'";
      // Chicken has to stand twice in the English animals, not merely may: the comparison is for
      // equality, so dropping one of the two fails as well.
      size_t allowed = std::string(name) == "rellenarListaAnimalesEN" && word == "Chicken" ? 2 : 1;
      EXPECT_EQ(seen.count(word), allowed) << name << ": " << word;
    }
  }
}

// Fills a round's list from a stored selection, as the round screen does.
std::vector<std::string> fill(const std::string& selection, bool spanish) {
  // A new generator for each call keeps one selection's words out of the next. The categories have
  // to be set before fillWordList runs.
  NameGenerator round;
  round.listaCategorias = frente::splitSelection(selection);
  round.fillWordList(spanish);
  return round.listaGeneral;
}

// Categories are played together, so a word in two of them comes up twice in a round. Only the
// words that mean something else in the other category, or that stand in both on purpose, may.
TEST(WordBank, FewWordsStandInTwoCategories) {
  const std::set<std::pair<bool, std::string>> allowed = {
      {false, "Apple"},  {false, "Chicken"},        {false, "Crab"},
      {false, "Duck"},   {false, "Lion"},           {false, "Madagascar"},
      {false, "Orange"}, {false, "Paul McCartney"}, {true, "Madagascar"},
      {true, "Naranja"}, {true, "Paul McCartney"},  {true, "Tiburón"},
  };
  for (bool spanish : {false, true}) {
    std::map<std::string, std::set<int>> categories;
    // Ids are gathered in a set, so a word standing twice inside one category counts as one
    // category. Chicken is twice in 5 and once in 9, which gives it two ids and not three.
    for (int id = 1; id <= 29; ++id)
      for (const auto& word : fill(std::to_string(id), spanish)) categories[word].insert(id);
    for (const auto& [word, ids] : categories) {
      if (ids.size() < 2) continue;
      EXPECT_TRUE(allowed.count({spanish, word}))
          << (spanish ? "es: " : "en: ") << word << " stands in " << ids.size() << " categories";
    }
  }
}

// The totals guard what the size table cannot: a list left out of its category, or put into two,
// shifts the sum even when every list has its right size. A list moved to another category leaves
// the sum alone, which is where the sample words help.
TEST(WordBank, CategoriesHoldTheirTotalsInBothLanguages) {
  size_t english = 0, spanish = 0;
  for (int id = 1; id <= 29; ++id) {
    english += fill(std::to_string(id), false).size();
    spanish += fill(std::to_string(id), true).size();
  }
  EXPECT_EQ(english, 3087u);
  EXPECT_EQ(spanish, 3215u);
}

TEST(WordBank, SampleWordsStandInTheirCategories) {
  struct Case {
    int id;
    bool spanish;
    std::vector<std::string> samples;
  } cases[] = {
      {1, false, {"Venice", "Lhasa", "Petra"}},
      {1, true, {"Venecia", "Sevilla", "Nueva York"}},
      {2, false, {"Afghanistan", "Eswatini", "Papua New Guinea"}},
      {2, true, {"Afganistán", "Etiopía", "Mónaco"}},
      {5, false, {"Bee", "Bison", "Camel"}},
      {7, true, {"Google", "Tencent", "Mastercard"}},
      {12, false, {"Led Zeppelin", "Johann Sebastian Bach", "Cyndi Lauper", "Paul McCartney"}},
      {14, true, {"Katy Perry", "Cristiano Ronaldo", "Clint Eastwood", "Paul McCartney"}},
      {20, true, {"Titanic", "Mira quién habla", "El último samurái"}},
      {22, true, {"El rey león", "Los Croods", "Cenicienta 3"}},
      {26, false, {"Arcanine", "Mewtwo", "Gengar"}},
      {29, true, {"Hunter x Hunter", "Tokyo Ghoul", "One Piece"}},
  };
  for (const auto& c : cases) {
    auto words = fill(std::to_string(c.id), c.spanish);
    for (const auto& sample : c.samples)
      EXPECT_NE(std::find(words.begin(), words.end(), sample), words.end())
          << c.id << (c.spanish ? " es: " : " en: ") << sample;
  }
  EXPECT_EQ(fill("1", false).front(), "Venice");
  EXPECT_EQ(fill("1", true).front(), "Venecia");
}

TEST(WordBank, SelectionsFillInStoredOrder) {
  // The custom list is looked up in the device's persistent folder, so that path has to be in
  // place before the first selection that reads the file. The device is declared ahead of the
  // services that are handed its address, and so outlives them.
  frente_test::TempFolder data;
  engine::DeviceInfo device;
  device.persistentDataPath = data.path();
  engine::Services services;
  services.device.bind(&device);
  data.write("list1.txt", "uno\ndos\ntres\n");

  auto countries = builtInWords("rellenarListaPaisesEN1");
  auto twoThenSeven = fill("2,7", false);
  // Category 2 is three lists end to end: 55 + 81 + 59 = 195 words, and category 7 adds 50, which
  // makes 245. The second list thus begins at 55, the third at 136 and category 7 at 195. The size
  // is asserted because the indexing after it would run past a shorter vector.
  ASSERT_EQ(twoThenSeven.size(), 245u);
  EXPECT_EQ(twoThenSeven.front(), countries.front());
  EXPECT_EQ(twoThenSeven[55], builtInWords("rellenarListaPaisesEN2").front());
  EXPECT_EQ(twoThenSeven[136], builtInWords("rellenarListaPaisesEN3").front());
  EXPECT_EQ(twoThenSeven[195], "Google");

  auto films = fill("20", false);
  // 79 + 109 + 115 = 303. With the third list ahead of the second, the second starts at 188;
  // appending them by number would break both checks below.
  ASSERT_EQ(films.size(), 303u);
  EXPECT_EQ(films[79], builtInWords("rellenarListaPeliculasEN3").front());  // order 1, 3, 2
  EXPECT_EQ(films[79 + 109], builtInWords("rellenarListaPeliculasEN2").front());

  auto custom = fill("0,5", false);
  ASSERT_EQ(custom.size(), 53u);
  EXPECT_EQ(custom[0], "uno");
  EXPECT_EQ(custom[3], "Bee");

  // Ids are matched as written and not as numbers. Read as numbers, "07,30, 1" would give 50 + 3 +
  // 50 words; the 9 expected is the three-line file read three times.
  EXPECT_EQ(fill("1,,3", false).size(), 50u + 3 + 43);  // an empty piece reads the custom file
  EXPECT_EQ(fill("07,30, 1", false).size(), 9u);        // none is a built-in id: three reads
  EXPECT_EQ(fill("9,2", false).front(), builtInWords("rellenarListaComidaEN").front());

  // Nothing removes repeats across categories: two from the animals and one from the food make 3.
  auto animalsAndFood = fill("5,9", false);
  EXPECT_EQ(std::count(animalsAndFood.begin(), animalsAndFood.end(), "Chicken"), 3);
}

TEST(CustomList, LineEndsAndBadBytes) {
  frente_test::TempFolder data;
  // LF, CRLF and a lone CR each end a line. An ending at the very end of the file adds no empty
  // word, a last line without one still counts, and a blank line in the middle is kept as an empty
  // word. A byte-order mark at the start is dropped.
  struct Case {
    std::string bytes;
    std::vector<std::string> words;
  } cases[] = {
      {"", {}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb", {"a", "b"}},
      {"\xEF\xBB\xBFpera\n\nuva\n", {"pera", "", "uva"}},
      {"caf\xE9\n", {"caf\xEF\xBF\xBD"}},  // Latin-1 bytes read as the replacement character
      {"ni\xC3\xB1o\n", {"niño"}},
  };
  for (const auto& c : cases) {
    auto file = data.write("list1.txt", c.bytes);
    std::vector<std::string> words;
    std::string error;
    EXPECT_TRUE(frente::readCustomList(file, words, error));
    EXPECT_EQ(words, c.words) << c.bytes;
  }
  // A file that is there but empty is a success with no words, as the first case shows; a missing
  // one is a failure with a message.
  std::vector<std::string> words;
  std::string error;
  EXPECT_FALSE(frente::readCustomList(data.path() / "missing.txt", words, error));
  EXPECT_FALSE(error.empty());
}

// What the editor writes reads back as the same lines. The cases were found by fuzzing.
TEST(CustomList, WrittenLinesReadBackUnchanged) {
  frente_test::TempFolder data;
  // readCustomListLines gives bytes back as they are, where readCustomList turns a bad one into
  // the replacement character. The leading byte-order mark is the hard case: one at the start of a
  // file is normally dropped on reading, and here it is part of the first word and must survive.
  const std::vector<std::vector<std::string>> cases = {
      {"uno", "", "dos"},
      {"\xEF\xBB\xBF"},              // a first word that is a byte-order mark
      {"\xEF\xBB\xBFpera", "\xFF"},  // or starts with one
  };
  for (const auto& lines : cases) {
    // Each case writes over the same file, so it passes only when no line of the case before is
    // left.
    auto file = data.path() / "list1.txt";
    uintmax_t keptFrom = 0;
    std::string error;
    ASSERT_TRUE(frente::writeCustomList(file, lines, std::nullopt, keptFrom, error)) << error;
    frente::CustomListLines read;
    ASSERT_TRUE(frente::readCustomListLines(file, read, error));
    EXPECT_EQ(read.lines, lines);
  }
}

}  // namespace
