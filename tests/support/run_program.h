#pragma once

#include <string>
#include <vector>

namespace frente_test {

struct ProgramResult {
  int status = -1;  // exit status; -1 when it did not exit normally
  std::string out, err;
};

// Runs a program to its end with no input, capturing what it prints.
ProgramResult runProgram(const std::vector<std::string>& args);

}  // namespace frente_test
