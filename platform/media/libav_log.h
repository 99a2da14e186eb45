#pragma once

namespace engine {

// FFmpeg's libraries print their own chatter on stderr; the game reports what goes wrong in
// its own log lines, so only their fatal errors stay.
void quietLibav();

}  // namespace engine
