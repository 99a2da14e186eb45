#include "app/headless_demo.h"

namespace frente {

const char* const kHeadlessDemoScenario = R"(# menu, then straight into a round
1.0 tap startPressed
# pre-countdown ends at about 6 s; answer a few words
7.0 gravity 0 0 1
7.3 gravity 0 0 0
9.0 gravity 0 0 -1
9.3 gravity 0 0 0
11.0 swipe 250 -60
13.0 gravity 0 0 1
13.3 gravity 0 0 0
15.0 swipe -250 0
17.0 gravity 0 0 1
17.3 gravity 0 0 0
20.0 shot round.png
38.0 shot results.png
38.5 quit
)";

}  // namespace frente
