/*
 * Holds the demo round as scenario text, one step to a line: the time in seconds, the action, then
 * its arguments, with the times rising down to quit.
 */
#include "app/headless_demo.h"

namespace frente {

const char* const kHeadlessDemoScenario = R"(# menu, categories, then a round
1.0 tap startPressed
# an interstitial may open on the way to the categories: close it, as a player would
1.1 dismiss botonCerrarInterstitial 3
1.5 tap startGame
# pre-countdown ends at about 6.5 s; answer a few words
7.5 gravity 0 0 1
7.8 gravity 0 0 0
9.5 gravity 0 0 -1
9.8 gravity 0 0 0
11.5 swipe 250 -60
13.5 gravity 0 0 1
13.8 gravity 0 0 0
15.5 swipe -250 0
17.5 gravity 0 0 1
17.8 gravity 0 0 0
20.5 shot round.png
38.5 shot results.png
39.0 quit
)";

}  // namespace frente
