#pragma once
// The game's random numbers. Seeded from the clock unless a seed is given (--seed), so scripted runs
// repeat exactly.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static void Seed(uint32_t _seed) { Engine().seed(_seed); }
  // [_min, _max) for floats.
  static float Range(float _min, float _max) { return std::uniform_real_distribution<float>(_min, _max)(Engine()); }
  // [_min, _max) for integers, like the usual game-engine convention; _max <= _min gives _min.
  static int Range(int _min, int _max) {
    if (_max <= _min) return _min;
    return std::uniform_int_distribution<int>(_min, _max - 1)(Engine());
  }
  static float Value() { return Range(0.f, 1.f); }

 private:
  static std::mt19937& Engine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
  }
};

}  // namespace engine
