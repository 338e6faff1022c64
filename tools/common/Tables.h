#pragma once
// Readers for the authored text tables, with the same rules as the game's loaders (lock, transparency
// and particle-position tables), reporting the first fault with its line.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tools {

constexpr int LOCK_AD = -1;

struct LockEntry {
  std::map<int, int> Costs;  // item index -> cost (LOCK_AD for ad)
  int Line = 0;
};
struct TransparencyEntry {
  std::vector<std::pair<int, double>> Items;
  int Line = 0;
};

// Each throws ContentError(_file, line, message) on the faults the game's loader refuses.
std::map<std::string, LockEntry> ParseLockTable(const std::string& _text, const std::string& _file);
std::map<std::string, TransparencyEntry> ParseTransparencyTable(const std::string& _text, const std::string& _file);
std::vector<std::vector<int>> ParseParticleTable(const std::string& _text, const std::string& _file);

}  // namespace tools
