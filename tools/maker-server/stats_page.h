#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "event_store.h"

namespace maker {

// The /stats page: page events per campaign and creative, and the installs.
std::string statsPage(const std::vector<CreativeCounts>& creatives,
                      const std::vector<InstallCounts>& installs);

// Text made safe to stand inside HTML.
std::string escapeHtml(std::string_view text);

}  // namespace maker
