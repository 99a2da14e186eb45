/*
 * Computes short sounds sample by sample as mono floats. Each one starts from a silent buffer of
 * fixed length, fills it with tones shaped by an envelope, and is normalised last. Because of that
 * final step only the relative levels inside a sound matter, and a generator may go beyond full
 * scale while it mixes.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "wav_file.h"

namespace make_sounds {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kPeak = 0.8f;

// The length is truncated to whole samples; 0.4 seconds gives 17640.
std::vector<float> silence(float seconds) {
  return std::vector<float>(static_cast<size_t>(seconds * kSampleRate), 0.0f);
}

float timeOf(size_t i) {
  return static_cast<float>(i) / kSampleRate;
}

// A bell-like note: a sine with two inharmonic partials, a quick attack and an exponential decay.
void addBell(std::vector<float>& out, float start, float frequency, float decay, float level) {
  const auto first = static_cast<size_t>(start * kSampleRate);
  // Adds to what is already there and rings until the buffer ends, so later notes overlap earlier
  // ones. Time restarts at the note's first sample, where the envelope is 0, so the note enters
  // without a jump.
  for (size_t i = first; i < out.size(); ++i) {
    const float t = timeOf(i - first);
    const float envelope = std::min(t / 0.004f, 1.0f) * std::exp(-t / decay);
    const float tone = std::sin(kTwoPi * frequency * t) +
                       0.35f * std::sin(kTwoPi * frequency * 2.76f * t) +
                       0.15f * std::sin(kTwoPi * frequency * 5.4f * t);
    out[i] += level * envelope * tone;
  }
}

// A band-limited sawtooth: the sum of its first harmonics.
float saw(float phase, int harmonics) {
  float sum = 0.0f;
  for (int k = 1; k <= harmonics; ++k)
    sum += std::sin(phase * static_cast<float>(k)) / static_cast<float>(k);
  return sum * 0.6f;
}

// Attack and release ramps at both ends, so nothing clicks.
float edges(float t, float length, float attack, float release) {
  // The smallest ramp wins. With length 0.4 and release 0.06, t = 0.37 gives 0.5; the inner
  // maximum keeps the gain from going negative past the end.
  return std::min({1.0f, t / attack, std::max(0.0f, (length - t) / release)});
}

void normalise(std::vector<float>& samples) {
  float loudest = 0.0f;
  for (float s : samples) loudest = std::max(loudest, std::abs(s));
  // A silent buffer is left alone, which avoids dividing by zero. Otherwise a loudest sample of
  // 1.6 scales everything by 0.5.
  if (loudest > 0.0f)
    for (float& s : samples) s *= kPeak / loudest;
}

}  // namespace

std::vector<float> chime() {
  auto out = silence(0.7f);
  addBell(out, 0.0f, 1046.5f, 0.12f, 0.8f);   // C6
  addBell(out, 0.09f, 1568.0f, 0.22f, 1.0f);  // G6
  normalise(out);
  return out;
}

// The fundamentals lie 6.5 Hz apart, so they beat about two and a half times within the sound.
std::vector<float> buzz() {
  constexpr float kLength = 0.4f;
  auto out = silence(kLength);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = timeOf(i);
    // Two detuned low saws beat against each other, the way a quiz-show buzzer growls.
    const float tone = saw(kTwoPi * 110.0f * t, 12) + saw(kTwoPi * 116.5f * t, 12);
    out[i] = tone * edges(t, kLength, 0.01f, 0.06f);
  }
  normalise(out);
  return out;
}

std::vector<float> tick() {
  constexpr float kLength = 0.06f;
  auto out = silence(kLength);
  // A fixed seed makes every run produce the same samples. The update relies on unsigned 32-bit
  // wraparound.
  uint32_t noise = 12345;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = timeOf(i);
    noise = noise * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly and are mapped to the range from -1 up to, but not
    // including, 1.
    const float hiss = static_cast<float>(noise >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    const float body = std::sin(kTwoPi * 1850.0f * t) + 0.5f * std::sin(kTwoPi * 3100.0f * t);
    // The hiss fades faster than the tones, leaving noise mainly at the strike. After 0.06
    // seconds, five times the outer decay, under 1% of the level is left, so no release ramp is
    // used.
    out[i] = (body + 0.4f * hiss * std::exp(-t / 0.003f)) * std::exp(-t / 0.012f);
  }
  normalise(out);
  return out;
}

std::vector<float> horn() {
  constexpr float kLength = 1.1f;
  auto out = silence(kLength);
  const float chord[] = {220.0f, 277.2f, 329.6f, 440.0f};  // A major
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = timeOf(i);
    const float vibrato = 1.0f + 0.004f * std::sin(kTwoPi * 5.5f * t);
    float sum = 0.0f;
    for (float f : chord) sum += saw(kTwoPi * f * vibrato * t, 8);
    out[i] = sum * edges(t, kLength, 0.03f, 0.25f);
  }
  normalise(out);
  return out;
}

}  // namespace make_sounds
