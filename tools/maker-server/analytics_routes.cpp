/*
 * Answers the requests that record installations and page events, and the one that shows their
 * counts. The recording handlers check their parameters first, fill a plain record and hand it to
 * the store only once it is complete, so a refused request leaves nothing behind. Bad input gets a
 * 400 with a reason; a store failure is logged in detail, while the client gets a bare 500 or a
 * fixed text. The handlers keep references to the store and the log, so both must outlive the
 * server's routes.
 */
#include "analytics_routes.h"

#include <charconv>
#include <optional>

#include "stats_page.h"

namespace maker {
namespace {

// Longer values are no device's and no page's: refused rather than stored.
constexpr size_t kLongestValue = 256;

void refuse(httplib::Response& response, const std::string& why) {
  response.status = 400;
  response.set_content(why, "text/plain; charset=utf-8");
}

// The parameter's decoded value ("" when absent), or none when it is too long.
std::optional<std::string> parameter(const httplib::Request& request, const char* name) {
  std::string value = request.get_param_value(name);
  // The limit is in bytes after decoding, so an accented letter in UTF-8 counts as two.
  if (value.size() > kLongestValue) return std::nullopt;
  return value;
}

// The whole text must be a number that fits an int: "12" passes, while "12a", " 12", "+12" and an
// overflowing value do not. A minus sign is accepted.
std::optional<int> appId(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

httplib::Server::Handler newInstall(EventStore& store, RequestLog& log) {
  return [&store, &log](const httplib::Request& request, httplib::Response& response) {
    std::optional<int> app = appId(request.get_param_value("i"));
    if (!app) return refuse(response, "i must be the app's numeric id");
    Install install;
    install.appId = *app;
    // Pairs each query key with the member it fills, so a new text field needs only an entry here
    // to get the same length check. Absent keys leave an empty string and are not refused.
    const std::pair<const char*, std::string*> fields[] = {
        {"n", &install.name},     {"p", &install.platform}, {"c", &install.country},
        {"l", &install.language}, {"d", &install.device},   {"v", &install.version}};
    for (const auto& [name, field] : fields) {
      std::optional<std::string> value = parameter(request, name);
      if (!value) return refuse(response, std::string(name) + " is too long");
      *field = *value;
    }
    if (!store.add(install)) {
      log.write("cannot keep an install: " + store.error());
      response.status = 500;
      response.set_content("no se pudo registrar", "text/plain; charset=utf-8");
      return;
    }
    response.set_content("recibido", "text/plain; charset=utf-8");
  };
}

httplib::Server::Handler pageEvent(EventStore& store, RequestLog& log) {
  return [&store, &log](const httplib::Request& request, httplib::Response& response) {
    PageEvent event;
    event.kind = request.get_param_value("tipo");
    // The exact comparison also bounds the length, so this value skips the general limit.
    if (event.kind != "impresion" && event.kind != "click")
      return refuse(response, "tipo must be impresion or click");
    // The store decides which keys are kept; other parameters in the request are ignored.
    for (const std::string& key : EventStore::contextKeys()) {
      std::optional<std::string> value = parameter(request, key.c_str());
      if (!value) return refuse(response, key + " is too long");
      event.context[key] = *value;
    }
    if (!store.add(event)) {
      log.write("cannot keep a page event: " + store.error());
      response.status = 500;
      return;
    }
    // Success has no body to send, hence 204 and not 200.
    response.status = 204;
  };
}

httplib::Server::Handler stats(EventStore& store) {
  return [&store](const httplib::Request&, httplib::Response& response) {
    // Counts are fetched anew for each request.
    response.set_content(statsPage(store.creativeCounts(), store.installCounts()),
                         "text/html; charset=utf-8");
  };
}

}  // namespace

std::vector<Route> analyticsRoutes(EventStore& store, RequestLog& log) {
  return {
      {"/analytic-recieve", newInstall(store, log)},
      {"/publi/evento", pageEvent(store, log)},
      {"/stats", stats(store)},
  };
}

}  // namespace maker
