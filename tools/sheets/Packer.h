#pragma once
// Packs rectangles into as few bins as it can, bottom-left skyline, first bin that fits. The input order
// decides the result, so callers sort first (the sheet builder sorts by size, then name).
#include <cstddef>
#include <vector>

namespace tools {

struct PackedRect {
  int Bin = -1;
  int X = 0;
  int Y = 0;
};

class Packer {
 public:
  Packer(int _binWidth, int _binHeight, int _padding) : binWidth(_binWidth), binHeight(_binHeight), padding(_padding) {}

  // Sizes without padding; returns one placement per input. A rectangle larger than a bin gets Bin -1.
  std::vector<PackedRect> Pack(const std::vector<std::pair<int, int>>& _sizes);
  int BinCount() const { return int(bins.size()); }

 private:
  struct Segment {
    int X, Y, Width;
  };
  using Skyline = std::vector<Segment>;

  bool Find(const Skyline& _sky, int _w, int _h, int& _x, int& _y, size_t& _at) const;
  static void Place(Skyline& _sky, size_t _at, int _x, int _y, int _w, int _h);

  int binWidth, binHeight, padding;
  std::vector<Skyline> bins;
};

}  // namespace tools
