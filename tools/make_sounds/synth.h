#pragma once

#include <vector>

namespace make_sounds {

// Each sound as samples at kSampleRate, peaking a little below full scale.
std::vector<float> chime();  // a word guessed: two bright rising bell notes
std::vector<float> buzz();   // a word passed: a short low buzz
std::vector<float> tick();   // one of the last seconds: a wooden click
std::vector<float> horn();   // time's up: a bold major chord

}  // namespace make_sounds
