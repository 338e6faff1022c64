#pragma once
// The game's sounds, synthesised: effects labelled "Audio" and the music loop.
#include <functional>
#include <string>
#include <vector>

#include "tools/audio/Synth.h"

namespace tools {

struct SoundJob {
  std::string Name;
  bool Effect;  // effects carry the label "Audio"; the music is found by address
  std::function<Synth()> Render;
};

std::vector<SoundJob> SoundJobs();

constexpr double MUSIC_SECONDS = 32.0;  // 16 bars at 120 beats a minute

}  // namespace tools
