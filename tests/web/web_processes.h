#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace webtest {

// The web engine's processes (WPEWebProcess, WPENetworkProcess) that are children of this one.
std::vector<pid_t> webProcesses();

// Any process of the web engine whose environment holds `text`, whoever its parent is now.
std::vector<pid_t> webProcessesWith(const std::string& text);

}  // namespace webtest
