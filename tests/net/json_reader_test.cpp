/*
 * Pins down how JsonNode turns JSON into plain values, mostly through tables of short texts with
 * the expected results. Each row is parsed and then read through the node's accessors; other tests
 * cover lookup by key, the order of children, lifetime and malformed input. Reading is lenient: a
 * value of the wrong kind gives zero, false or an empty optional. JsonError is kept for texts that
 * do not parse and for resolutions that cannot be read.
 */
#include "platform/net/json_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::JsonError;
using engine::JsonNode;
using engine::JsonText;
using IntList = std::optional<std::vector<int>>;
using TextList = std::optional<std::vector<JsonText>>;

TEST(JsonReaderConversion, TextIntegerAndBooleanOfEveryKindOfValue) {
  struct Case {
    const char* json;
    JsonText text;
    int integer;
    bool boolean;
  };
  // Integers drop the fraction toward zero and stop at the int limits: "-2.7" gives -2 and
  // 2147483648 gives INT_MAX. Text counts as a number only if all of it is decimal, apart from
  // blanks around it, so "12abc" and "0x10" give 0.
  const Case cases[] = {
      {R"("abc")", "abc", 0, true},
      {R"("90")", "90", 90, true},
      {R"(" 90 ")", " 90 ", 90, true},
      {R"("-2.7")", "-2.7", -2, true},
      {R"("+5")", "+5", 5, true},
      {R"("1e3")", "1e3", 1000, true},
      {R"(".5")", ".5", 0, true},
      {R"("0x10")", "0x10", 0, true},
      {R"("inf")", "inf", 0, true},
      {R"("12abc")", "12abc", 0, true},
      {R"("99999999999")", "99999999999", INT_MAX, true},
      {R"("True")", "True", 0, true},
      {R"("False")", "False", 0, false},
      {R"(" FALSE ")", " FALSE ", 0, false},
      {R"("")", "", 0, false},
      {"5", "5", 5, true},
      {"0", "0", 0, true},
      {"1", "1", 1, true},
      {"-7.9", "-7.9", -7, true},
      {"5.0", "5", 5, true},
      {"2.5", "2.5", 2, true},
      {"1e20", "1e+20", INT_MAX, true},
      {"-1e20", "-1e+20", INT_MIN, true},
      {"2147483648", "2147483648", INT_MAX, true},
      {"-2147483648", "-2147483648", INT_MIN, true},
      {"18446744073709551615", "18446744073709551615", INT_MAX, true},
      {"true", "true", 0, true},
      {"false", "false", 0, false},
      {"null", std::nullopt, 0, false},
      {"[]", "", 0, false},
      {"[1]", "", 0, false},
      {R"({"a":"true"})", "", 0, false},
  };
  for (const Case& c : cases) {
    JsonNode node = JsonNode::parse(c.json);
    // Null has no text at all, while arrays and objects have an empty one. Numbers are written
    // afresh, so 5.0 reads as "5" and 1e20 as "1e+20".
    EXPECT_EQ(node.text(), c.text) << c.json;
    EXPECT_EQ(node.integer(), c.integer) << c.json;
    // The number 0 is true here. Text is false only when it is empty or spells false, in any
    // letter case and with blanks ignored; null, arrays and objects are false whatever they hold.
    EXPECT_EQ(node.boolean(), c.boolean) << c.json;
  }
}

TEST(JsonReaderConversion, IntegerList) {
  // A list whose only entry converts to 0 counts as no list, so [0], ["x"] and [null] give none.
  // [45] and [0, 0] are kept, because the rule needs both a single entry and a zero.
  const std::pair<const char*, IntList> cases[] = {
      {"[0, 30]", std::vector{0, 30}},
      {"[45]", std::vector{45}},
      {"[0, 0]", std::vector{0, 0}},
      {R"([true, "3", -1.5])", std::vector{0, 3, -1}},
      {R"({"b": "7", "a": 2.9})", std::vector{7, 2}},  // member values, in document order
      {"[0]", std::nullopt},
      {R"(["0"])", std::nullopt},
      {"[null]", std::nullopt},
      {R"(["x"])", std::nullopt},
      {"[]", std::nullopt},
      {"{}", std::nullopt},
      {"null", std::nullopt},
      {"7", std::nullopt},
      {R"("1,2")", std::nullopt},
  };
  for (const auto& [json, expected] : cases) {
    EXPECT_EQ(JsonNode::parse(json).integerList(), expected) << json;
  }
}

TEST(JsonReaderConversion, TextList) {
  // The single-entry rule applies here to an empty text: [""] gives none, but ["", ""] is kept.
  // [null] is kept as well, since a missing text is not an empty one.
  const std::pair<const char*, TextList> cases[] = {
      {R"(["Facebook", "Admob"])", std::vector<JsonText>{"Facebook", "Admob"}},
      {R"(["", ""])", std::vector<JsonText>{"", ""}},
      {"[null]", std::vector<JsonText>{std::nullopt}},
      {"[5, true, null, []]", std::vector<JsonText>{"5", "true", std::nullopt, ""}},
      {R"({"y": "Vantor", "x": "Nuestra"})", std::vector<JsonText>{"Vantor", "Nuestra"}},
      {R"([""])", std::nullopt},
      {"[]", std::nullopt},
      {"{}", std::nullopt},
      {"null", std::nullopt},
      {R"("Admob")", std::nullopt},
  };
  for (const auto& [json, expected] : cases) {
    EXPECT_EQ(JsonNode::parse(json).textList(), expected) << json;
  }
}

TEST(JsonReaderConversion, Resolution) {
  struct Case {
    const char* json;
    std::optional<std::pair<int, int>> size;  // none: JsonError
  };
  // The results are as if blanks and each "px" were removed, the rest split at "x" and the first
  // two parts read as whole ints. "7px20x5" thus becomes "720x5" and gives 720 by 5, and the 3 in
  // "1x2x3" is ignored. A capital X does not separate, and 2147483648 throws instead of stopping
  // at INT_MAX as integer() does.
  const Case cases[] = {
      {R"("728x90px")", {{728, 90}}},
      {R"("720 x 1080 px")", {{720, 1080}}},
      {R"("72 0x10 80")", {{720, 1080}}},
      {R"("0x0px")", {{0, 0}}},
      {R"("720x1080")", {{720, 1080}}},
      {R"("1x2x3")", {{1, 2}}},
      {R"("7px20x5")", {{720, 5}}},
      {R"("-5x+6px")", {{-5, 6}}},
      {R"("2147483647x1")", {{INT_MAX, 1}}},
      {R"("720X1080px")", std::nullopt},
      {R"("720")", std::nullopt},
      {R"("x90")", std::nullopt},
      {R"("720x")", std::nullopt},
      {R"("abcx90")", std::nullopt},
      {R"("1.5x2")", std::nullopt},
      {R"("2147483648x1")", std::nullopt},
      {"null", std::nullopt},
      {"720", std::nullopt},
      {"[]", std::nullopt},
  };
  for (const Case& c : cases) {
    JsonNode node = JsonNode::parse(c.json);
    if (c.size) {
      JsonNode::Resolution size = node.resolution();
      EXPECT_EQ(std::pair(size.width, size.height), *c.size) << c.json;
    } else {
      EXPECT_THROW(node.resolution(), JsonError) << c.json;
    }
  }
}

TEST(JsonReaderLookup, AbsentKeysGiveTheDefaultButPresentNullDoesNot) {
  JsonNode root = JsonNode::parse(R"({"a": 1, "n": null, "o": {"k": "v"}})");
  EXPECT_EQ(root.find("a")->integer(), 1);
  EXPECT_EQ(root.find("o")->find("k")->text(), "v");
  EXPECT_FALSE(root.find("zz"));
  // An ASSERT because the next line dereferences the optional.
  ASSERT_TRUE(root.find("n"));
  EXPECT_TRUE(root.find("n")->isNull());

  EXPECT_EQ(root.get("zz", 60).integer(), 60);
  // The key is present, so its null is converted to 0 and the default of 60 is not used.
  EXPECT_EQ(root.get("n", 60).integer(), 0);
  EXPECT_FALSE(root.get("zz", false).boolean());
  // The default becomes a node like any other, so its text goes through the same conversion as a
  // value from the document.
  JsonNode::Resolution size = root.get("zz", "0x0px").resolution();
  EXPECT_EQ(std::pair(size.width, size.height), std::pair(0, 0));
}

TEST(JsonReaderLookup, NodesThatAreNoObjectHaveNoMembers) {
  // The first text has a member "a" inside an array element, which shows that lookup does not
  // descend into elements.
  for (const char* json : {R"([{"a": 1}])", R"("a")", "1", "null"}) {
    JsonNode node = JsonNode::parse(json);
    EXPECT_FALSE(node.find("a")) << json;
    EXPECT_EQ(node.get("a", 7).integer(), 7) << json;
  }
}

TEST(JsonReaderChildren, ArraysAndObjectsInDocumentOrderOthersNone) {
  // Nested containers count as one child each and read as 0. The keys z, a, m are out of
  // alphabetical order, so sorted members would give 2, 3, 1 instead of 1, 2, 3.
  const std::pair<const char*, std::vector<int>> cases[] = {
      {"[3, [2], {}]", {3, 0, 0}},
      {R"({"z": 1, "a": 2, "m": 3})", {1, 2, 3}},
      {"[]", {}},
      {R"("abc")", {}},
      {"5", {}},
      {"null", {}},
  };
  for (const auto& [json, expected] : cases) {
    JsonNode node = JsonNode::parse(json);
    std::vector<int> values;
    for (const JsonNode& child : node.children()) values.push_back(child.integer());
    EXPECT_EQ(values, expected) << json;
    EXPECT_EQ(node.childCount(), expected.size()) << json;
  }
}

// A key given twice keeps its first place and takes its last value, in small objects and in
// objects far too large to search member by member.
TEST(JsonReaderChildren, ARepeatedKeyKeepsItsFirstPlaceAndItsLastValue) {
  // Builds an object with k0 to k(count - 1), each with its own number as value, and then the
  // extra members. Every generated member ends with a comma, so extra must not be empty.
  auto members = [](int count, const std::string& extra) {
    std::string text = "{";
    for (int i = 0; i < count; ++i)
      text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ",";
    return text + extra + "}";
  };
  // In the large case three members follow the 300000 generated ones, but two repeat a key,
  // leaving 300001. k5 stays at index 5 with the value -5, its untouched neighbours keep their
  // numbers, and the new key comes last at index 300000.
  const struct {
    std::string json;
    size_t count;
    std::vector<std::pair<size_t, int>> expected;  // child index and value
  } cases[] = {
      {R"({"b": 1, "a": 2, "b": 3})", 2, {{0, 3}, {1, 2}}},
      {R"({"b": 1, "b": 2, "b": 3})", 1, {{0, 3}}},
      {members(300000, R"("k5": -5, "k299999": -1, "nuevo": 7)"),
       300001,
       {{0, 0}, {5, -5}, {299998, 299998}, {299999, -1}, {300000, 7}}},
  };
  for (const auto& c : cases) {
    JsonNode node = JsonNode::parse(c.json);
    // Has to hold before children are picked by index below. The message is cut to 40 characters
    // because the large text runs to megabytes.
    ASSERT_EQ(node.childCount(), c.count) << c.json.substr(0, 40);
    std::vector<JsonNode> children = node.children();
    for (const auto& [index, value] : c.expected) EXPECT_EQ(children[index].integer(), value);
  }
  // Lookup by key must agree with the children: k7 gives the repeated value 70, not its first
  // value 7.
  EXPECT_EQ(JsonNode::parse(members(300000, R"("k7": 70)")).get("k7", 0).integer(), 70);
}

TEST(JsonReaderChildren, AChildOutlivesTheRootItCameFrom) {
  // The root and the vector of children are temporaries that die at the end of this statement, so
  // the child itself must keep its data alive.
  JsonNode child = JsonNode::parse(R"({"ubicaciones": [{"id_ubicacion": "x-1"}]})")
                       .find("ubicaciones")
                       ->children()
                       .front();
  EXPECT_EQ(child.find("id_ubicacion")->text(), "x-1");
}

TEST(JsonReaderParse, MalformedTextsThrowJsonError) {
  // Covers text that ends too early, content after a complete value, a leading zero, and a byte
  // that is not valid UTF-8. The long run of brackets fails because it is never closed; the next
  // test parses the same depth when it is.
  const std::string cases[] = {
      "",
      "   ",
      "{",
      "[1, 2",
      R"({"a": })",
      R"("abc)",
      "{} {}",
      "[1] x",
      "{'a': 1}",
      "tru",
      "[01]",
      "\"\xff\"",
      std::string(100000, '['),
  };
  for (const std::string& text : cases) {
    EXPECT_THROW(JsonNode::parse(text), JsonError) << text.substr(0, 20);
  }
}

TEST(JsonReaderParse, AnyJsonValueParsesIncludingDeepNesting) {
  EXPECT_EQ(JsonNode::parse(" 5 ").integer(), 5);
  EXPECT_EQ(JsonNode::parse(R"("x")").text(), "x");
  EXPECT_TRUE(JsonNode::parse("null").isNull());
  EXPECT_EQ(JsonNode::parse("[]").childCount(), 0u);
  // A reader that called itself once per level could run out of stack at 100000 levels, either
  // while parsing or while freeing the tree.
  JsonNode deep = JsonNode::parse(std::string(100000, '[') + std::string(100000, ']'));
  for (int level = 0; level < 3; ++level) {
    ASSERT_EQ(deep.childCount(), 1u) << level;
    // Replaces the node with its own child, which relies on a child outliving the node it came
    // from.
    deep = deep.children().front();
  }
  // 16 << 20 is 16777216 open brackets, which must end in JsonError like any other unfinished
  // text.
  EXPECT_THROW(JsonNode::parse(std::string(16 << 20, '[')), engine::JsonError);  // not a gigabyte
}

}  // namespace
