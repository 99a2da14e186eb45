#pragma once

#include <functional>

namespace frente {

class toastMessage;

// Whether some network of the rewarded placement's waterfall has a video it can show now.
bool rewardedVideoShowable(int placement);

// A reward button's tap: `show` when a network can show a video, otherwise the short toast
// "No video right now", so the tap is never met with nothing.
void watchRewardedVideo(toastMessage* toast, const std::function<void()>& show);

}  // namespace frente
