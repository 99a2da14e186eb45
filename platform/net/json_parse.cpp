#include "platform/net/json_parse.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

// nlohmann's messages start with "[json.exception.parse_error.101] "; the reader wants the rest.
std::string withoutTag(const std::string& message) {
  if (!message.starts_with("[json.exception.")) return message;
  size_t end = message.find("] ");
  return end == std::string::npos ? message : message.substr(end + 2);
}

// Builds the value from the parser's events. Ordered objects get their members appended as they
// come (nlohmann's own builder looks each new key up among all earlier ones, which makes an
// object of n members cost n² steps); keys given twice are merged once the object is complete.
template <class Json>
class Builder {
 public:
  using string_t = typename Json::string_t;
  using binary_t = typename Json::binary_t;
  static constexpr bool kOrdered = std::is_same_v<Json, nlohmann::ordered_json>;

  bool null() { return value(Json(nullptr)); }
  bool boolean(bool v) { return value(Json(v)); }
  bool number_integer(typename Json::number_integer_t v) { return value(Json(v)); }
  bool number_unsigned(typename Json::number_unsigned_t v) { return value(Json(v)); }
  bool number_float(typename Json::number_float_t v, const string_t&) { return value(Json(v)); }
  bool string(string_t& v) { return value(Json(std::move(v))); }
  bool binary(binary_t& v) { return value(Json::binary(std::move(v))); }

  bool start_object(size_t) { return open(Json::value_t::object); }
  bool start_array(size_t) { return open(Json::value_t::array); }

  bool key(string_t& name) {
    Frame& top = frames_.back();
    auto& members = top.container->template get_ref<typename Json::object_t&>();
    if constexpr (kOrdered) {
      auto& list = static_cast<typename Json::object_t::Container&>(members);
      list.emplace_back(std::move(name), nullptr);
      top.key = &list.back().first;
      top.slot = &list.back().second;
    } else {
      auto [member, added] = members.try_emplace(std::move(name));
      top.key = &member->first;
      top.slot = &member->second;
    }
    return true;
  }

  bool end_object() {
    if constexpr (kOrdered) mergeRepeatedKeys(*frames_.back().container);
    return close();
  }
  bool end_array() { return close(); }

  bool parse_error(size_t, const std::string&, const nlohmann::detail::exception& e) {
    error_ = withoutTag(e.what());
    return false;
  }

  Json& root() { return root_; }
  const std::string& error() const { return error_; }

  // Where the value being read stands in the document.
  std::string path() const {
    std::string at;
    for (size_t i = 0; i < frames_.size(); ++i) {
      const Frame& f = frames_[i];
      if (f.container->is_array()) {
        size_t items = f.container->size();
        bool inner = i + 1 < frames_.size();  // an open child is already among the items
        at += "[" + std::to_string(inner && items > 0 ? items - 1 : items) + "]";
      } else if (f.key) {
        at += (at.empty() ? "" : ".") + *f.key;
      }
    }
    return at;
  }

 private:
  struct Frame {
    Json* container;
    const std::string* key = nullptr;  // objects: the member being read
    Json* slot = nullptr;              // objects: where its value goes
  };

  // Where the next value goes.
  Json* place(Json item) {
    if (frames_.empty()) {
      root_ = std::move(item);
      return &root_;
    }
    Frame& top = frames_.back();
    if (top.container->is_array()) {
      auto& items = top.container->template get_ref<typename Json::array_t&>();
      items.push_back(std::move(item));
      return &items.back();
    }
    *top.slot = std::move(item);
    return top.slot;
  }

  bool value(Json item) {
    place(std::move(item));
    memberDone();
    return true;
  }

  bool open(typename Json::value_t kind) {
    if (frames_.size() >= kMaxJsonDepth) {
      error_ = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
      return false;
    }
    frames_.push_back({place(Json(kind))});
    return true;
  }

  bool close() {
    frames_.pop_back();
    memberDone();
    return true;
  }

  void memberDone() {
    if (!frames_.empty()) frames_.back().key = nullptr;
  }

  // The first place of a key, with its last value.
  static void mergeRepeatedKeys(Json& object) {
    auto& map = object.template get_ref<typename Json::object_t&>();
    auto& members = static_cast<typename Json::object_t::Container&>(map);
    const size_t n = members.size();
    bool repeated = false;
    if (n <= 16) {
      for (size_t i = 0; i < n && !repeated; ++i)
        for (size_t j = i + 1; j < n && !repeated; ++j)
          repeated = members[i].first == members[j].first;
      if (!repeated) return;
    }
    std::unordered_map<std::string_view, size_t> last;
    last.reserve(n);
    for (size_t i = 0; i < n; ++i) last[members[i].first] = i;
    if (last.size() == n) return;
    typename Json::object_t merged;
    auto& list = static_cast<typename Json::object_t::Container&>(merged);
    list.reserve(last.size());
    for (size_t i = 0; i < n; ++i) {
      auto found = last.find(members[i].first);
      if (found->second == SIZE_MAX) continue;  // already taken at its first place
      list.emplace_back(members[i].first, std::move(members[found->second].second));
      found->second = SIZE_MAX;
    }
    map = std::move(merged);
  }

  Json root_;
  std::vector<Frame> frames_;
  std::string error_;
};

template <class Json>
Json parseWith(std::string_view text) {
  Builder<Json> builder;
  if (!Json::sax_parse(text.begin(), text.end(), &builder, Json::input_format_t::json, true,
                       false)) {
    throw JsonParseError(builder.path(), builder.error());
  }
  return std::move(builder.root());
}

}  // namespace

namespace {

// A message quotes a path or a number of any length; a few hundred characters say enough.
std::string shortened(std::string text) {
  constexpr size_t kLongest = 200;
  if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
  return text;
}

}  // namespace

JsonParseError::JsonParseError(std::string path, const std::string& reason)
    : std::runtime_error(path.empty() ? shortened(reason)
                                      : shortened(path) + ": " + shortened(reason)),
      path_(shortened(std::move(path))),
      reason_(shortened(reason)) {}

nlohmann::json parseJson(std::string_view text) {
  return parseWith<nlohmann::json>(text);
}

nlohmann::ordered_json parseOrderedJson(std::string_view text) {
  return parseWith<nlohmann::ordered_json>(text);
}

}  // namespace engine
