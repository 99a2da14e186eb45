#pragma once

#include <filesystem>
#include <ostream>

#include "app/command_line.h"

namespace frente {

// `frente words`: the word list a round with that stored selection would draw from, one word
// per line in list order, built by the round's own filling code.
int printWords(const Options& options, const std::filesystem::path& dataDir, std::ostream& out);

}  // namespace frente
