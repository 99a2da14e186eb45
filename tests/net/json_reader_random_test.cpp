// Feeds the JSON reader thousands of generated and mutated documents: every one either fails to
// parse with JsonError or reads without a crash, with the node operations agreeing with each
// other.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/net/json_reader.h"

namespace {

using engine::JsonError;
using engine::JsonNode;
using Json = nlohmann::ordered_json;

// value() names members from this list and readEverything() looks up the same names, so lookups
// meet both present and absent keys.
const std::vector<std::string> kKeys = {"tiempo_entre_inter",
                                        "tiempo_entre_inters",
                                        "categories",
                                        "ubicaciones",
                                        "id_ubicacion",
                                        "nombre_ubicacion",
                                        "orden_redes",
                                        "resolucion_ubicacion",
                                        "ignorarTiempos",
                                        "descripcion",
                                        "",
                                        "x"};

// Many of these come close to being a number, a boolean or a size without quite being one. "1e400"
// is beyond the range of a double, and "-2147483649x5" starts one below the smallest 32-bit int.
// The NUL text is built by count because a "\0" literal would convert to an empty string.
const std::vector<std::string> kTexts = {"",
                                         " ",
                                         "0",
                                         "90",
                                         " 42 ",
                                         "-2.7",
                                         "+5",
                                         "1e3",
                                         "1e400",
                                         "0x1f",
                                         "inf",
                                         "nan",
                                         "true",
                                         "FALSE",
                                         "720x1080px",
                                         "720 x 1080 px",
                                         "px",
                                         "x",
                                         "ppxx",
                                         "-2147483649x5",
                                         "2147483647x-1",
                                         "Admob",
                                         "FACEBOOK",
                                         "Vantor",
                                         "Nuestra",
                                         "espa\xc3\xb1ol",
                                         std::string(1, '\0'),
                                         "banner-3"};

// A seeded source of JSON values and damaged texts. Each call advances the same generator, so the
// documents depend on the seed and on the order of calls. A failure repeats with the same standard
// library, though another library may map the generator's numbers to ranges differently.
class RandomDocuments {
 public:
  explicit RandomDocuments(unsigned seed) : random_(seed) {}

  // Cases 0 to 6 are plain values; 7 and the default are containers, which pick(9) can reach and
  // pick(7) cannot. Each nested call passes depth - 1, so at depth 0 the recursion must end.
  Json value(int depth) {
    switch (pick(depth > 0 ? 9 : 7)) {
      case 0:
        return nullptr;
      case 1:
        return pick(2) == 0;
      case 2:
        return std::uniform_int_distribution<int64_t>(std::numeric_limits<int64_t>::min(),
                                                      std::numeric_limits<int64_t>::max())(random_);
      case 3:
        // Gives -3 to 3. The cast comes before the subtraction because an unsigned 0 - 3 would
        // wrap around.
        return static_cast<int64_t>(pick(7)) - 3;
      case 4: {
        // Includes values just outside the int range on both sides, a negative zero and magnitudes
        // far too large or too small for an int.
        const double numbers[] = {0.5, -0.0, -7.9, 2147483647.5, -2147483649.0, 1e300, -1e-300};
        return numbers[pick(7)];
      }
      case 5:
      case 6:
        return kTexts[pick(kTexts.size())];
      case 7: {
        Json array = Json::array();
        for (size_t n = pick(5); n > 0; --n) array.push_back(value(depth - 1));
        return array;
      }
      default: {
        Json object = Json::object();
        // A key drawn twice overwrites its earlier value, so the object may end up with fewer
        // members than n counted.
        for (size_t n = pick(6); n > 0; --n) object[kKeys[pick(kKeys.size())]] = value(depth - 1);
        return object;
      }
    }
  }

  // Byte-level damage: flips, structural characters, cuts and repeats.
  std::string mutate(std::string text) {
    static const std::string kBytes = "{}[],:\"\\ x0-.e\xff";
    // Makes one to four edits, but stops once an erase has emptied the text, because pick(0) has
    // no valid range.
    for (size_t n = 1 + pick(4); n > 0 && !text.empty(); --n) {
      size_t at = pick(text.size());
      switch (pick(4)) {
        case 0:
          text[at] = kBytes[pick(kBytes.size())];
          break;
        case 1:
          text.insert(at, 1, kBytes[pick(kBytes.size())]);
          break;
        case 2:
          text.erase(at, 1 + pick(8));
          break;
        default:
          // Copies up to 15 bytes from anywhere in the text. substr() returns a separate string,
          // so inserting it into its own source is fine.
          text.insert(at, text.substr(pick(text.size()), pick(16)));
      }
    }
    return text;
  }

  // Both ends of the distribution are inclusive, hence count - 1. The count must be at least 1:
  // for 0 the subtraction wraps to the largest size_t.
  size_t pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random_); }

 private:
  std::mt19937 random_;
};

// Calls the node's readers, then compares those that must agree: list sizes with childCount(),
// get() with find(), and children() with childCount(). Results with nothing to compare against are
// dropped, since returning at all is what is tested.
void readEverything(const JsonNode& node, int depth) {
  node.text();
  node.integer();
  node.boolean();
  try {
    // The only reader here that may throw JsonError; an exception from another one escapes and
    // fails the test.
    node.resolution();
  } catch (const JsonError&) {
  }
  size_t children = node.childCount();
  if (auto list = node.integerList()) {
    EXPECT_EQ(list->size(), children);
  }
  if (auto list = node.textList()) {
    EXPECT_EQ(list->size(), children);
  }
  for (const std::string& key : kKeys) {
    std::optional<JsonNode> member = node.find(key);
    // A member that is present but null must give its own empty text, not the fallback.
    EXPECT_EQ(node.get(key, "fallback").text(), member ? member->text() : "fallback");
  }
  std::vector<JsonNode> all = node.children();
  ASSERT_EQ(all.size(), children);
  // Bounds this function's own recursion. Generated values nest at most four containers deep, well
  // inside the 32 that readDocument() allows.
  if (depth > 0) {
    for (const JsonNode& child : all) readEverything(child, depth - 1);
  }
}

void readDocument(const std::string& text) {
  std::optional<JsonNode> root;
  try {
    // Rejecting a text with JsonError is a valid result, so the function just returns. Any other
    // exception reaches the test and fails it.
    root = JsonNode::parse(text);
  } catch (const JsonError&) {
    return;
  }
  readEverything(*root, 32);
}

std::string sampleConfiguration() {
  // A file that cannot be opened gives an empty string, which the caller's ASSERT reports.
  std::ifstream in(FRENTE_SOURCE_DIR "/tools/maker-server/app_config.json");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(JsonReaderRandom, GeneratedAndMutatedDocumentsNeverCrashTheReader) {
  RandomDocuments documents(20240611);
  const std::string sample = sampleConfiguration();
  ASSERT_FALSE(sample.empty());
  for (int i = 0; i < 2000; ++i) {
    // dump() throws on text that is not UTF-8, so the entries of kTexts must stay valid; broken
    // bytes come in only through mutate().
    std::string generated = documents.value(4).dump();
    for (const std::string& text :
         {generated, documents.mutate(generated), documents.mutate(sample)}) {
      SCOPED_TRACE(text);
      readDocument(text);
      // Stops at the first bad document, whose text SCOPED_TRACE has already printed.
      if (testing::Test::HasFailure()) return;
    }
  }
}

}  // namespace
