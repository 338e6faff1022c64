// Effects and music. Every sound is a few notes; the music loop is rendered circularly, so notes that
// ring past the loop's end come back at its start and the loop has no seam.
#include "tools/audio/Sounds.h"

namespace tools {

namespace {

Synth ClickUi() {
  Synth s(0.12, 1, false);
  s.Tone(0, 0.03, 1100, 0.8, Wave::Sine, {0.002, 0.03, 0.3, 0.05}, 0, 0.6);
  s.Tone(0, 0.02, 2200, 0.2, Wave::Sine, {0.001, 0.02, 0.1, 0.02});
  s.Normalize(0.7);
  return s;
}

Synth ClickPanels() {
  Synth s(0.16, 1, false);
  s.Tone(0, 0.05, 520, 0.8, Wave::Triangle, {0.002, 0.05, 0.3, 0.08}, 0, 0.8);
  s.Noise(0, 0.01, 0.3, 0.9, {0.001, 0.01, 0.1, 0.01});
  s.Normalize(0.65);
  return s;
}

Synth Particles() {
  Synth s(0.9, 1, false);
  const int NOTES[] = {84, 88, 91, 96, 93, 100, 98};
  for (int i = 0; i < 7; ++i) s.Tone(i * 0.07, 0.05, NoteFrequency(NOTES[i]), 0.5, Wave::Bell, {0.002, 0.15, 0.2, 0.3});
  s.Noise(0, 0.4, 0.08, 0.95, {0.05, 0.2, 0.3, 0.2});
  s.Normalize(0.6);
  return s;
}

Synth Snapshot() {
  Synth s(0.35, 1, false);
  s.Noise(0, 0.03, 0.9, 0.9, {0.001, 0.03, 0.2, 0.03});
  s.Tone(0, 0.02, 180, 0.6, Wave::Square, {0.001, 0.02, 0.1, 0.02});
  s.Noise(0.09, 0.05, 0.7, 0.7, {0.001, 0.05, 0.3, 0.06});
  s.Tone(0.09, 0.02, 140, 0.5, Wave::Square, {0.001, 0.02, 0.1, 0.03});
  s.Normalize(0.75);
  return s;
}

Synth WheelTick() {
  Synth s(0.06, 1, false);
  s.Tone(0, 0.01, 1800, 0.7, Wave::Triangle, {0.001, 0.012, 0.1, 0.02});
  s.Noise(0, 0.005, 0.3, 0.9, {0.001, 0.005, 0.1, 0.01});
  s.Normalize(0.6);
  return s;
}

Synth Coin() {
  Synth s(0.45, 1, false);
  s.Tone(0, 0.07, NoteFrequency(83), 0.6, Wave::Bell, {0.002, 0.06, 0.4, 0.1});
  s.Tone(0.07, 0.2, NoteFrequency(88), 0.7, Wave::Bell, {0.002, 0.1, 0.4, 0.15});
  s.Normalize(0.6);
  return s;
}

Synth Pop() {
  Synth s(0.15, 1, false);
  s.Tone(0, 0.05, 300, 0.8, Wave::Sine, {0.002, 0.04, 0.3, 0.05}, 0, 3.0);
  s.Normalize(0.65);
  return s;
}

Synth Fanfare() {
  Synth s(1.2, 1, false);
  const int NOTES[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    double len = i == 3 ? 0.45 : 0.12;
    s.Tone(i * 0.13, len, NoteFrequency(NOTES[i]), 0.5, Wave::Square, {0.005, 0.05, 0.6, 0.15});
    s.Tone(i * 0.13, len, NoteFrequency(NOTES[i] + 12), 0.25, Wave::Bell, {0.003, 0.1, 0.4, 0.2});
  }
  s.Normalize(0.7);
  return s;
}

// The music: C G Am F, four times, with bass, soft chords, a bell melody and light drums.
Synth Music() {
  Synth s(MUSIC_SECONDS, 2, true);
  const double BEAT = 0.5;
  const int ROOTS[] = {48, 43, 45, 41};  // C, G, A, F
  const int CHORDS[][3] = {{60, 64, 67}, {59, 62, 67}, {57, 60, 64}, {57, 60, 65}};
  // Melody degrees per bar as MIDI notes, -1 a rest; two phrases, the second answering the first.
  const int MELODY[2][4][8] = {
      {{72, -1, 76, 79, 76, -1, 74, 72}, {71, -1, 74, 79, 74, -1, 72, 71}, {69, -1, 72, 76, 79, 76, 74, 72}, {69, -1, 72, 77, 76, 74, 72, -1}},
      {{76, 79, 84, -1, 83, 79, 76, -1}, {74, 79, 83, -1, 81, 79, 74, -1}, {76, 81, 84, -1, 83, 81, 79, 76}, {77, 76, 74, 72, 74, -1, 72, -1}}};
  for (int bar = 0; bar < 16; ++bar) {
    double t0 = bar * 4 * BEAT;
    int c = bar % 4;
    int phrase = (bar / 4) % 2;
    // Bass: root on the beats, fifth on the off-beat of beat 3.
    for (int b = 0; b < 4; ++b) {
      int note = ROOTS[c] + (b == 2 ? 7 : 0);
      s.Tone(t0 + b * BEAT, BEAT * 0.8, NoteFrequency(note), 0.35, Wave::Triangle, {0.005, 0.15, 0.5, 0.08}, -0.1);
    }
    // Chords on 2 and 4, soft and a little wide.
    for (int b : {1, 3})
      for (int k = 0; k < 3; ++k)
        s.Tone(t0 + b * BEAT, BEAT * 0.6, NoteFrequency(CHORDS[c][k]), 0.08, Wave::Square, {0.01, 0.1, 0.5, 0.1}, k == 0 ? -0.4 : k == 2 ? 0.4 : 0);
    // Melody in eighths, rested on the first pass of each round so the loop breathes.
    if (bar >= 4)
      for (int e = 0; e < 8; ++e) {
        int n = MELODY[phrase][c][e];
        if (n < 0) continue;
        s.Tone(t0 + e * BEAT / 2, BEAT * 0.4, NoteFrequency(n), 0.22, Wave::Bell, {0.004, 0.12, 0.35, 0.25}, 0.2);
      }
    // Drums: kick on 1 and 3, clap on 2 and 4, hats on the eighths.
    for (int b : {0, 2}) s.Tone(t0 + b * BEAT, 0.08, 120, 0.6, Wave::Sine, {0.001, 0.08, 0.1, 0.05}, 0, 0.35);
    for (int b : {1, 3}) s.Noise(t0 + b * BEAT, 0.06, 0.18, 0.8, {0.001, 0.06, 0.1, 0.08});
    for (int e = 0; e < 8; ++e) s.Noise(t0 + e * BEAT / 2, 0.015, e % 2 ? 0.05 : 0.08, 0.98, {0.001, 0.015, 0.1, 0.02}, 0.3);
  }
  s.Normalize(0.6);
  return s;
}

}  // namespace

std::vector<SoundJob> SoundJobs() {
  return {
      {"Click UI", true, ClickUi},   {"Click Panels", true, ClickPanels}, {"Particles", true, Particles},
      {"Snapshot", true, Snapshot},  {"Wheel SFX", true, WheelTick},      {"Coin", true, Coin},
      {"Pop", true, Pop},            {"Fanfare", true, Fanfare},          {"Music", false, Music},
  };
}

}  // namespace tools
