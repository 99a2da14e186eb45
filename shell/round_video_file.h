#pragma once

#include <string>

namespace frente {

// Deletes the round video stored as `stored` (a full path; "0" or empty means none). Only a
// file inside the data folder is ever deleted: the stored path is not trusted to point anywhere
// else. Failures are logged as "Error deleting " and the reason.
void deleteRoundVideo(const std::string& stored);

}  // namespace frente
