#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The origin of an address, "scheme://host[:port]" in lower case ("http://127.0.0.1:8080"),
// "file://" for local files; empty when the address has no scheme. The default port of http
// and https is left out, so "http://a:80/x" and "http://a/y" share an origin.
std::string webOrigin(std::string_view url);

// Whether a page may go to `url` inside the view: pages that are no web addresses at all
// (about:, data:, javascript:) stay, and so does anything on one of the `own` origins.
bool staysInView(std::string_view url, const std::vector<std::string>& own);

// Whether a page may hand `url` to the system to open outside the game: web, mail and store
// addresses only (http, https, mailto, market), never a shell, share, phone or custom scheme.
bool mayOpenOutside(std::string_view url);

}  // namespace engine
