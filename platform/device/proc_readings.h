#pragma once

#include <string_view>

namespace engine {

// Readings from the text of Linux's /proc files; each gives 0 when the text does not say.

// The highest "cpu MHz" over all cores of /proc/cpuinfo, rounded.
int maxCpuMHz(std::string_view cpuinfo);
// The number of "processor" entries of /proc/cpuinfo.
int processorEntries(std::string_view cpuinfo);
// "MemTotal" of /proc/meminfo in megabytes.
int memTotalMB(std::string_view meminfo);

}  // namespace engine
