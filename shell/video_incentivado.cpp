#include "shell/video_incentivado.h"

namespace frente {

void videoIncentivado::VerVideo() {}

}  // namespace frente
