/*
 * Cuts an address down to a comparable origin string, from which the two checks decide whether a
 * link stays in the view or may leave it. No state is kept, and an empty origin makes both checks
 * answer no.
 */
#include "platform/web/web_origin.h"

#include <algorithm>

namespace engine {
namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  });
  return out;
}

}  // namespace

std::string webOrigin(std::string_view url) {
  size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme = lower(url.substr(0, colon));
  if (scheme.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789+-.") != std::string::npos)
    return {};
  if (scheme == "file") return "file://";
  // "mailto:a@b" ends here as "mailto:", which is why the checks below compare with the colon.
  if (url.substr(colon, 3) != "://") return scheme + ":";
  std::string_view rest = url.substr(colon + 3);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  // Credentials are not part of the origin.
  if (size_t at = authority.rfind('@'); at != std::string_view::npos)
    authority = authority.substr(at + 1);
  std::string host = lower(authority);
  size_t portAt = host.rfind(':');
  // A ']' after the last colon puts that colon inside an IPv6 address: "[::1]" stays whole, while
  // "[::1]:80" loses ":80" under http.
  if (portAt != std::string::npos && host.find(']', portAt) == std::string::npos) {
    std::string port = host.substr(portAt + 1);
    if ((scheme == "http" && port == "80") || (scheme == "https" && port == "443") || port.empty())
      host.erase(portAt);
  }
  return scheme + "://" + host;
}

bool staysInView(std::string_view url, const std::vector<std::string>& own) {
  std::string origin = webOrigin(url);
  if (origin == "about:" || origin == "data:" || origin == "javascript:" || origin == "blob:")
    return true;
  if (origin.empty()) return false;
  // Exact comparison: an entry with capitals, a default port or a trailing slash never matches.
  return std::find(own.begin(), own.end(), origin) != own.end();
}

bool mayOpenOutside(std::string_view url) {
  std::string origin = webOrigin(url);
  std::string scheme = origin.substr(0, origin.find(':'));
  if (scheme == "mailto" || scheme == "market") return true;
  // A web address needs a host: "http:x" or "https:///x" lead nowhere.
  return (scheme == "http" || scheme == "https") && origin.size() > scheme.size() + 3;
}

}  // namespace engine
