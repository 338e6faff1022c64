/*
 * Mixes tones and noise bursts into one buffer of doubles and turns it into a 16-bit WAV. Tone and
 * Noise compute a sample at a time, shape it with Level and hand it to Add, which sums it into the
 * buffer. Sums may pass 1, so Normalize belongs after the last note and before ToWav, which clamps
 * what is still too loud. The noise state carries on from one Noise call to the next, so
 * reordering those calls changes the hiss.
 */
#include "tools/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace tools {

namespace {
constexpr double PI = 3.14159265358979323846;

// Phase counts whole cycles, so 2.25 becomes 0.25 and a sine gives 1. Wave::Noise is silent here;
// Noise makes its own samples.
double Shape(Wave _w, double _phase) {
  double p = _phase - std::floor(_phase);
  switch (_w) {
    case Wave::Sine: return std::sin(2 * PI * p);
    case Wave::Triangle: return 1 - 4 * std::abs(p - 0.5);
    case Wave::Square: return p < 0.5 ? 0.6 : -0.6;
    case Wave::Saw: return 2 * p - 1;
    case Wave::Bell: return std::sin(2 * PI * p) + 0.35 * std::sin(4 * PI * p) + 0.15 * std::sin(6 * PI * p + 0.3);
    case Wave::Noise: return 0;
  }
  return 0;
}

double Level(const Envelope& _e, double _t, double _length) {
  if (_t < 0) return 0;
  if (_t < _e.Attack) return _t / _e.Attack;
  if (_t < _e.Attack + _e.Decay) return 1 - (1 - _e.Sustain) * (_t - _e.Attack) / _e.Decay;
  if (_t < _length) return _e.Sustain;
  // Halfway through the release a quarter of Sustain is left.
  double r = (_t - _length) / _e.Release;
  return r >= 1 ? 0 : _e.Sustain * (1 - r) * (1 - r);
}
}  // namespace

double NoteFrequency(int _midi) { return 440.0 * std::pow(2.0, (_midi - 69) / 12.0); }

Synth::Synth(double _seconds, int _channels, bool _circular)
    : frames(size_t(std::llround(_seconds * RATE))), channels(_channels), circular(_circular), data(frames * size_t(_channels), 0.0) {}

void Synth::Add(long _frame, int _channel, double _v) {
  // Adding the length before the second modulo handles negative frames: with 100 frames, -1 wraps
  // to 99. Without wrapping, samples outside the buffer are dropped.
  if (circular) _frame = ((_frame % long(frames)) + long(frames)) % long(frames);
  else if (_frame < 0 || _frame >= long(frames)) return;
  data[size_t(_frame) * size_t(channels) + size_t(_channel)] += _v;
}

void Synth::Tone(double _start, double _length, double _freq, double _amp, Wave _wave, const Envelope& _env, double _pan,
                 double _bend) {
  long first = long(std::llround(_start * RATE));
  long count = long((_length + _env.Release) * RATE);
  double phase = 0;
  // Equal-power gains: their squares add up to 1, so a centred sound gets about 0.707 on both
  // sides.
  double gains[2] = {std::sqrt(0.5 * (1 - _pan)), std::sqrt(0.5 * (1 + _pan))};
  for (long i = 0; i < count; ++i) {
    double t = double(i) / RATE;
    double f = _freq * std::pow(_bend, t / std::max(1e-3, _length));
    // Adding up the phase keeps the wave unbroken while the bend moves the frequency.
    phase += f / RATE;
    double v = Shape(_wave, phase) * Level(_env, t, _length) * _amp;
    if (channels == 1) Add(first + i, 0, v);
    else for (int c = 0; c < 2; ++c) Add(first + i, c, v * gains[c]);
  }
}

void Synth::Noise(double _start, double _length, double _amp, double _bright, const Envelope& _env, double _pan) {
  long first = long(std::llround(_start * RATE));
  long count = long((_length + _env.Release) * RATE);
  double low = 0, k = 0.05 + 0.9 * _bright;
  double gains[2] = {std::sqrt(0.5 * (1 - _pan)), std::sqrt(0.5 * (1 + _pan))};
  for (long i = 0; i < count; ++i) {
    noiseState = noiseState * 1664525u + 1013904223u;
    double white = (double(noiseState >> 8) / double(1 << 24)) * 2 - 1;
    low += (white - low) * k;
    // Bright noise keeps the difference (the hiss); dull noise keeps the low part.
    double v = (_bright > 0.5 ? white - low * 0.6 : low) * Level(_env, double(i) / RATE, _length) * _amp;
    if (channels == 1) Add(first + i, 0, v);
    else for (int c = 0; c < 2; ++c) Add(first + i, c, v * gains[c]);
  }
}

void Synth::Normalize(double _peak) {
  double m = 0;
  for (double v : data) m = std::max(m, std::abs(v));
  // A silent buffer returns here, before the division by m.
  if (m <= 0) return;
  for (double& v : data) v *= _peak / m;
}

std::vector<uint8_t> Synth::ToWav() const {
  std::vector<uint8_t> out;
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i))); };
  auto u16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) out.push_back(uint8_t(v >> (8 * i))); };
  uint32_t bytes = uint32_t(data.size() * 2);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // 36 is the header after this field: 4 bytes of WAVE, 24 of the fmt chunk and 8 of the data
  // chunk's head.
  u32(36 + bytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  u32(16);
  u16(1);
  u16(uint16_t(channels));
  u32(RATE);
  u32(uint32_t(RATE * channels * 2));
  u16(uint16_t(channels * 2));
  u16(16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  u32(bytes);
  for (double v : data) {
    auto s = int16_t(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
    u16(uint16_t(s));
  }
  return out;
}

}  // namespace tools
