/*
 * Turns JSON settings documents into one BuildSettings value and hands its parts to the classes
 * that use them. A document is parsed, then walked group by group through Group, which overwrites
 * defaults only for keys that are present and refuses names nobody asked for. The readers report a
 * mistake by throwing SettingsError, which settingsOf turns into the text half of its result, so
 * callers get either complete settings or one message. With several files, each is checked alone,
 * the raw JSON is merged in order, and the merged object is read once more. Nothing outside the
 * returned value changes until applyBuildSettings is called.
 */
#include "app/build_settings.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "platform/core/application.h"
#include "platform/core/whole_file.h"
#include "platform/net/json_parse.h"
#include "screens/ad_networks.h"

namespace frente {
namespace {

using Json = nlohmann::json;
using engine::sdk::SimulatedNetworkBehaviour;

// Carries a message meant for whoever wrote the settings, with the full path of the key. It is
// caught in settingsOf, so a reader may throw it halfway: the half-filled BuildSettings is dropped
// there.
class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One day, 86400 seconds: the upper limit of the durations read through Group::number.
constexpr double kLongestSeconds = 24 * 60 * 60;
constexpr double kShortestTimeoutSeconds = 1;
// A settings file is a few kilobytes; anything near this is not one.
constexpr size_t kMaxFileBytes = 1 << 20;

// One group of the file: reads the keys it is asked for and refuses any other.
class Group {
 public:
  // With no json the group is absent and reads as empty.
  Group(const Json* json, std::string path) : path_(std::move(path)), json_(json) {}

  // The group under `key`.
  Group child(const std::string& key) {
    // find also marks the group's name as known here, so the parent's finish accepts it. A group
    // that is not in the file gives a child with null json, whose reads leave the defaults alone;
    // an explicit null is not an object and is refused.
    const Json* found = find(key);
    if (found && !found->is_object()) throw SettingsError(at(key) + " must be a group of settings");
    return Group(found, at(key));
  }

  // Call after every read: a key nobody asked for is a typo or a setting that does not exist.
  void finish() const {
    // An absent group has no keys that could be wrong.
    if (!json_) return;
    // Only this group's own keys are looked at. Nested groups are separate Group objects and each
    // needs its own finish, or a typo inside it would pass unnoticed.
    for (const auto& [key, value] : json_->items()) {
      if (!known_.count(key)) throw SettingsError("unknown setting " + at(key));
    }
  }

  // Null means the key was not given. The name is recorded before the lookup, so asking for a key
  // makes it a valid setting whether or not this file has it.
  const Json* find(const std::string& key) {
    known_.insert(key);
    if (!json_) return nullptr;
    auto found = json_->find(key);
    return found == json_->end() ? nullptr : &*found;
  }
  // The dotted path used in messages: key "coverSeconds" in the group "simulated.AppEvents" gives
  // "simulated.AppEvents.coverSeconds", and a top-level key stands alone.
  std::string at(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

  // Like the other readers below, leaves `out` untouched when the key is absent, so the caller
  // puts the default there first. An empty text is accepted.
  void text(const std::string& key, std::string& out) {
    if (const Json* v = find(key)) {
      if (!v->is_string()) throw SettingsError(at(key) + " must be a text");
      out = v->get<std::string>();
    }
  }

  void flag(const std::string& key, bool& out) {
    if (const Json* v = find(key)) {
      if (!v->is_boolean()) throw SettingsError(at(key) + " must be true or false");
      out = v->get<bool>();
    }
  }

  void whole(const std::string& key, int& out, int64_t least) {
    if (const Json* v = find(key)) {
      // The JSON library keeps parsed non-negative integers as unsigned and negative ones as
      // signed, so each kind is compared with the one limit it could break. An unsigned value is
      // never compared with `least`, which therefore has to be 0 or lower, as it is for the
      // present callers. A value such as 5.0 is a floating-point number and is refused.
      bool fits = v->is_number_integer() &&
                  (v->is_number_unsigned() ? v->get<uint64_t>() <= uint64_t{INT_MAX}
                                           : v->get<int64_t>() >= least);
      if (!fits)
        throw SettingsError(at(key) + " must be a whole number from " + std::to_string(least) +
                            " to " + std::to_string(INT_MAX));
      out = static_cast<int>(v->get<int64_t>());
    }
  }

  // A number within [least, most]; with `aboveLeast`, least itself is refused.
  void number(const std::string& key, double& out, double least, double most, bool aboveLeast) {
    if (const Json* v = find(key)) {
      // Anything but a number becomes NaN, which fails the isfinite test below and so gets the
      // same message as a number out of range.
      double value = v->is_number() ? v->get<double>() : std::nan("");
      bool inside =
          std::isfinite(value) && value <= most && (aboveLeast ? value > least : value >= least);
      if (!inside) {
        std::ostringstream range;
        // With limits 0 and 86400 this reads "above 0 up to 86400" when 0 itself is refused, and
        // "from 0 to 86400" when it is allowed.
        range << (aboveLeast ? "above " : "from ") << least << (aboveLeast ? " up to " : " to ")
              << most;
        throw SettingsError(at(key) + " must be a number " + range.str());
      }
      out = value;
    }
  }

  void texts(const std::string& key, std::vector<std::string>& out, size_t least) {
    if (const Json* v = find(key)) {
      // The array test comes first, so the size and the elements are only looked at in a real
      // list. A `least` of 0 lets an empty list through.
      bool ok = v->is_array() && v->size() >= least &&
                std::all_of(v->begin(), v->end(), [](const Json& e) { return e.is_string(); });
      if (!ok)
        throw SettingsError(at(key) + " must be a list of at least " + std::to_string(least) +
                            " text" + (least == 1 ? "" : "s"));
      // The list replaces the default as a whole; nothing is appended to it.
      out = v->get<std::vector<std::string>>();
    }
  }

 private:
  std::string path_;
  const Json* json_ = nullptr;
  std::set<std::string> known_;
};

// A base address the game adds paths to: a web address with no query, fragment or spaces, kept
// without a trailing "/".
void serverAddress(Group& group, const std::string& key, std::string& out) {
  // Works on a copy that starts as the default, so a default goes through the same checks as a
  // value from the file, and `out` changes only once they have passed.
  std::string value = out;
  group.text(key, value);
  bool web = value.starts_with("https://") || value.starts_with("http://");
  // Besides the listed characters this refuses spaces, control characters and bytes outside ASCII.
  // The parameter is unsigned char so that bytes from 0x80 up do not compare as negative numbers.
  bool plain = std::none_of(value.begin(), value.end(), [](unsigned char c) {
    return c <= ' ' || c >= 0x7F || c == '?' || c == '#' || c == '"' || c == '\\';
  });
  // Index of the first character after "://": 8 for https, 7 for http. Stripping stops there, so
  // an address made of the scheme and slashes alone shrinks to the scheme and is refused below as
  // having no host. Without a web scheme the index means nothing, and the `web` tests keep it from
  // being used.
  const size_t host = value.find("://") + 3;
  while (web && value.size() > host && value.back() == '/') value.pop_back();
  if (!web || !plain || value.size() <= host || value[host] == '/')
    throw SettingsError(group.at(key) +
                        " must be an http:// or https:// base address without spaces, ? or #");
  out = value;
}

// A page address handed to the browser or a web view: http:// or https://, a host, and nothing
// that could split it into several.
void pageAddress(Group& group, const std::string& key, std::string& out) {
  // Checked on a copy, default included, as in serverAddress; but "?" and "#" are allowed here and
  // a trailing "/" is kept, since nothing is added to a page address.
  std::string value = out;
  group.text(key, value);
  bool web = value.starts_with("https://") || value.starts_with("http://");
  const size_t host = web ? value.find("://") + 3 : 0;
  bool plain = std::none_of(value.begin(), value.end(), [](unsigned char c) {
    return c <= ' ' || c >= 0x7F || c == '"' || c == '\\';
  });
  if (!web || !plain || value.size() <= host || value[host] == '/')
    throw SettingsError(group.at(key) + " must be an http:// or https:// address without spaces");
  out = value;
}

// An Android package id: dot-separated names of letters, digits and underscores, each starting
// with a letter, at least two of them.
bool packageId(const std::string& id) {
  size_t names = 0;
  size_t start = 0;
  // The bound is <= so that an id ending in a dot gets one more round, where the empty last name
  // is refused. "a.b" gives names at 0 and 2, then start becomes 4 and the loop ends with two
  // names; "a." comes back with start 2 equal to end 2 and fails. An empty id fails in the first
  // round in the same way.
  while (start <= id.size()) {
    size_t end = std::min(id.find('.', start), id.size());
    if (end == start || !std::isalpha(static_cast<unsigned char>(id[start]))) return false;
    for (size_t i = start; i < end; ++i) {
      unsigned char c = static_cast<unsigned char>(id[i]);
      if (!std::isalnum(c) && c != '_') return false;
    }
    ++names;
    start = end + 1;
  }
  return names >= 2;
}

// Without its own privacyPolicy the menu shows the privacy page of the maker's web server.
void readMenu(Group& root, MenuSettings& menu, const std::string& webServer) {
  Group group = root.child("splashScript");
  pageAddress(group, "storePage", menu.storePage);
  group.text("packageId", menu.packageId);
  if (!packageId(menu.packageId))
    throw SettingsError(group.at("packageId") +
                        " must be a package id such as com.example.game (letters, digits and _)");
  // Set before the read so that pageAddress keeps it when the key is absent, and checks the joined
  // address too. `webServer` must already hold the file's value, which is why settingsOf calls
  // readServers before readMenu.
  menu.privacyPolicy = webServer + MenuSettings::kPrivacyPage;
  pageAddress(group, "privacyPolicy", menu.privacyPolicy);
  group.finish();
}

void readServers(Group& root, ServerAddresses& servers) {
  Group group = root.child("servers");
  serverAddress(group, "adServer", servers.adServer);
  serverAddress(group, "analyticsServer", servers.analyticsServer);
  serverAddress(group, "webServer", servers.webServer);
  group.finish();
}

// The minimum list lengths are rules of their own: a list that is given but too short is refused,
// not filled up from the default.
void readPubliController(Group& root, AdSettings& ads) {
  PubliControllerSettings& p = ads.publi;
  Group group = root.child("PubliController");
  group.whole("idApp", p.idApp, INT_MIN);
  group.text("versionApp", p.versionApp);
  group.texts("ordenPorDefectoBanners", p.ordenPorDefectoBanners, 1);
  // Placement 1 is the menu's more-apps interstitial.
  group.texts("ordenPorDefectoInters", p.ordenPorDefectoInters, 2);
  group.texts("ordenPorDefectoIncentivados", p.ordenPorDefectoIncentivados, 1);
  group.texts("ordenPorDefectoNativos", p.ordenPorDefectoNativos, 1);
  group.whole("tiempoEntreInterstitials", p.tiempoEntreInterstitials, 0);
  group.text("escenasConBanners", p.escenasConBanners);
  group.text("escenasSinInters", p.escenasSinInters);
  std::vector<std::string> listed;
  // Asked for separately because an absent key must leave ads.controladoresRedes as it was, while
  // a list that is given, even an empty one, replaces it. When absent, `listed` stays empty and
  // the checks below have nothing to do.
  if (group.find("controladoresRedes")) {
    group.texts("controladoresRedes", listed, 0);
    ads.controladoresRedes = listed;
  }
  std::set<std::string> seen;
  for (const std::string& name : listed) {
    if (!findAdNetwork(name)) {
      std::string list;
      for (const AdNetwork& n : adNetworks()) list += (list.empty() ? "" : ", ") + n.adapter;
      throw SettingsError(group.at("controladoresRedes") + " names no adapter " + name +
                          " (there are " + list + ")");
    }
    // insert reports false in `second` when the name was already in the set.
    if (!seen.insert(name).second)
      throw SettingsError(group.at("controladoresRedes") + " lists " + name + " twice");
  }
  group.finish();
}

// Each network's adapter group: the keys of its defaults, each of the default's type.
void readAdapters(Group& root, AdSettings& ads) {
  // Asking for each adapter's name makes it a known top-level group; a group for an adapter
  // outside the table is refused by the root's finish. An adapter missing from the file still gets
  // an entry in ads.adapters, holding its defaults.
  for (const AdNetwork& network : adNetworks()) {
    Group group = root.child(network.adapter);
    AdapterValues values = network.defaults;
    // The type held by the default picks the reader, so a setting whose default is a bool takes
    // only true or false, and a key without a default is refused by finish.
    for (auto& [key, value] : values) {
      if (auto* text = std::get_if<std::string>(&value)) group.text(key, *text);
      if (auto* on = std::get_if<bool>(&value)) group.flag(key, *on);
    }
    group.finish();
    ads.adapters[network.adapter] = std::move(values);
  }
}

// Covers two separate top-level groups, each closed with its own finish.
void readHouse(Group& root, BuildSettings& settings) {
  Group analitica = root.child("ZelAnaliticaController");
  analitica.whole("AppID", settings.house.analitica.AppID, INT_MIN);
  analitica.text("VersionCode", settings.house.analitica.VersionCode);
  analitica.finish();

  Group app = root.child("app");
  app.text("productName", settings.productName);
  app.finish();
}

void readAppEvents(Group& simulated, engine::sdk::appevents::AppEventsBehaviour& b) {
  Group group = simulated.child("AppEvents");
  group.flag("initialises", b.initialises);
  group.number("initSeconds", b.initSeconds, 0, kLongestSeconds, false);
  // Written only when the key is present, so that leaving it out stays different from giving 0.
  if (group.find("coverAtSeconds")) {
    double at = 0;
    group.number("coverAtSeconds", at, 0, kLongestSeconds, false);
    b.coverAtSeconds = at;
  }
  group.number("coverSeconds", b.coverSeconds, 0, kLongestSeconds, true);
  group.finish();
}

void readBehaviour(Group& simulated, const std::string& network, SimulatedNetworkBehaviour& b) {
  Group group = simulated.child(network);
  if (const Json* fill = group.find("fill")) {
    // Comparing with a text is simply false for a JSON number, so numbers fall through to the
    // range test. Both ends count as fractions: 0.25 gives Fraction with 0.25, and 1 gives
    // Fraction with 1, not Always.
    if (*fill == "always") {
      b.fill = SimulatedNetworkBehaviour::Fill::Always;
    } else if (*fill == "never") {
      b.fill = SimulatedNetworkBehaviour::Fill::Never;
    } else if (fill->is_number() && fill->get<double>() >= 0 && fill->get<double>() <= 1) {
      b.fill = SimulatedNetworkBehaviour::Fill::Fraction;
      b.fillFraction = fill->get<double>();
    } else {
      throw SettingsError(group.at("fill") +
                          " must be \"always\", \"never\" or a number from 0 "
                          "to 1 (the share of loads that fill)");
    }
  }
  group.number("loadDelaySeconds", b.loadDelaySeconds, 0, kLongestSeconds, false);
  group.text("failureMessage", b.failureMessage);
  group.number("videoSeconds", b.videoSeconds, 0, kLongestSeconds, true);
  group.finish();
}

void readSimulated(Group& root, BuildSettings& settings) {
  Group simulated = root.child("simulated");
  for (const AdNetwork& network : adNetworks()) {
    // A network without a simulated group has nothing to set here. For the others the index below
    // makes the entry if there is none, so applyBuildSettings finds a behaviour even when the file
    // does not mention the network.
    if (network.simulatedGroup.empty()) continue;
    readBehaviour(simulated, network.simulatedGroup, settings.simulated[network.simulatedGroup]);
  }
  readAppEvents(simulated, settings.appEvents);
  simulated.finish();
}

// The parsed document, or what is wrong with it.
std::variant<Json, std::string> parseDocument(std::string_view document) {
  try {
    Json root = engine::parseJson(document);
    if (!root.is_object()) return std::string("the settings must be one JSON object of groups");
    return root;
  } catch (const engine::JsonParseError& e) {
    // The path is added only when the parser knows where the problem lies.
    std::string where = e.path().empty() ? "" : " at " + e.path();
    return "not a valid JSON document" + where + ": " + e.reason();
  }
}

// Starts from the defaults of BuildSettings, so an empty object is valid and yields them. Reading
// stops at the first mistake, and only that one is reported.
std::variant<BuildSettings, std::string> settingsOf(const Json& root) {
  BuildSettings settings;
  try {
    Group top(&root, "");
    Group http = top.child("HttpClient");
    // Below a second every request would fail before a server could answer.
    http.number("timeoutSeconds", settings.httpTimeoutSeconds, kShortestTimeoutSeconds,
                kLongestSeconds, false);
    http.finish();
    readServers(top, settings.ads.servers);
    readPubliController(top, settings.ads);
    readAdapters(top, settings.ads);
    readMenu(top, settings.menu, settings.ads.servers.webServer);
    readHouse(top, settings);
    readSimulated(top, settings);
    // Has to come after all the readers: each child call marks its group as known, and a group not
    // yet asked for would be refused as unknown.
    top.finish();
  } catch (const SettingsError& e) {
    return std::string(e.what());
  }
  return settings;
}

// Groups merge key by key; any other value of `over` replaces the one in `into`.
void overlay(Json& into, const Json& over) {
  // With servers {adServer: A, webServer: B} in `into` and servers {webServer: C} in `over`, the
  // result keeps A and takes C. Lists are not groups, so a later list replaces the earlier one
  // whole.
  for (const auto& [key, value] : over.items()) {
    if (value.is_object() && into.contains(key) && into[key].is_object()) {
      overlay(into[key], value);
    } else {
      into[key] = value;
    }
  }
}

}  // namespace

std::variant<BuildSettings, std::string> parseBuildSettings(std::string_view document) {
  auto root = parseDocument(document);
  if (auto* error = std::get_if<std::string>(&root)) return *error;
  return settingsOf(std::get<Json>(root));
}

// Later files win over earlier ones, key by key. No files at all leaves an empty object, which
// reads as the defaults.
std::variant<BuildSettings, std::string> readBuildSettings(
    const std::vector<std::filesystem::path>& files) {
  Json merged = Json::object();
  for (const std::filesystem::path& file : files) {
    std::string problem;
    std::optional<std::string> text = engine::readWholeFile(file, kMaxFileBytes, problem);
    if (!text) return file.string() + ": " + problem;
    auto root = parseDocument(*text);
    if (auto* error = std::get_if<std::string>(&root)) return file.string() + ": " + *error;
    // Checked on its own, so that a mistake is reported with the file it is in.
    auto own = settingsOf(std::get<Json>(root));
    if (auto* error = std::get_if<std::string>(&own)) return file.string() + ": " + *error;
    // The raw JSON is merged, not the checked settings in `own`: those have defaults filled in,
    // and the defaults of a later file would wipe out values given by an earlier one.
    overlay(merged, std::get<Json>(root));
  }
  return settingsOf(merged);
}

// Copies the settings into process-wide state. AppRun::launch calls it after ClassState::resetAll
// and before it opens the backend or builds the world.
void applyBuildSettings(const BuildSettings& settings) {
  AdSettings::set(settings.ads);
  MenuSettings::set(settings.menu);
  HouseSettings::set(settings.house);
  engine::Application::setProductName(settings.productName);
  engine::sdk::appevents::setAppEventsBehaviour(settings.appEvents);
  for (const AdNetwork& network : adNetworks()) {
    auto behaviour = settings.simulated.find(network.simulatedGroup);
    // Only a network that has a library and an entry in the simulated settings gets a behaviour;
    // for the rest nothing is set.
    if (network.library && behaviour != settings.simulated.end())
      engine::sdk::setSimulatedBehaviour(*network.library, behaviour->second);
  }
}

}  // namespace frente
