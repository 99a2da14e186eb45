#pragma once

#include "platform/core/game_object.h"

namespace frente {

class RateUs;

// The rate-us dialog over everything else under `parent`, hidden until something shows it: a
// white card with a question, five stars, cancel and send, and the thank-you toast.
RateUs& buildRateUsDialog(engine::GameObject& parent);

}  // namespace frente
